#include "platform/process.h"

#include "platform/files.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr qsizetype outputLimit = 64 * 1024;

bool terminating = false;

// Owns one descriptor, so that every way out of a run closes it.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Gives back 0, or the error that kept the child from starting: EINVAL for a text holding a NUL,
// else what posix_spawn reports (glibc reports a failed exec there too).
int spawn(const QString &program, const QStringList &arguments, int outputFd, pid_t *pid)
{
    std::vector<QByteArray> encoded;
    encoded.reserve(static_cast<size_t>(arguments.size()) + 1);
    // The child would get a text holding a NUL cut short: what it was asked to do cannot be done.
    for (const QString &text : QStringList(program) + arguments) {
        std::optional<QByteArray> name = systemName(text);
        if (!name)
            return EINVAL;
        encoded.push_back(std::move(*name));
    }
    std::vector<char *> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (const int error = posix_spawn_file_actions_init(&actions))
        return error;
    posix_spawnattr_t attributes;
    if (const int error = posix_spawnattr_init(&attributes)) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }

    int error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (error == 0)
        error = outputFd >= 0 ? posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO)
                              : posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                                                 "/dev/null", O_WRONLY, 0);
    if (error == 0)
        error = posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // O_CLOEXEC covers our own descriptors; this also covers those opened by libraries without it.
    if (error == 0)
        error = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // The child starts as from a fresh shell, not with what we happen to block or ignore.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    if (error == 0)
        error = posix_spawnattr_setsigmask(&attributes, &none);
    if (error == 0)
        error = posix_spawnattr_setsigdefault(&attributes, &all);
    if (error == 0)
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                          POSIX_SPAWN_SETSIGDEF);

    if (error == 0) {
        const char *file = encoded.front().constData();
        error = encoded.front().contains('/')
                    ? posix_spawn(pid, file, &actions, &attributes, argv.data(), environ)
                    : posix_spawnp(pid, file, &actions, &attributes, argv.data(), environ);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

// What we know of one started child: whether it has ended and whether its output is at its end.
class Child
{
public:
    explicit Child(pid_t pid, int outputFd, QByteArray *output)
        : m_pid(pid), m_outputFd(outputFd), m_output(output), m_outputEnded(outputFd < 0)
    {
    }

    bool outputEnded() const { return m_outputEnded; }
    bool done() const { return m_ended && m_outputEnded; }
    int exitCode() const { return m_exitCode; }

    void reap(int options)
    {
        if (m_ended)
            return;
        int status = 0;
        pid_t reaped;
        do
            reaped = ::waitpid(m_pid, &status, options);
        while (reaped < 0 && errno == EINTR);
        if (reaped == m_pid) {
            m_ended = true;
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else if (reaped < 0) {
            // Someone else reaped it (SIGCHLD ignored): it has ended, its status is lost.
            m_ended = true;
        }
    }

    // One read per call keeps the event loop turning while a child writes without pause; the
    // notifier is level-triggered and calls again while data is left.
    void readOutput()
    {
        if (m_outputEnded)
            return;
        char buffer[16 * 1024];
        ssize_t count;
        do
            count = ::read(m_outputFd, buffer, sizeof buffer);
        while (count < 0 && errno == EINTR);
        if (count > 0) {
            // Past the limit we still read, so that the child never blocks on a full pipe.
            const qsizetype room = std::max<qsizetype>(0, outputLimit - m_output->size());
            m_output->append(buffer, std::min<qsizetype>(count, room));
        } else if (count == 0 || errno != EAGAIN) {
            m_outputEnded = true;
        }
    }

private:
    pid_t m_pid;
    int m_outputFd;
    QByteArray *m_output;
    bool m_ended = false;
    bool m_outputEnded;
    int m_exitCode = -1;
};

// Sits in a nested event loop until the child has ended and its output is at its end.
// Gives back false when the loop was ended by the application quitting instead.
bool waitInEventLoop(Child &child, int pidfd, int outputFd)
{
    QEventLoop loop;
    // Both descriptors stay readable once at their end: each notifier is switched off then.
    QSocketNotifier endWatch(pidfd, QSocketNotifier::Read);
    QObject::connect(&endWatch, &QSocketNotifier::activated, &loop, [&] {
        endWatch.setEnabled(false);
        child.reap(0); // the pidfd is readable: the child has ended, this does not block
        if (child.done())
            loop.quit();
    });
    std::unique_ptr<QSocketNotifier> outputWatch;
    if (outputFd >= 0) {
        outputWatch = std::make_unique<QSocketNotifier>(outputFd, QSocketNotifier::Read);
        QObject::connect(outputWatch.get(), &QSocketNotifier::activated, &loop, [&] {
            child.readOutput();
            if (child.outputEnded())
                outputWatch->setEnabled(false);
            if (child.done())
                loop.quit();
        });
    }

    // QCoreApplication::exit ends every running loop, and once it has been called a new loop
    // returns at once until the main loop has returned.
    loop.exec();
    if (!child.done()) {
        // The loop may have ended before it saw a child that had already gone.
        child.reap(WNOHANG);
        child.readOutput();
    }
    return child.done();
}

RunResult run(const QString &program, const QStringList &arguments, QByteArray *output)
{
    RunResult result;
    if (output)
        output->clear();

    Descriptor outputRead;
    Descriptor outputWrite;
    if (output) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return result;
        outputRead.reset(ends[0]);
        outputWrite.reset(ends[1]);
        // Only our end: the child writes as to any pipe, waiting when it is full.
        ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    }

    pid_t pid = 0;
    const int error = spawn(program, arguments, outputWrite.get(), &pid);
    // The end of the output shows only once the child holds the last copy of the write end.
    outputWrite.reset();
    if (error != 0)
        return result;
    result.started = true;
    if (terminating)
        return result;

    Child child(pid, outputRead.get(), output);
    const Descriptor pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    if (pidfd.get() < 0) {
        // Without a pidfd (a kernel before 5.3, or no descriptor left) the only wait that does not
        // spin blocks the event loop.
        if (outputRead.get() >= 0)
            ::fcntl(outputRead.get(), F_SETFL, ::fcntl(outputRead.get(), F_GETFL) & ~O_NONBLOCK);
        while (!child.outputEnded())
            child.readOutput();
        child.reap(0);
    } else if (!waitInEventLoop(child, pidfd.get(), outputRead.get())) {
        terminating = true;
        return result;
    }
    result.finished = true;
    result.exitCode = child.exitCode();
    return result;
}

} // namespace

RunResult runAndWait(const QString &program, const QStringList &arguments)
{
    return run(program, arguments, nullptr);
}

RunResult runAndCapture(const QString &program, const QStringList &arguments, QByteArray *output)
{
    return run(program, arguments, output);
}

bool applicationTerminating()
{
    return terminating;
}

} // namespace platform
