#include "platform/files.h"

#include <QFile>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool statOf(const QString &path, struct stat *status)
{
    return ::stat(QFile::encodeName(path).constData(), status) == 0;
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
    return ::chdir(QFile::encodeName(path).constData()) == 0;
}

} // namespace platform
