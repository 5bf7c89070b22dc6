#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// How a child process went: whether it started, whether we saw it end, and how it ended.
struct RunResult
{
    // false: the program could not be started (missing, not executable, not a program), or not as
    // asked (its name or an argument holds a NUL, which would cut it short)
    bool started = false;
    // false when the wait was given up because the application is terminating
    bool finished = false;
    // the exit status when it exited normally; -1 when killed by a signal or not finished
    int exitCode = -1;
};

// The child gets exactly these arguments (no shell), /dev/null for its standard streams, a session
// of its own without a controlling terminal, our environment and current directory, and no other
// descriptor of ours. A program name without '/' is looked up on PATH.
// Both waits need a QCoreApplication: the event loop keeps running while they wait.

// Starts program with arguments and waits for it while the Qt event loop keeps running.
RunResult runAndWait(const QString &program, const QStringList &arguments);

// The same, with the program's standard output captured through a pipe (at most 64 KiB kept).
// The wait lasts until the output is at its end too, so that nothing written is lost. output is
// replaced; with a null output nothing is captured, as with runAndWait.
RunResult runAndCapture(const QString &program, const QStringList &arguments, QByteArray *output);

// True once a wait has been given up because the application is quitting; every later wait then
// returns at once. A child given up on is left running, to finish by itself in its own session;
// captured output is no longer read.
bool applicationTerminating();

} // namespace platform
