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

TEST(Paths, ResolvedAsAStartedProgramResolvesThem)
{
    const struct
    {
        std::string directory;
        std::string name;
        std::string resolved;
    } cases[] = {
        {"/home/ana", "clave001.txt", "/home/ana/clave001.txt"},
        {"/", "clave001.txt", "/clave001.txt"},
        {"/home/ana", "/srv/claves/k001.txt", "/srv/claves/k001.txt"},
        {"/home/ana", "sub/k001.txt", "/home/ana/sub/k001.txt"},
        {"/home/ana", "../k001.txt", "/home/ana/../k001.txt"},
        // Bytes that are not UTF-8 pass unchanged.
        {"/tmp/claves\xe9", "clave001.txt", "/tmp/claves\xe9/clave001.txt"},
        // No current directory: the name is left for the system to resolve, as openssl's is.
        {"", "clave001.txt", "clave001.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.directory + " + " + c.name);
        EXPECT_EQ(core::resolvedPath(c.directory, c.name), c.resolved);
    }
}

} // namespace
