#pragma once

#include <string>

namespace core {

// Paths use "/" as their only separator.

// The text after the last '/'; the whole text when there is none.
std::string fileNamePart(const std::string &path);

// The text up to and including the last '/'; empty when there is none.
std::string directoryPart(const std::string &path);

// The directory of path, always ending in '/': a bare file name lives in "/".
std::string verifiedDirectory(const std::string &path);

// name as a program started in directory resolves it: an absolute name as it stands, any other
// after directory and a '/'. An empty directory leaves name as it is.
std::string resolvedPath(const std::string &directory, const std::string &name);

} // namespace core
