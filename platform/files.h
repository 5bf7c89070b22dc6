#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// text in the bytes that the system takes a path or a program's argument in; none when it holds a
// NUL, where the system would take it cut short. Such a path names nothing here.
std::optional<QByteArray> systemName(const QString &text);

// True when path names an existing directory; a symbolic link to one counts.
bool directoryExists(const QString &path);

// True when path names an existing entry that is not a directory and whose file name does not start
// with '.' (hidden); a symbolic link counts by what it points to.
bool findFile(const QString &path);

// The process's current directory as the system reports it (links resolved); empty when it has
// none (it was removed).
QString currentDirectory();

// The same in the bytes the system gives, which text can lose (a name that is not UTF-8): what a
// program started now resolves its relative names against.
QByteArray currentDirectoryName();

// Changes the process's current directory; false when path names no directory we may enter.
bool setCurrentDirectory(const QString &path);

} // namespace platform
