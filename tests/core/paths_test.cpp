#include "core/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, SplitAtTheLastSlash)
{
    const struct
    {
        std::string path;
        std::string fileName;
        std::string directory;
        std::string verified;
    } cases[] = {
        {"/usr/bin/openssl", "openssl", "/usr/bin/", "/usr/bin/"},
        {"openssl", "openssl", "", "/"},
        {"", "", "", "/"},
        {"/", "", "/", "/"},
        {"/usr/bin/", "", "/usr/bin/", "/usr/bin/"},
        {"a/b:c", "b:c", "a/", "a/"},
        {"//x", "x", "//", "//"},
        {"C:\\Archivos\\openssl.exe", "C:\\Archivos\\openssl.exe", "", "/"},
        {"/home/josé/mis claves/clave001.txt", "clave001.txt", "/home/josé/mis claves/",
         "/home/josé/mis claves/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE('"' + c.path + '"');
        EXPECT_EQ(core::fileNamePart(c.path), c.fileName);
        EXPECT_EQ(core::directoryPart(c.path), c.directory);
        EXPECT_EQ(core::verifiedDirectory(c.path), c.verified);
    }
}

} // namespace
