/*
 * Tests how the two primes are read out of an OpenSSL text dump of an RSA key. readPrime runs
 * readDump, primeLines and cleanHex in a row, and most prime checks go through that chain;
 * cleanHex is also tested alone, as is readWholeDump, which decides whether a dump is complete.
 * Dumps come from fixture files or from text written into a ScratchDirectory, expected primes from
 * a second set of fixture files or from literals.
 */
#include "core/dump.h"

#include "core/text_file.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

const std::string fixtures = FIXTURES_DIR;

std::string fileContent(const std::string &path)
{
    // Binary mode keeps every byte as it is, CR included. A file that cannot be opened gives an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string withCrLf(const std::string &text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// The prime as the program shows it: the number's lines, cleaned.
std::optional<std::string> readPrime(const std::string &dumpPath, const std::string &label)
{
    // Three outcomes stay apart: a missing file throws core::FileError, an absent label gives
    // nullopt, and a label without a number gives an empty string.
    const std::optional<std::string> lines = core::primeLines(core::readDump(dumpPath), label);
    if (!lines)
        return std::nullopt;
    return core::cleanHex(*lines);
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A key under test: name selects its fixture files and labels the test, digits is the length of
// each prime in hex. A 1000-bit key has 500-bit primes, which take 63 bytes and so 126 digits.
struct KeySize
{
    std::string name;
    std::string::size_type digits;
};

// GoogleTest finds this by its name when it prints a parameter; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const KeySize &size, std::ostream *os)
{
    *os << size.name;
}

class DumpOfOpensslKey : public ::testing::TestWithParam<KeySize>
{
protected:
    ScratchDirectory m_scratch;
};

// The expected primes come from `openssl asn1parse` of the key itself, not from the dump.
TEST_P(DumpOfOpensslKey, GivesBothPrimesWhole)
{
    const std::string dump = fixtures + "/" + GetParam().name + "_dump.txt";
    std::ifstream primes(fixtures + "/" + GetParam().name + "_primes.txt");
    std::string prime1;
    std::string prime2;
    ASSERT_TRUE(std::getline(primes, prime1) && std::getline(primes, prime2));
    // Checks the fixture itself: a cut line or a stray CR in it would otherwise look like a
    // reading error.
    ASSERT_EQ(prime1.size(), GetParam().digits);
    ASSERT_EQ(prime2.size(), GetParam().digits);

    const std::string crLfDump = m_scratch.write("dump.txt", withCrLf(fileContent(dump)));
    for (const std::string &path : {dump, crLfDump}) {
        SCOPED_TRACE(path);
        // cleanHex keeps the case of the dump, so the expected digits are brought to lower case
        // first.
        EXPECT_EQ(readPrime(path, "prime1:"), lowerCase(prime1));
        EXPECT_EQ(readPrime(path, "prime2:"), lowerCase(prime2));
        const std::optional<core::Dump> whole = core::readWholeDump(path);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->lines, core::readDump(path).lines);
    }
}

// 1000-bit keys have 500-bit primes: no sign byte, and a first byte below 0x10 that stays.
INSTANTIATE_TEST_SUITE_P(Keys, DumpOfOpensslKey,
                         ::testing::Values(KeySize{"rsa1024", 128}, KeySize{"rsa2048", 256},
                                           KeySize{"rsa1000", 126}),
                         [](const auto &testInfo) { return testInfo.param.name; });

// The layout of a 512-bit key: each prime on three lines, the next label right after.
const std::string dump512 = "Private-Key: (512 bit, 2 primes)\n"
                            "prime1:\n"
                            "    00:f9:33:d4:c6:f3:7c:a6:6e:e2:85:0e:93:da:5e:\n"
                            "    a6:88:fc:b2:ed:27:70:5b:ff:bb:e1:aa:9c:d8:41:\n"
                            "    93:e6:33\n"
                            "prime2:\n"
                            "    00:de:8b:e4:8f:4d:8b:18:d7:07:95:a9:8d:c7:cb:\n"
                            "    9e:79:04:9d:e8:d1:05:d7:06:81:ce:bb:88:4b:92:\n"
                            "    e3:a6:5f\n"
                            "exponent1:\n"
                            "    4d:0b\n";

class HandMadeDump : public ::testing::Test
{
protected:
    std::optional<std::string> prime(const std::string &content, const std::string &label)
    {
        return readPrime(m_scratch.write("dump.txt", content), label);
    }

    ScratchDirectory m_scratch;
};

TEST_F(HandMadeDump, ShortPrimeStopsAtTheNextLabel)
{
    // The three lines hold 33 bytes; without the leading 00 that leaves 32 bytes, or 64 digits.
    EXPECT_EQ(prime(dump512, "prime1:"),
              "f933d4c6f37ca66ee2850e93da5ea688fcb2ed27705bffbbe1aa9cd84193e633");
    EXPECT_EQ(prime(dump512, "prime2:"),
              "de8be48f4d8b18d70795a98dc7cb9e79049de8d105d70681cebb884b92e3a65f");
}

TEST_F(HandMadeDump, LabelMustMatchTheWholeLine)
{
    // Each label differs from a real line by a blank, by case, by a missing character or by its
    // number, and gives nullopt, not an empty string.
    for (const std::string label :
         {"prime1: ", "Prime1:", "PRIME1:", "prime1", " prime1:", "prime3:", "rime1:"}) {
        SCOPED_TRACE('"' + label + '"');
        EXPECT_EQ(prime(dump512, label), std::nullopt);
    }
}

TEST_F(HandMadeDump, FirstLabelWins)
{
    // The second label also ends the first number, or ef01 would follow.
    EXPECT_EQ(prime("prime1:\n    00:ab:cd\nprime1:\n    00:ef:01\n", "prime1:"), "abcd");
}

TEST_F(HandMadeDump, LabelWithoutNumberGivesEmptyText)
{
    EXPECT_EQ(prime("exponent2:\n    4d\nprime1:", "prime1:"), "");
    EXPECT_EQ(prime("prime1:\r\n", "prime1:"), "");
    EXPECT_EQ(prime("prime1:\nprime2:\n    00:ab\n", "prime1:"), "");
    // The blank line ends the number before it starts; the hex line below is not picked up.
    EXPECT_EQ(prime("prime1:\n\n    00:ab\n", "prime1:"), "");
}

TEST_F(HandMadeDump, KeepsCaseAndSkipsTabs)
{
    EXPECT_EQ(prime("prime1:\n\t00:AB:cd:\t\n\tEF:01 \n", "prime1:"), "ABcdEF01");
}

// The line after "00:ab:" either continues the number, and so does the hex line after it,
// or ends it.
TEST_F(HandMadeDump, NumberEndsAtTheFirstLineThatIsNotHexBytes)
{
    // A line continues the number when it holds two-digit pairs joined by single colons, with one
    // more colon allowed at its end and blanks around it. The 12 that follows is added after an
    // accepted line; after a refused one the reading is over for good, so "ab" is expected and not
    // "ab12".
    const struct
    {
        std::string line;
        std::string expected;
    } cases[] = {
        {"    cd:ef", "abcdef12"},
        {"cd:ef:", "abcdef12"},
        {"  cd  ", "abcd12"},
        {"\tCD", "abCD12"},
        {"", "ab"},
        {"    ", "ab"},
        {"c:d", "ab"},
        {"cde", "ab"},
        {"cd::ef", "ab"},
        {":cd", "ab"},
        {"cd ef", "ab"},
        {"cd:ef::", "ab"},
        {"0g", "ab"},
        {"prime2:", "ab"},
        {"exponent1:", "ab"},
        {"    4d:0b x", "ab"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE('"' + c.line + '"');
        EXPECT_EQ(prime("prime1:\n    00:ab:\n" + c.line + "\n    12\n", "prime1:"), c.expected);
    }
}

// What `openssl rsa -text -out` leaves behind when the disk fills up under it, and dumps that lack
// a prime, against the whole dump.
TEST(ReadWholeDump, NeedsBothPrimesAndTheEndOfTheKeyBlock)
{
    const std::string whole = fileContent(fixtures + "/rsa1024_dump.txt");
    const std::string::size_type prime2 = whole.find("prime2:\n");
    const std::string::size_type endLine = whole.rfind("-----END ");
    ASSERT_NE(prime2, std::string::npos);
    ASSERT_NE(endLine, std::string::npos);
    const std::string text = whole.substr(0, whole.find("-----BEGIN "));
    const std::string primes = "prime1:\n    00:e1:02\nprime2:\n    00:03:04\n";
    // The cuts count from the start of a mark. The prime2 label and its line end take 8
    // characters, so + 8 leaves no digit. In the END line, + 8 leaves "-----END" without its
    // space, which is refused, while + 12 keeps the space and three more characters, which is
    // enough. That line must be the last: its line end may be missing, but no blank line may
    // follow.
    const struct
    {
        std::string name;
        std::string content;
        bool counts;
    } cases[] = {
        {"whole", whole, true},
        {"CR LF", withCrLf(whole), true},
        {"no line end after the END line", whole.substr(0, whole.size() - 1), true},
        {"both primes and an END line alone", primes + "-----END PRIVATE KEY-----\n", true},
        {"END line of a traditional key", primes + "-----END RSA PRIVATE KEY-----\n", true},
        {"cut inside the END line", whole.substr(0, endLine + 12), true},
        {"empty", "", false},
        {"cut in the middle of prime2", whole.substr(0, prime2 + 20), false},
        {"cut right after the prime2 label", whole.substr(0, prime2 + 8), false},
        {"cut before prime2", whole.substr(0, prime2), false},
        {"text only", text, false},
        {"without its END line", whole.substr(0, endLine), false},
        {"cut at the start of the END line", whole.substr(0, endLine + 8), false},
        {"blank line after the END line", whole + "\n", false},
        {"END line indented", primes + " -----END PRIVATE KEY-----\n", false},
        {"without prime1", "prime2:\n    00:03:04\n-----END PRIVATE KEY-----\n", false},
        {"without prime2", "prime1:\n    00:e1:02\n-----END PRIVATE KEY-----\n", false},
        {"prime2 without its number", "prime1:\n    00:e1:02\nprime2:\n-----END PRIVATE KEY-----\n",
         false},
        {"labels in capitals",
         "PRIME1:\n    00:e1\nPRIME2:\n    00:03\n-----END PRIVATE KEY-----\n", false},
    };
    ScratchDirectory scratch;
    for (const auto &c : cases) {
        const std::string path = scratch.write("RSAclave001.txt", c.content);
        EXPECT_EQ(core::readWholeDump(path).has_value(), c.counts) << c.name;
    }
}

TEST(ReadWholeDump, NoFileIsNoDump)
{
    ScratchDirectory scratch;
    // Linux opens a directory for reading but does not let it be read; it gives nullopt just as
    // the absent file does, where readDump would throw for the latter.
    std::filesystem::create_directory(scratch.path("RSAclave002.txt"));
    EXPECT_FALSE(core::readWholeDump(scratch.path("RSAclave001.txt")));
    EXPECT_FALSE(core::readWholeDump(scratch.path("RSAclave002.txt")));
}

TEST(ReadPrime, MissingDumpIsNotFound)
{
    ScratchDirectory scratch;
    try {
        readPrime(scratch.path("RSAclave001.txt"), "prime1:");
        // Reached only if nothing was thrown; an exception of another type leaves the test and
        // fails it.
        ADD_FAILURE() << "opened";
    } catch (const core::FileError &error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
}

TEST(CleanHex, TrimsDropsTheSignByteAndJoins)
{
    // The cases fix the order of the steps: trim, drop one leading 00, then remove colons and
    // blanks. " 0 0:ab" is trimmed to "0 0:ab", which does not start with 00, so the result is
    // "00ab"; joining first would give "ab". "000c" loses a single pair and becomes "0c".
    const struct
    {
        std::string collected;
        std::string expected;
    } cases[] = {
        {"    00:c5:1a:    3f", "c51a3f"},
        {"    c5:1a:3f", "c51a3f"},
        {"\t\r\n\x01 00:ab:\n", "ab"},
        {"0c:5a", "0c5a"},
        {"000c", "0c"},
        {" 0 0:ab", "00ab"},
        {"00", ""},
        {"0", "0"},
        {"", ""},
        {" \t ", ""},
        {"ab\xC3\xB1", "ab\xC3\xB1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::cleanHex(c.collected), c.expected) << '"' << c.collected << '"';
}

} // namespace
