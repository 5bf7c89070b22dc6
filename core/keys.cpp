#include "core/keys.h"

#include "core/text_file.h"

#include <algorithm>
#include <cstdio>

namespace core {

std::string keyFileName(const std::string &base, int number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return base + digits + ".txt";
}

bool holdsWholeKey(const std::string &path)
{
    try {
        const std::vector<std::string> lines = readLines(path);
        return !lines.empty() && lines.front() == keyBeginLine && lines.back() == keyEndLine;
    } catch (const FileError &) {
        return false;
    }
}

std::string dumpName(const std::string &keyFileName)
{
    return "RSA" + keyFileName;
}

std::vector<std::string> genrsaArguments(const std::string &keyFile, const std::string &size,
                                         bool traditional)
{
    if (traditional)
        return {"genrsa", "-traditional", "-out", keyFile, size};
    return {"genrsa", "-out", keyFile, size};
}

std::vector<std::string> rsaArguments(const std::string &keyPath, const std::string &dumpName)
{
    return {"rsa", "-in", keyPath, "-text", "-out", dumpName};
}

bool needsTraditional(const std::string &versionOutput)
{
    static const std::string prefix = "OpenSSL ";
    if (versionOutput.compare(0, prefix.size(), prefix) != 0)
        return false;

    // Saturate instead of overflowing: any major above the cap is as good as the cap.
    int major = 0;
    std::string::size_type position = prefix.size();
    while (position < versionOutput.size() && versionOutput[position] >= '0' &&
           versionOutput[position] <= '9') {
        major = std::min(major * 10 + (versionOutput[position] - '0'), 1000);
        ++position;
    }
    return position > prefix.size() && major >= 3;
}

} // namespace core
