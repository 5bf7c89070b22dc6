/*
 * Checks that quitting the application makes a wait for a child return early, with the child
 * started, not finished and left running. The wait begins from a timer inside the event loop, the
 * quit comes in one of three ways, and later runs must then give up as well. At the end a release
 * file lets the children exit, and the test reaps them itself.
 */
#include "platform/process.h"
#include "tests/warnings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <sys/wait.h>

using platform::RunResult;

// How the quit meets the wait: fired while it lasts, called just before it, or caused by closing
// the only visible window.
enum class Quit { DuringWait, BeforeWait, LastWindowClosed };
Q_DECLARE_METATYPE(Quit)

// Giving up a wait is remembered for the rest of the process, so only the first row that runs in a
// process tests anything; CTest runs each row in a process of its own.
class ProcessQuitTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }

    void quittingGivesUpWait_data()
    {
        QTest::addColumn<Quit>("quit");
        QTest::newRow("during-wait") << Quit::DuringWait;
        QTest::newRow("before-wait") << Quit::BeforeWait;
        QTest::newRow("last-window-closed") << Quit::LastWindowClosed;
    }

    void quittingGivesUpWait()
    {
        QFETCH(Quit, quit);
        if (platform::applicationTerminating())
            QSKIP("An earlier row has already given up a wait in this process");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Holds on until released, long after any test would have released it.
        const QString program = dir.filePath("hold");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "i=0\n"
                     "while [ ! -e \"$1\" ]; do\n"
                     "    [ $i -lt 300 ] || exit 1\n"
                     "    sleep 0.05\n"
                     "    i=$((i + 1))\n"
                     "done\n");
        // Closed before it is run: Linux refuses to execute a file that is still open for writing.
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString release = dir.filePath("release");

        QWidget window;
        if (quit == Quit::LastWindowClosed)
            window.show();
        RunResult result;
        // quit() has no effect before exec() is running, so everything starts from this timer. The
        // inner timers are queued before runAndWait() and fire while it waits.
        QTimer::singleShot(0, this, [&] {
            if (quit == Quit::DuringWait)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            if (quit == Quit::BeforeWait)
                QCoreApplication::quit();
            if (quit == Quit::LastWindowClosed)
                QTimer::singleShot(0, &window, &QWidget::close);
            result = platform::runAndWait(program, {release});
        });
        QApplication::exec();

        QVERIFY(result.started);
        QVERIFY(!result.finished);
        QCOMPARE(result.exitCode, -1);
        QVERIFY(platform::applicationTerminating());
        int status = 0;
        // Zero means that a child exists but has not ended; with no child left to wait for, the
        // result would be -1.
        QCOMPARE(::waitpid(-1, &status, WNOHANG),
                 0); // our child runs on: neither reaped nor killed

        QByteArray output = "stale";
        const RunResult waited = platform::runAndWait(program, {release});
        const RunResult captured = platform::runAndCapture(program, {release}, &output);
        for (const RunResult &later : {waited, captured}) {
            QVERIFY(later.started);
            QVERIFY(!later.finished);
            QCOMPARE(later.exitCode, -1);
        }

        // Opening the file creates it. Three children poll for it: one from the timer and two from
        // the later runs.
        QFile(release).open(QIODevice::WriteOnly);
        for (int child = 0; child < 3; ++child) {
            QVERIFY(::waitpid(-1, &status, 0) > 0);
            QVERIFY(WIFEXITED(status)); // each ended by itself, once released
            // A script that ran out of its 300 polls would exit with 1, so 0 proves that it saw
            // the release.
            QCOMPARE(WEXITSTATUS(status), 0);
        }
    }
};

QTEST_MAIN(ProcessQuitTest)
#include "process_quit_test.moc"
