#include "core/paths.h"

namespace core {

std::string fileNamePart(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directoryPart(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string verifiedDirectory(const std::string &path)
{
    std::string directory = directoryPart(path);
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

std::string resolvedPath(const std::string &directory, const std::string &name)
{
    if (directory.empty() || (!name.empty() && name.front() == '/'))
        return name;
    return directory.back() == '/' ? directory + name : directory + '/' + name;
}

} // namespace core
