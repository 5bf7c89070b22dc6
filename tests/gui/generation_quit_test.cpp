#include "tests/gui/support.h"

#include "platform/process.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>

#include <sys/wait.h>

using guitest::Workbench;

namespace {

// Notes every message box that comes on screen, even one that an ending event loop closes at
// once, which the answering timer would never see.
class ShownBoxes : public QObject
{
public:
    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }

    const QStringList &texts() const { return m_texts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                m_texts << box->text();
        return false;
    }

private:
    QStringList m_texts;
};

// Releases the held fakes on every way out of the test and waits for them to end, before their
// directory goes and with it the file they wait for.
class Release
{
public:
    explicit Release(QString path) : m_path(std::move(path)) {}
    ~Release()
    {
        QFile(m_path).open(QIODevice::WriteOnly);
        for (;;) {
            const pid_t ended = ::waitpid(-1, nullptr, 0);
            if (ended < 0 && errno != EINTR)
                break;
        }
    }
    Release(const Release &) = delete;
    Release &operator=(const Release &) = delete;

private:
    QString m_path;
};

} // namespace

// Closing the main window ends the application for good, so this is a process of its own.
class GenerationQuitTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }
    void closingTheWindowEndsTheRun();
};

void GenerationQuitTest::closingTheWindowEndsTheRun()
{
    Workbench bench;
    const QString log = bench.path("log");
    const QString release = bench.path("release");
    const Release releaseAtEnd(release);
    // Each key is held back until released, so that the run cannot wait for it unnoticed.
    qputenv("FAKE_OPENSSL_LOG", QFile::encodeName(log));
    qputenv("FAKE_OPENSSL_HOLD", QFile::encodeName(release));
    bench.get<QLineEdit>("TEPath")->setText(guitest::installFakeOpenssl(bench.dir()));
    auto *count = bench.get<QLineEdit>("TENumClaves");
    guitest::click(count);
    QTest::keyClicks(count, QStringLiteral("5"));
    QCOMPARE(count->text(), QStringLiteral("5"));

    ShownBoxes boxes;
    QTimer firstKey;
    firstKey.setInterval(10);
    connect(&firstKey, &QTimer::timeout, &bench.rsa(), [&] {
        if (!guitest::readAll(log).contains("genrsa"))
            return;
        firstKey.stop();
        bench.rsa().close();
    });
    bool returned = false;
    QTimer::singleShot(0, &bench.rsa(), [&] {
        firstKey.start();
        guitest::click(bench.get<QPushButton>("BtEjecutar"));
        returned = true;
    });
    // Closing the last window ends only a running main loop.
    QApplication::exec();

    QVERIFY(returned);
    QVERIFY(platform::applicationTerminating());
    QVERIFY(!bench.rsa().isVisible());
    QCOMPARE(boxes.texts(), QStringList());
    const QStringList firstCall = {"version", "--",           "genrsa", "-traditional",
                                   "-out",    "clave001.txt", "1024",   "--"};
    QCOMPARE(QString::fromUtf8(guitest::readAll(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             firstCall);

    // The run came back while the first key was still held: it did not wait for it.
    int status = 0;
    QCOMPARE(::waitpid(-1, &status, WNOHANG), 0);
    QVERIFY(QFile(release).open(QIODevice::WriteOnly));
    QVERIFY(::waitpid(-1, &status, 0) > 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(QString::fromUtf8(guitest::readAll(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             firstCall);
}

VINTRELO_GUI_TEST_MAIN(GenerationQuitTest)
#include "generation_quit_test.moc"
