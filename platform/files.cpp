#include "platform/files.h"

#include <QFile>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<QByteArray> systemName(const QString &text)
{
    QByteArray name = QFile::encodeName(text);
    if (name.contains('\0'))
        return std::nullopt;
    return name;
}

namespace {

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
    // Without a slash lastIndexOf() gives -1, so the whole path is the name.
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
