#include "core/keys.h"

#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Arguments = std::vector<std::string>;

TEST(KeyFileName, PadsTheNumberToThreeDigits)
{
    const struct
    {
        std::string base;
        int number;
        std::string expected;
    } cases[] = {
        {"clave", 1, "clave001.txt"},
        {"clave", 9, "clave009.txt"},
        {"clave", 10, "clave010.txt"},
        {"clave", 99, "clave099.txt"},
        {"clave", 100, "clave100.txt"},
        {"clave", 999, "clave999.txt"},
        {"clave", 1000, "clave1000.txt"},
        {"", 5, "005.txt"},
        {"mi \"clave\" 'rsa' ", 12, "mi \"clave\" 'rsa' 012.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::keyFileName(c.base, c.number), c.expected) << c.base << ", " << c.number;
}

TEST(DumpName, PrefixesRsa)
{
    EXPECT_EQ(core::dumpName("clave001.txt"), "RSAclave001.txt");
}

// What genrsa leaves behind when the disk fills up under it, against what it writes when not.
TEST(HoldsWholeKey, NeedsTheBeginLineFirstAndTheEndLineLast)
{
    const std::string begin = core::keyBeginLine;
    const std::string end = core::keyEndLine;
    const std::string body = "MIIBOgIBAAJBAODJHt6GKa7yukue\nAOjUIrqnLjJUyEsjfpdLobG4ePYM\n";
    const struct
    {
        std::string name;
        std::string content;
        bool whole;
    } cases[] = {
        {"whole", begin + "\n" + body + end + "\n", true},
        {"CR LF", begin + "\r\nMIIB\r\n" + end + "\r\n", true},
        {"no line end after the END line", begin + "\n" + body + end, true},
        {"empty", "", false},
        {"first lines only", begin + "\n" + body, false},
        {"begin line only", begin + "\n", false},
        {"cut inside the END line", begin + "\n" + body + end.substr(0, 20), false},
        {"blank line after the END line", begin + "\n" + body + end + "\n\n", false},
        {"blank after the END line", begin + "\n" + body + end + " \n", false},
        {"text before the begin line", "x\n" + begin + "\n" + body + end + "\n", false},
        {"PKCS#8", "-----BEGIN PRIVATE KEY-----\n" + body + "-----END PRIVATE KEY-----\n", false},
        {"PKCS#8 end", begin + "\n" + body + "-----END PRIVATE KEY-----\n", false},
    };
    ScratchDirectory scratch;
    for (const auto &c : cases)
        EXPECT_EQ(core::holdsWholeKey(scratch.write("clave001.txt", c.content)), c.whole) << c.name;
}

TEST(HoldsWholeKey, KeysWrittenByOpenssl)
{
    const std::string fixtures = FIXTURES_DIR;
    EXPECT_TRUE(core::holdsWholeKey(fixtures + "/rsa1024.pem"));
    EXPECT_TRUE(core::holdsWholeKey(fixtures + "/key_encrypted.pem"));
    EXPECT_FALSE(core::holdsWholeKey(fixtures + "/key_pkcs8.pem"));
}

TEST(HoldsWholeKey, NoFileHoldsNoKey)
{
    ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.path("clave002.txt"));
    EXPECT_FALSE(core::holdsWholeKey(scratch.path("clave001.txt")));
    EXPECT_FALSE(core::holdsWholeKey(scratch.path("clave002.txt")));
}

TEST(OpensslArguments, Genrsa)
{
    EXPECT_EQ(core::genrsaArguments("clave001.txt", "1024", false),
              (Arguments{"genrsa", "-out", "clave001.txt", "1024"}));
    EXPECT_EQ(core::genrsaArguments("mi clave001.txt", "2048", true),
              (Arguments{"genrsa", "-traditional", "-out", "mi clave001.txt", "2048"}));
}

TEST(OpensslArguments, RsaDumpsAsText)
{
    EXPECT_EQ(
        core::rsaArguments("/tmp/claves/clave001.txt", "RSAclave001.txt"),
        (Arguments{"rsa", "-in", "/tmp/claves/clave001.txt", "-text", "-out", "RSAclave001.txt"}));
}

TEST(NeedsTraditional, OnlyFromOpenSsl3)
{
    const struct
    {
        std::string output;
        bool expected;
    } cases[] = {
        {"OpenSSL 3.0.19 27 Jan 2026 (Library: OpenSSL 3.0.19 27 Jan 2026)\n", true},
        {"OpenSSL 3.5.0 8 Apr 2025\n", true},
        {"OpenSSL 4.0.0", true},
        {"OpenSSL 10.0.0", true},
        {"OpenSSL 3", true},
        {"OpenSSL 1.1.1w  11 Sep 2023\n", false},
        {"OpenSSL 0.9.8zh 3 Dec 2015", false},
        {"OpenSSL 2.0", false},
        {"OpenSSL 99999999999999999999.0", true},
        {"LibreSSL 3.8.2\n", false},
        {"openssl 3.0.2", false},
        {" OpenSSL 3.0.2", false},
        {"OpenSSL  3.0.2", false},
        {"OpenSSL", false},
        {"OpenSSL ", false},
        {"OpenSSL x.y", false},
        {"", false},
        {"command not found", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::needsTraditional(c.output), c.expected) << '"' << c.output << '"';
}

} // namespace
