#include "core/text_file.h"

#include "core/keys.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

const std::string beginLine = core::keyBeginLine;

// The what() of the FileError that action throws.
template <typename Action> std::string fileErrorOf(Action action)
{
    try {
        action();
    } catch (const core::FileError &error) {
        return error.what();
    }
    return "no FileError";
}

struct LinesCase
{
    std::string name;
    std::string content;
    Lines lines;
};

void PrintTo(const LinesCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineReaderLines : public ::testing::TestWithParam<LinesCase>
{
protected:
    ScratchDirectory m_scratch;
};

TEST_P(LineReaderLines, ReadsEveryLineThenEmptyLines)
{
    const std::string path = m_scratch.write("file.txt", GetParam().content);
    core::LineReader reader(path);
    Lines lines;
    while (!reader.atEnd())
        lines.push_back(reader.readLine());
    EXPECT_EQ(lines, GetParam().lines);

    EXPECT_EQ(reader.readLine(), "");
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_TRUE(reader.atEnd());

    EXPECT_EQ(core::readLines(path), GetParam().lines);
}

// A BOM, a NUL, UTF-8 and blanks are bytes like any other.
const std::string oddBytes = "\uFEFFa\0b\u00F1\t "s;

// Long lines cross the reader's buffer; a CR LF may be split between two reads.
INSTANTIATE_TEST_SUITE_P(
    Files, LineReaderLines,
    ::testing::Values(
        LinesCase{"Lf", "uno\ndos\n", {"uno", "dos"}},
        LinesCase{"CrLf", "uno\r\ndos\r\n", {"uno", "dos"}},
        LinesCase{"LoneCrDropped", "u\rno\ndos\r", {"uno", "dos"}},
        LinesCase{"NoFinalLineEnd", "uno\ndos", {"uno", "dos"}}, LinesCase{"Empty", "", {}},
        LinesCase{"EmptyLines", "\n\r\n\n", {"", "", ""}}, LinesCase{"OnlyCr", "\r", {""}},
        LinesCase{"BytesKept", oddBytes + "\n", {oddBytes}},
        LinesCase{"CrLfAcrossBuffers",
                  std::string(65535, 'x') + "\r\nnext",
                  {std::string(65535, 'x'), "next"}},
        LinesCase{"LfAtBufferEnd",
                  std::string(65535, 'x') + "\nnext\n",
                  {std::string(65535, 'x'), "next"}},
        LinesCase{
            "LfAfterBufferEnd", std::string(65536, 'x') + "\n\n", {std::string(65536, 'x'), ""}},
        LinesCase{"HugeLineWithoutLineEnd", std::string(300000, 'y'), {std::string(300000, 'y')}}),
    [](const auto &testInfo) { return testInfo.param.name; });

TEST(LineReader, MissingFileIsNotFound)
{
    ScratchDirectory scratch;
    const std::string aFile = scratch.write("file.txt", "x");
    // A name holding a NUL names no file: the system would read it cut short, as aFile.
    for (const std::string &path : {scratch.path("missing.txt"), scratch.path("no/missing.txt"),
                                    aFile + "/inside.txt", std::string(), aFile + "\0.txt"s}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fileErrorOf([&] { core::LineReader reader(path); }), "File not found");
        EXPECT_EQ(fileErrorOf([&] { core::firstLineEquals(path, beginLine); }), "File not found");
        EXPECT_EQ(fileErrorOf([&] { core::readLines(path); }), "File not found");
    }
}

TEST(LineReader, DirectoryIsRefused)
{
    ScratchDirectory scratch;
    const std::string directory = scratch.path("claves");
    std::filesystem::create_directory(directory);
    EXPECT_EQ(fileErrorOf([&] { core::LineReader reader(directory); }), "Is a directory");
    EXPECT_EQ(fileErrorOf([&] { core::firstLineEquals(directory, beginLine); }), "Is a directory");
    EXPECT_EQ(fileErrorOf([&] { core::readLines(directory); }), "Is a directory");
}

TEST(LineReader, UnopenableFileGivesTheSystemsWording)
{
    ScratchDirectory scratch;
    const std::string loop = scratch.path("loop.txt");
    std::filesystem::create_symlink(loop, loop);
    std::vector<std::pair<std::string, std::string>> cases = {
        {loop, "Too many levels of symbolic links"},
        {scratch.path(std::string(300, 'x')), "File name too long"},
    };
    // Root reads a file without permission, so only other users meet this one.
    const std::string secret = scratch.write("secret.txt", beginLine);
    std::filesystem::permissions(secret, std::filesystem::perms::none);
    if (!std::ifstream(secret).is_open())
        cases.emplace_back(secret, "Permission denied");

    for (const auto &[path, wording] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fileErrorOf([&] { core::LineReader reader(path); }), wording);
        EXPECT_EQ(fileErrorOf([&] { core::firstLineEquals(path, beginLine); }), wording);
    }
}

struct FirstLineCase
{
    std::string name;
    std::string content;
    bool equal;
};

void PrintTo(const FirstLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class FirstLineIsBeginLine : public ::testing::TestWithParam<FirstLineCase>
{
protected:
    ScratchDirectory m_scratch;
};

TEST_P(FirstLineIsBeginLine, ComparesTheWholeFirstLine)
{
    EXPECT_EQ(core::firstLineEquals(m_scratch.write("key.pem", GetParam().content), beginLine),
              GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FirstLineIsBeginLine,
    ::testing::Values(
        FirstLineCase{"CrLf", beginLine + "\r\nMIIC\r\n", true},
        FirstLineCase{"Lf", beginLine + "\nMIIC\n", true},
        FirstLineCase{"NoLineEnd", beginLine, true},
        FirstLineCase{"EncryptedTraditional",
                      beginLine + "\nProc-Type: 4,ENCRYPTED\nDEK-Info: AES-128-CBC,742A\n\nMIIB\n",
                      true},
        FirstLineCase{"BlankBefore", " " + beginLine + "\n", false},
        FirstLineCase{"BlankAfter", beginLine + " \n", false},
        FirstLineCase{"LowerCase", "-----begin rsa private key-----\n", false},
        FirstLineCase{"Utf8Bom", "\xEF\xBB\xBF" + beginLine + "\n", false},
        FirstLineCase{"Shorter", beginLine.substr(0, 30) + "\n", false},
        FirstLineCase{"OnSecondLine", "\n" + beginLine + "\n", false},
        FirstLineCase{"Pkcs8", "-----BEGIN PRIVATE KEY-----\nMIIB\n", false},
        FirstLineCase{"PublicKey", "-----BEGIN PUBLIC KEY-----\nMFww\n", false},
        FirstLineCase{"RsaPublicKey", "-----BEGIN RSA PUBLIC KEY-----\nMEgC\n", false},
        FirstLineCase{"Certificate", "-----BEGIN CERTIFICATE-----\nMIID\n", false},
        FirstLineCase{"Empty", "", false},
        FirstLineCase{"LongerWithoutLineEnd", beginLine + std::string(4 << 20, 'A'), false},
        FirstLineCase{"HugeFileWithoutLineEnd", std::string(4 << 20, '-'), false},
        FirstLineCase{"FollowedByHugeLine", beginLine + "\n" + std::string(4 << 20, 'A'), true}),
    [](const auto &testInfo) { return testInfo.param.name; });

TEST(FirstLineEquals, KeysWrittenByOpenssl)
{
    const std::string fixtures = FIXTURES_DIR;
    EXPECT_TRUE(core::firstLineEquals(fixtures + "/rsa1024.pem", beginLine));
    EXPECT_TRUE(core::firstLineEquals(fixtures + "/key_encrypted.pem", beginLine));
    EXPECT_FALSE(core::firstLineEquals(fixtures + "/key_pkcs8.pem", beginLine));
    EXPECT_FALSE(core::firstLineEquals(fixtures + "/rsa1024_dump.txt", beginLine));
}

TEST(FirstLineEquals, EmptyExpectedLine)
{
    ScratchDirectory scratch;
    EXPECT_TRUE(core::firstLineEquals(scratch.write("empty.txt", ""), ""));
    EXPECT_TRUE(core::firstLineEquals(scratch.write("crlf.txt", "\r\nx"), ""));
    EXPECT_FALSE(core::firstLineEquals(scratch.write("x.txt", "x"), ""));
}

} // namespace
