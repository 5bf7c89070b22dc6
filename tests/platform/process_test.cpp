/*
 * Runs real child processes through runAndWait() and runAndCapture() and checks what the child
 * receives and what the caller is told. Most tests write a small shell script into a temporary
 * directory that init() renews for each row, run it, and compare the RunResult with the files or
 * output it left. Where both calls must behave alike, a test runs both, or has a row for each.
 * Tests that change PATH, signals, descriptors or the environment undo it with a scope guard,
 * which also acts when a failed check returns early.
 */
#include "platform/process.h"
#include "tests/warnings.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using platform::RunResult;

// What startFailureIsReported() puts at the program's path before running it.
enum class Entry { None, File, Directory };
Q_DECLARE_METATYPE(Entry)

namespace {

// Holds the child until the file named by $1 appears; gives up (exit 1) long after any test
// would have created it.
const QByteArray waitForFile = "i=0\n"
                               "while [ ! -e \"$1\" ]; do\n"
                               "    [ $i -lt 300 ] || exit 1\n"
                               "    sleep 0.05\n"
                               "    i=$((i + 1))\n"
                               "done\n";

// Gives a marker instead of an empty text on failure, so that a file the child never wrote cannot
// pass for one it left empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// QtTest fills the tables from the _data slots, then calls init() before each row, so scripts and
// output files are not carried from one row to the next.
class ProcessTest : public QObject
{
    Q_OBJECT

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Returns the full path, or an empty string on failure, which callers can check. The file is
    // closed on return, as it must be before it is run: Linux refuses to execute a file open for
    // writing.
    QString writeFile(const QString &name, const QByteArray &contents, bool runnable)
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return QString();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (runnable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
        return file.fileName();
    }

    // The first line lets the system start the script directly, without a shell on our side.
    QString writeScript(const QString &name, const QByteArray &body)
    {
        return writeFile(name, "#!/bin/sh\n" + body, true);
    }

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init()
    {
        testwarnings::failOnWarnings();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void argumentsReachChildExactly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("blanks") << QStringList{"two words", "  leading", "trailing  ", "\ttab"};
        QTest::newRow("quotes") << QStringList{"say \"hi\"", "it's", "\"", "'", "\"unclosed"};
        QTest::newRow("empty") << QStringList{"", "middle", ""};
        // Each of these would be expanded, split or run if a shell stood between us and the child.
        QTest::newRow("shell syntax")
            << QStringList{"$HOME", "${PATH}", "a;false", "`id`", "$(id)", "*", "a|b", "a>b", "&"};
        QTest::newRow("line breaks and backslashes")
            << QStringList{"one\ntwo", "\n", "a\\nb", "\\"};
        QTest::newRow("options") << QStringList{"-", "--", "-c", "--help"};
        QTest::newRow("non-ASCII") << QStringList{"ñandú", "ключ", "€"};
    }

    void argumentsReachChildExactly()
    {
        QFETCH(QStringList, arguments);
        const QString out = path("arguments");
        // The script takes the output path off its arguments and writes each remaining one
        // followed by a NUL. No argument can contain a NUL, while a line break, which one row
        // uses, would be ambiguous as a separator.
        const QString program = writeScript(
            "print-arguments", "out=$1\nshift\nfor a; do printf '%s\\0' \"$a\"; done > \"$out\"\n");

        const RunResult result = platform::runAndWait(program, QStringList{out} + arguments);

        QVERIFY(result.started);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QByteArray written = readAll(out);
        QStringList received;
        // No arguments leave an empty file, which split() would turn into one empty argument.
        // Otherwise the last NUL is dropped first: "", "middle", "" arrives as NUL, middle, NUL,
        // NUL, and without the chop would split into four items instead of three.
        if (!written.isEmpty()) {
            QVERIFY(written.endsWith('\0'));
            written.chop(1);
            for (const QByteArray &argument : written.split('\0'))
                received.append(QString::fromUtf8(argument));
        }
        QCOMPARE(received, arguments);
    }

    void exitStatusIsReported_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("0") << QByteArray("exit 0\n") << 0;
        QTest::newRow("3") << QByteArray("exit 3\n") << 3;
        QTest::newRow("255") << QByteArray("exit 255\n") << 255;
        // The system keeps only the low byte of an exit status.
        QTest::newRow("259") << QByteArray("exit 259\n") << 3;
        // A killed child counts as finished. Its -1 lies outside the 0 to 255 of a normal exit,
        // and the finished flag tells it from a failed start, which also gives -1.
        QTest::newRow("killed by a signal") << QByteArray("kill -KILL $$\nexit 0\n") << -1;
    }

    void exitStatusIsReported()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, exitCode);
        const QString program = writeScript("exit", body);

        const RunResult waited = platform::runAndWait(program, {});
        QByteArray output;
        const RunResult captured = platform::runAndCapture(program, {}, &output);

        for (const RunResult &result : {waited, captured}) {
            QVERIFY(result.started);
            QVERIFY(result.finished);
            QCOMPARE(result.exitCode, exitCode);
        }
    }

    void programIsLookedUpOnPathOnlyWhenBare_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("bare name on PATH") << "on-path" << true << 7;
        QTest::newRow("bare name of the system") << "true" << true << 0;
        // The current directory is not searched for a bare name.
        QTest::newRow("bare name only in the current directory") << "in-cwd" << false << -1;
        QTest::newRow("relative path") << "./in-cwd" << true << 8;
        // A name with a slash is taken from the current directory alone, even if PATH holds a
        // program of that name.
        QTest::newRow("relative path to a program on PATH") << "./on-path" << false << -1;
    }

    void programIsLookedUpOnPathOnlyWhenBare()
    {
        QFETCH(QString, program);
        QFETCH(bool, started);
        QFETCH(int, exitCode);
        QVERIFY(QDir(m_dir->path()).mkpath("bin"));
        QVERIFY(QDir(m_dir->path()).mkpath("work"));
        // Each script exists in one place only and has its own exit code, so 7 proves the PATH
        // lookup and 8 the current directory.
        QVERIFY(!writeScript("bin/on-path", "exit 7\n").isEmpty());
        QVERIFY(!writeScript("work/in-cwd", "exit 8\n").isEmpty());
        const QByteArray savedPath = qgetenv("PATH");
        const QString savedDirectory = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", savedPath);
            QDir::setCurrent(savedDirectory);
        });
        // The system directories stay on PATH for the row that runs "true". The work directory is
        // left out, so that in-cwd cannot be found by its bare name.
        qputenv("PATH", QFile::encodeName(path("bin")) + ":/usr/bin:/bin");
        QVERIFY(QDir::setCurrent(path("work")));

        const RunResult result = platform::runAndWait(program, {});

        QCOMPARE(result.started, started);
        QCOMPARE(result.finished, started);
        QCOMPARE(result.exitCode, exitCode);
    }

    void startFailureIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("runnable");
        QTest::newRow("missing file") << "{dir}/missing" << Entry::None << QByteArray() << false;
        QTest::newRow("no run bit")
            << "{dir}/script" << Entry::File << QByteArray("#!/bin/sh\nexit 0\n") << false;
        // The system refuses such a file, but a shell or execvp() would fall back to running it
        // with /bin/sh and report exit code 0.
        QTest::newRow("text without #! line")
            << "{dir}/text" << Entry::File << QByteArray("exit 0\n") << true;
        QTest::newRow("empty file") << "{dir}/empty" << Entry::File << QByteArray() << true;
        // The file exists and may be run, so this failure shows only when the system tries to
        // execute it.
        QTest::newRow("missing interpreter")
            << "{dir}/orphan" << Entry::File << QByteArray("#!/nonexistent/sh\nexit 0\n") << true;
        QTest::newRow("directory") << "{dir}/folder" << Entry::Directory << QByteArray() << false;
        QTest::newRow("bare name on no PATH entry")
            << "vintrelo-missing-program" << Entry::None << QByteArray() << false;
        QTest::newRow("empty name") << "" << Entry::None << QByteArray() << false;
    }

    void startFailureIsReported()
    {
        QFETCH(QString, name);
        QFETCH(Entry, entry);
        QFETCH(QByteArray, contents);
        QFETCH(bool, runnable);
        // The table is filled before init() has made the directory for the row, so its path can be
        // put in only here.
        const QString program = QString(name).replace("{dir}", m_dir->path());
        if (entry == Entry::File)
            QVERIFY(!writeFile(QFileInfo(program).fileName(), contents, runnable).isEmpty());
        if (entry == Entry::Directory)
            QVERIFY(QDir().mkdir(program));

        const RunResult waited = platform::runAndWait(program, {});
        // Old content shows that the output is emptied even when nothing starts.
        QByteArray output = "stale";
        const RunResult captured = platform::runAndCapture(program, {}, &output);

        for (const RunResult &result : {waited, captured}) {
            QVERIFY(!result.started);
            QVERIFY(!result.finished);
            QCOMPARE(result.exitCode, -1);
        }
        QCOMPARE(output, QByteArray());
    }

    // A NUL ends an argument on its way to the child: a name or argument holding one cannot reach
    // it whole, so nothing is started rather than something cut short.
    void textWithNulStartsNothing_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("program name") << QString(QChar::Null) + "x" << QStringList{"a"};
        QTest::newRow("argument") << QString()
                                  << QStringList{"a", QString("k") + QChar::Null + "x"};
    }

    void textWithNulStartsNothing()
    {
        QFETCH(QString, suffix);
        QFETCH(QStringList, arguments);
        // The script leaves a trace beside itself, in record.ran. Were the name cut at the NUL,
        // "record" would start and the trace would appear; the same goes for a cut argument.
        const QString program = writeScript("record", "printf '%s\\n' \"$@\" >> \"$0.ran\"\n");
        QVERIFY(!program.isEmpty());

        const RunResult waited = platform::runAndWait(program + suffix, arguments);
        QByteArray output = "stale";
        const RunResult captured = platform::runAndCapture(program + suffix, arguments, &output);

        for (const RunResult &result : {waited, captured}) {
            QVERIFY(!result.started);
            QVERIFY(!result.finished);
        }
        QCOMPARE(output, QByteArray());
        QVERIFY(!QFile::exists(program + ".ran"));
    }

    void childRunsDetachedWithOurEnvironment_data()
    {
        QTest::addColumn<bool>("capture");
        QTest::newRow("runAndWait") << false;
        QTest::newRow("runAndCapture") << true;
    }

    void childRunsDetachedWithOurEnvironment()
    {
        QFETCH(bool, capture);
        // $$ stays the script's own pid inside $(...), so readlink sees the script's descriptors
        // and not the pipe of the substitution. Reading standard input to its end returns at once
        // only because it is /dev/null.
        const QString program =
            writeScript("report", "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/2)\n"
                                  "printf '%s\\n' \"$streams\" > \"$1/streams\"\n"
                                  "out=$(readlink /proc/$$/fd/1)\n"
                                  "printf '%s\\n' \"$out\" > \"$1/stdout\"\n"
                                  "cat > \"$1/stdin\"\n"
                                  "cat /proc/$$/stat > \"$1/stat\"\n"
                                  "readlink /proc/$$/cwd > \"$1/cwd\"\n"
                                  "printf '%s' \"$VINTRELO_PROBE\" > \"$1/env\"\n");
        qputenv("VINTRELO_PROBE", "inherited value");
        const auto restore = qScopeGuard([] { qunsetenv("VINTRELO_PROBE"); });

        QByteArray output;
        const RunResult result = capture
                                     ? platform::runAndCapture(program, {m_dir->path()}, &output)
                                     : platform::runAndWait(program, {m_dir->path()});

        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(readAll(path("streams")), QByteArray("/dev/null\n/dev/null\n"));
        const QByteArray stdoutTarget = readAll(path("stdout"));
        // Linux names a pipe "pipe:[number]" in /proc. Without capture, standard output goes to
        // /dev/null like the other streams.
        if (capture)
            QVERIFY2(stdoutTarget.startsWith("pipe:["), stdoutTarget.constData());
        else
            QCOMPARE(stdoutTarget, QByteArray("/dev/null\n"));
        // The file must exist and be empty; a missing one would give the marker of readAll().
        QCOMPARE(readAll(path("stdin")), QByteArray());
        // The link in /proc holds the resolved path, hence the canonical form on our side.
        QCOMPARE(readAll(path("cwd")).trimmed(),
                 QFile::encodeName(QDir::current().canonicalPath()));
        QCOMPARE(readAll(path("env")), QByteArray("inherited value"));

        // pid (comm) state ppid pgrp session tty_nr ...
        const QByteArray stat = readAll(path("stat"));
        const QByteArray pid = stat.left(stat.indexOf(' '));
        // The name in parentheses may itself hold blanks or parentheses, so fields are counted
        // from the last ')', skipping it and the blank. "12 (report) S 1 12 12 0" gives S, 1, 12,
        // 12, 0: index 2 is the process group, 3 the session and 4 the terminal.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        QVERIFY2(fields.size() > 4, stat.constData());
        QCOMPARE(fields.at(3), pid);             // leads its own session
        QCOMPARE(fields.at(2), pid);             // and its own process group
        QCOMPARE(fields.at(4), QByteArray("0")); // without a controlling terminal
    }

    void childGetsOnlyStandardDescriptors_data()
    {
        QTest::addColumn<bool>("capture");
        QTest::newRow("runAndWait") << false;
        QTest::newRow("runAndCapture") << true;
    }

    void childGetsOnlyStandardDescriptors()
    {
        QFETCH(bool, capture);
        // A descriptor of ours without close-on-exec, as a library might leave one.
        const int stray = ::open("/dev/null", O_RDONLY);
        // The stray must lie above the three standard descriptors, or the child would have that
        // number anyway.
        QVERIFY(stray > STDERR_FILENO);
        const auto closeStray = qScopeGuard([stray] { ::close(stray); });
        const QString out = path("descriptors");
        // With exec, ls takes the place of the shell, so /proc/self/fd shows what the child itself
        // was given.
        const QString program = writeScript("list", "exec ls /proc/self/fd > \"$1\"\n");

        QByteArray listing;
        // Without capture the child's output is discarded, so that row has to list into a file.
        const RunResult result =
            capture ? platform::runAndCapture("/bin/ls", {"/proc/self/fd"}, &listing)
                    : platform::runAndWait(program, {out});
        if (!capture)
            listing = readAll(out);

        // An inherited stray would add a fifth line whatever its number: if it were 3, ls would
        // open its directory as 4.
        QCOMPARE(result.exitCode, 0);
        // 3 is the directory ls reads.
        QCOMPARE(listing, QByteArray("0\n1\n2\n3\n"));
    }

    // Ignored signals and the blocked mask survive the start of a new program, so they have to be
    // reset between fork and exec.
    void childStartsWithDefaultSignals()
    {
        // What a child would inherit from us: an ignored SIGPIPE and a blocked SIGUSR1.
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction previous = {};
        QCOMPARE(::sigaction(SIGPIPE, &ignore, &previous), 0);
        sigset_t usr1;
        sigemptyset(&usr1);
        sigaddset(&usr1, SIGUSR1);
        sigset_t previousMask;
        QCOMPARE(::sigprocmask(SIG_BLOCK, &usr1, &previousMask), 0);
        const auto restore = qScopeGuard([&] {
            ::sigaction(SIGPIPE, &previous, nullptr);
            ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        });

        QByteArray status;
        // Runs cat directly, since a shell in between might change the signal settings itself.
        const RunResult result =
            platform::runAndCapture("/bin/cat", {"/proc/self/status"}, &status);

        QCOMPARE(result.exitCode, 0);
        // Reads one hexadecimal mask of the status text. The 3 added to the field's length covers
        // the line break, colon and tab around the name: for SigBlk the digits begin 9 bytes after
        // the match.
        const auto mask = [&status](const QByteArray &field) {
            const int start = status.indexOf("\n" + field + ":\t") + field.size() + 3;
            return status.mid(start, status.indexOf('\n', start) - start).toULongLong(nullptr, 16);
        };
        // Without the field the search would give -1 and the mask would be read from an unrelated
        // place.
        QVERIFY2(status.contains("\nSigBlk:"), status.constData());
        // Signal n is bit n - 1 of the mask: SIGPIPE, 13 on Linux, is bit 12, or 0x1000.
        QCOMPARE(mask("SigBlk") & (1ull << (SIGUSR1 - 1)), 0ull);
        QCOMPARE(mask("SigIgn") & (1ull << (SIGPIPE - 1)), 0ull);
    }

    void eventLoopRunsDuringWait_data()
    {
        QTest::addColumn<bool>("capture");
        QTest::newRow("runAndWait") << false;
        QTest::newRow("runAndCapture") << true;
    }

    void eventLoopRunsDuringWait()
    {
        QFETCH(bool, capture);
        const QString go = path("go");
        const QString program = writeScript("wait-for-go", waitForFile);
        // The child can only end by itself if this timer fires while we wait for it.
        QTimer::singleShot(0, this, [go] { QFile(go).open(QIODevice::WriteOnly); });

        QByteArray output;
        // If the event loop stood still, the script would give up after 300 polls of 0.05 s, about
        // 15 seconds, and exit with 1. The test would then fail instead of hanging.
        const RunResult result = capture ? platform::runAndCapture(program, {go}, &output)
                                         : platform::runAndWait(program, {go});

        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        // An ordinary wait must not leave the process marked as quitting, for later waits would
        // then be given up.
        QVERIFY(!platform::applicationTerminating());
    }

    void opensslVersionIsCaptured()
    {
        QByteArray output;
        // The full path makes this independent of PATH. Only the start of the output is checked,
        // as the rest varies with the installed version.
        const RunResult result = platform::runAndCapture("/usr/bin/openssl", {"version"}, &output);

        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(output.startsWith("OpenSSL "), output.constData());
    }

    void outputIsKeptUpToLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("kept");
        QTest::newRow("nothing") << 0 << 0;
        QTest::newRow("one byte") << 1 << 1;
        // The limit is 64 KiB. Output beyond it is dropped from the end, and the run still counts
        // as a success.
        QTest::newRow("just under the limit") << 65535 << 65535;
        QTest::newRow("the limit") << 65536 << 65536;
        QTest::newRow("just over the limit") << 65537 << 65536;
        // More than a Linux pipe holds by default, so the child can end only if the caller goes on
        // reading past the limit.
        QTest::newRow("1 MiB") << 1048576 << 65536;
    }

    void outputIsKeptUpToLimit()
    {
        QFETCH(int, size);
        QFETCH(int, kept);
        QByteArray source(size, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, which does not line up with blocks of a power of
        // two, so a lost or repeated block shows in the comparison. It also includes NUL and
        // line-break bytes, which must come through unchanged.
        for (int i = 0; i < size; ++i)
            source[i] = static_cast<char>(i * 7 % 251);
        QVERIFY(!writeFile("source", source, false).isEmpty());
        // exec: killed by SIGPIPE, cat would report -1 if we stopped reading before its end.
        const QString program = writeScript("emit", "exec cat \"$1\"\n");

        QByteArray output = "stale";
        const RunResult result = platform::runAndCapture(program, {path("source")}, &output);

        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(output.size(), kept);
        // What is kept must be the beginning of the source, not its last 64 KiB.
        QVERIFY(output == source.left(kept));
    }

    void captureWaitsForEndOfOutput()
    {
        // The script ends first; a process it left behind still writes to the pipe.
        const QString program = writeScript("linger", "(sleep 0.2; printf late) &\nprintf early\n");

        QByteArray output;
        const RunResult result = platform::runAndCapture(program, {}, &output);

        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(output, QByteArray("earlylate"));
    }
};

// Needs no display: a QCoreApplication is enough for the timers and event loop used here.
QTEST_GUILESS_MAIN(ProcessTest)
#include "process_test.moc"
