#include "platform/files.h"

#include <QFile>

#include <cstdlib>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A path in the bytes the system takes, or none when it holds a NUL: the system would read it cut
// short there, and name something else.
std::optional<QByteArray> systemName(const QString &path)
{
    QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        return std::nullopt;
    return name;
}

bool statOf(const QString &path, struct stat *status)
{
    const std::optional<QByteArray> name = systemName(path);
    return name && ::stat(name->constData(), status) == 0;
}

} // namespace

bool directoryExists(const QString &path)
{
    struct stat status;
    return statOf(path, &status) && S_ISDIR(status.st_mode);
}

bool findFile(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    struct stat status;
    return !name.startsWith(QLatin1Char('.')) && statOf(path, &status) && !S_ISDIR(status.st_mode);
}

QString currentDirectory()
{
    return QFile::decodeName(currentDirectoryName());
}

QByteArray currentDirectoryName()
{
    char *directory = ::getcwd(nullptr, 0);
    if (!directory)
        return QByteArray();
    const QByteArray name(directory);
    std::free(directory);
    return name;
}

bool setCurrentDirectory(const QString &path)
{
    const std::optional<QByteArray> name = systemName(path);
    return name && ::chdir(name->constData()) == 0;
}

} // namespace platform
