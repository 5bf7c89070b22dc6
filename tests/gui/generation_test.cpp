#include "tests/gui/support.h"

#include "platform/files.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <initializer_list>

using guitest::keyDescription;
using guitest::ModalAnswers;
using guitest::Workbench;

namespace {

const QString Idle = QStringLiteral("unlocked, default cursor, bar hidden");
const QString Running = QStringLiteral("locked, wait cursor, bar shown");
const QString Reporting = QStringLiteral("locked, wait cursor, bar hidden");
const QString KeyBegin = QStringLiteral("-----BEGIN RSA PRIVATE KEY-----\n");

// Settings for the fake openssl, taken back when the test is over so that the next test starts
// without them.
class FakeSettings
{
public:
    FakeSettings() = default;
    ~FakeSettings()
    {
        for (const QByteArray &name : m_names)
            qunsetenv(name.constData());
    }
    FakeSettings(const FakeSettings &) = delete;
    FakeSettings &operator=(const FakeSettings &) = delete;

    void set(const char *name, const QByteArray &value)
    {
        qputenv(name, value);
        m_names << name;
    }

private:
    QList<QByteArray> m_names;
};

// The fake's log as its lines; no lines when it never ran.
QStringList logLines(const QString &path)
{
    QStringList lines = QString::fromUtf8(guitest::readAll(path)).split(QLatin1Char('\n'));
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The log lines of calls with these arguments, in this order.
QStringList calls(std::initializer_list<QStringList> argumentLists)
{
    QStringList lines;
    for (const QStringList &arguments : argumentLists)
        lines << arguments << QStringLiteral("--");
    return lines;
}

QStringList genrsa(const QString &keyFile, const QString &size, bool traditional)
{
    QStringList arguments{QStringLiteral("genrsa")};
    if (traditional)
        arguments << QStringLiteral("-traditional");
    return arguments << QStringLiteral("-out") << keyFile << size;
}

const QStringList Version{QStringLiteral("version")};

const QString Nul(QChar::Null);

QString keyFile(int number)
{
    return QStringLiteral("clave%1.txt").arg(number, 3, 10, QLatin1Char('0'));
}

// The window as the user sees it: whether it takes input, the cursor over it and the progress bar.
QString stateOf(Workbench &bench)
{
    const QStringList lockable = {"GBGenerador", "GBProcesador", "GBSeleccion", "LbPath",
                                  "TEPath",      "BtExplorar",   "RBGenerador", "RBProcesador"};
    const QStringList idleEnabled = {"GBGenerador", "TENumClaves", "TETamClave",  "TENomBase64",
                                     "BtEjecutar",  "GBSeleccion", "LbPath",      "TEPath",
                                     "BtExplorar",  "RBGenerador", "RBProcesador"};
    bool locked = true;
    for (const QString &name : lockable)
        locked = locked && !bench.get<QWidget>(name.toLatin1().constData())->isEnabled();
    bool unlocked = !bench.get<QWidget>("GBProcesador")->isEnabled() &&
                    !bench.get<QWidget>("BtProcesar")->isEnabled();
    for (const QString &name : idleEnabled)
        unlocked = unlocked && bench.get<QWidget>(name.toLatin1().constData())->isEnabled();

    QStringList state;
    state << (locked     ? QStringLiteral("locked")
              : unlocked ? QStringLiteral("unlocked")
                         : QStringLiteral("partly locked"));
    // A window keeps its own cursor once it has set one; unset, that cursor is the arrow.
    const Qt::CursorShape cursor = bench.rsa().cursor().shape();
    if (cursor == Qt::ArrowCursor)
        state << QStringLiteral("default cursor");
    else if (cursor == Qt::WaitCursor)
        state << QStringLiteral("wait cursor");
    else
        state << QStringLiteral("cursor %1").arg(cursor);
    state << (bench.get<QWidget>("PBProgreso")->isVisible() ? QStringLiteral("bar shown")
                                                            : QStringLiteral("bar hidden"));
    return state.join(QStringLiteral(", "));
}

// Types text into an edit as the user would: a click selects its text, the keys replace it.
bool enter(QLineEdit *edit, const QString &text)
{
    guitest::click(edit);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
    return edit->text() == text;
}

// An answer that first notes what the window looks like behind the box, then presses a button.
ModalAnswers::Answer pressAfter(QMessageBox::StandardButton button,
                                const std::function<void()> &look)
{
    return [button, look](QWidget *modal) {
        look();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box && box->button(button))
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        else
            QTest::keyClick(modal, Qt::Key_Escape);
    };
}

// The bar's steps as "value of minimum..maximum: the window's state" at each change of value.
class ProgressSteps
{
public:
    explicit ProgressSteps(Workbench &bench)
    {
        auto *bar = bench.get<QProgressBar>("PBProgreso");
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, bar, &bench](int value) {
            m_steps << QStringLiteral("%1 of %2..%3: %4")
                           .arg(value)
                           .arg(bar->minimum())
                           .arg(bar->maximum())
                           .arg(stateOf(bench));
        });
    }

    const QStringList &steps() const { return m_steps; }

private:
    QStringList m_steps;
};

enum class Program {
    Real,
    Fake,
    FakeFailing,
    FakeFailingOverOldKey,
    FakeWriting,
    WithoutRunBit,
    NotAProgram
};
enum class Reply { Ok, Cancel, Escape };

} // namespace

Q_DECLARE_METATYPE(Program)
Q_DECLARE_METATYPE(Reply)

class GenerationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }
    void generatesKeysInTheStartDirectory();
    void keysCountWhereOpensslWritesThem_data();
    void keysCountWhereOpensslWritesThem();
    void zeroOrEmptyFallsBackToDefaults_data();
    void zeroOrEmptyFallsBackToDefaults();
    void zeroCountStartsNothing_data();
    void zeroCountStartsNothing();
    void emptyBaseNameUsesDefault();
    void argumentsReachOpenssl_data();
    void argumentsReachOpenssl();
    void failuresEndWithErrorReport_data();
    void failuresEndWithErrorReport();
    void pathRefusals_data();
    void pathRefusals();
    void confirmationForAnotherName_data();
    void confirmationForAnotherName();
    void failuresGoToTheDefaultHandler_data();
    void failuresGoToTheDefaultHandler();
    void explorarPicksAndCancels();
};

void GenerationTest::generatesKeysInTheStartDirectory()
{
    Workbench bench;
    ProgressSteps progress(bench);
    QCOMPARE(bench.get<QLineEdit>("TEPath")->text(), QStringLiteral(OPENSSL_PROGRAM));
    QVERIFY(enter(bench.get<QLineEdit>("TENumClaves"), QStringLiteral("3")));

    // The keys go where the program started, wherever the process has moved to since.
    QTemporaryDir elsewhere;
    QVERIFY(platform::setCurrentDirectory(elsewhere.path()));

    ModalAnswers answers;
    QString atReport;
    answers.then(pressAfter(QMessageBox::Ok, [&] { atReport = stateOf(bench); }));
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(), QStringList{QString::fromUtf8("3 claves RSA generadas con éxito!")});
    const guitest::SeenBox &report = answers.seen().front();
    QCOMPARE(report.title, QCoreApplication::applicationName());
    QCOMPARE(report.icon, QMessageBox::NoIcon);
    QCOMPARE(report.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answers.unexpected(), 0);

    QCOMPARE(atReport, Reporting);
    QCOMPARE(stateOf(bench), Idle);
    QCOMPARE(progress.steps(), (QStringList{"1 of 0..3: " + Running, "2 of 0..3: " + Running,
                                            "3 of 0..3: " + Running}));
    for (const char *name : {"clave001.txt", "clave002.txt", "clave003.txt"}) {
        const QString key = bench.path(QLatin1String(name));
        QVERIFY2(guitest::readAll(key).startsWith(KeyBegin.toLatin1()), name);
        QCOMPARE(keyDescription(key), QStringLiteral("Private-Key: (1024 bit, 2 primes)"));
    }
    QVERIFY(!QFile::exists(bench.path("clave004.txt")));
    QVERIFY(QDir(elsewhere.path()).isEmpty());
    QCOMPARE(platform::currentDirectory(), bench.dir());
    QCOMPARE(bench.get<QLineEdit>("TENumClaves")->text(), QStringLiteral("3"));
    QCOMPARE(bench.get<QLineEdit>("TETamClave")->text(), QStringLiteral("1024"));
    QCOMPARE(bench.get<QLineEdit>("TENomBase64")->text(), QStringLiteral("clave"));
}

void GenerationTest::keysCountWhereOpensslWritesThem_data()
{
    QTest::addColumn<QByteArray>("startName"); // empty: the bench's own directory
    QTest::addColumn<QString>("base");         // %1: another directory
    QTest::addColumn<QStringList>("keys");     // %1 as in base; relative: to the start directory

    QTest::newRow("absolute base name in another directory")
        << QByteArray() << "%1/k" << QStringList{"%1/k001.txt", "%1/k002.txt", "%1/k003.txt"};
    QTest::newRow("start directory not named in UTF-8")
        << QByteArray("claves\xe9") << "clave" << QStringList{"clave001.txt", "clave002.txt"};
}

void GenerationTest::keysCountWhereOpensslWritesThem()
{
    QFETCH(QByteArray, startName);
    QFETCH(QString, base);
    QFETCH(QStringList, keys);

    QTemporaryDir elsewhere;
    Workbench bench(startName);
    if (QTest::currentTestFailed())
        return;
    bench.get<QLineEdit>("TENumClaves")->setText(QString::number(keys.size()));
    bench.get<QLineEdit>("TETamClave")->setText(QStringLiteral("512"));
    // A slash cannot be typed into the name; pasting puts it there.
    bench.get<QLineEdit>("TENomBase64")->setText(base.replace("%1", elsewhere.path()));
    ModalAnswers answers;
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(),
             QStringList{QString::fromUtf8("%1 claves RSA generadas con éxito!").arg(keys.size())});
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(stateOf(bench), Idle);
    // The process still stands in the start directory, which a relative name is read from.
    for (QString key : keys)
        QCOMPARE(keyDescription(key.replace("%1", elsewhere.path())),
                 QStringLiteral("Private-Key: (512 bit, 2 primes)"));
}

void GenerationTest::zeroOrEmptyFallsBackToDefaults_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("shownCount");
    QTest::addColumn<QString>("shownSize");
    QTest::addColumn<int>("bits");

    auto row = [](const char *name, const QString &count, const QString &size,
                  const QString &shownCount, const QString &shownSize, int bits) {
        QTest::newRow(name) << count << size << shownCount << shownSize << bits;
    };
    row("count 0", "0", "1024", "1", "1024", 1024);
    row("count empty", "", "1024", "1", "1024", 1024);
    row("count 0, size 512 kept", "0", "512", "1", "512", 512);
    row("size 0", "1", "0", "1", "1024", 1024);
    row("size empty", "1", "", "1", "1024", 1024);
    row("both empty", "", "", "1", "1024", 1024);
    row("both 0", "0", "0", "1", "1024", 1024);
}

void GenerationTest::zeroOrEmptyFallsBackToDefaults()
{
    QFETCH(QString, count);
    QFETCH(QString, size);
    QFETCH(QString, shownCount);
    QFETCH(QString, shownSize);
    QFETCH(int, bits);

    Workbench bench;
    QVERIFY(enter(bench.get<QLineEdit>("TENumClaves"), count));
    QVERIFY(enter(bench.get<QLineEdit>("TETamClave"), size));
    ModalAnswers answers;
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(), QStringList{QString::fromUtf8("1 claves RSA generadas con éxito!")});
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(bench.get<QLineEdit>("TENumClaves")->text(), shownCount);
    QCOMPARE(bench.get<QLineEdit>("TETamClave")->text(), shownSize);
    QCOMPARE(keyDescription(bench.path("clave001.txt")),
             QStringLiteral("Private-Key: (%1 bit, 2 primes)").arg(bits));
    QVERIFY(!QFile::exists(bench.path("clave002.txt")));
    QCOMPARE(stateOf(bench), Idle);
}

void GenerationTest::zeroCountStartsNothing_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("00") << "00";
    QTest::newRow("000") << "000";
    QTest::newRow("+0") << "+0";
    QTest::newRow("-0") << "-0";
}

void GenerationTest::zeroCountStartsNothing()
{
    QFETCH(QString, count);

    Workbench bench;
    FakeSettings fake;
    fake.set("FAKE_OPENSSL_LOG", QFile::encodeName(bench.path("log")));
    bench.get<QLineEdit>("TEPath")->setText(guitest::installFakeOpenssl(bench.dir()));
    // Only pasting gets such a number past the typing filter.
    bench.get<QLineEdit>("TENumClaves")->setText(count);
    ModalAnswers answers;
    QString atReport;
    answers.then(pressAfter(QMessageBox::Ok, [&] { atReport = stateOf(bench); }));
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(), QStringList{QString::fromUtf8("0 claves RSA generadas con éxito!")});
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(!QFile::exists(bench.path("log")));
    QCOMPARE(atReport, Reporting);
    QCOMPARE(stateOf(bench), Idle);
    QCOMPARE(bench.get<QProgressBar>("PBProgreso")->maximum(), 0);
    QCOMPARE(bench.get<QLineEdit>("TENumClaves")->text(), count);
    QCOMPARE(QDir(bench.dir()).entryList(QDir::Files), QStringList{QStringLiteral("openssl")});
}

void GenerationTest::emptyBaseNameUsesDefault()
{
    Workbench bench;
    QVERIFY(enter(bench.get<QLineEdit>("TENumClaves"), QStringLiteral("2")));
    QVERIFY(enter(bench.get<QLineEdit>("TENomBase64"), QString()));
    ProgressSteps progress(bench);
    ModalAnswers answers;
    QString atNotice;
    answers.then(pressAfter(QMessageBox::Ok, [&] { atNotice = stateOf(bench); }));
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(),
             (QStringList{QString::fromUtf8("El nombre por defecto será: clavexxx.txt"),
                          QString::fromUtf8("2 claves RSA generadas con éxito!")}));
    const guitest::SeenBox &notice = answers.seen().front();
    QCOMPARE(notice.title, QCoreApplication::applicationName());
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answers.unexpected(), 0);
    // The notice comes once the bar is set up, before the window is locked.
    QCOMPARE(atNotice, QStringLiteral("unlocked, default cursor, bar shown"));
    QCOMPARE(progress.steps(), (QStringList{"1 of 0..2: " + Running, "2 of 0..2: " + Running}));
    QVERIFY(guitest::readAll(bench.path("clave001.txt")).startsWith(KeyBegin.toLatin1()));
    QVERIFY(guitest::readAll(bench.path("clave002.txt")).startsWith(KeyBegin.toLatin1()));
    QCOMPARE(bench.get<QLineEdit>("TENomBase64")->text(), QString());
    QCOMPARE(stateOf(bench), Idle);
}

void GenerationTest::argumentsReachOpenssl_data()
{
    QTest::addColumn<QByteArray>("version"); // null: the fake's own "OpenSSL 3.0.0 (fake)"
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("log");

    auto row = [](const char *name, const QByteArray &version, const QString &count,
                  const QString &size, const QString &base, const QStringList &log) {
        QTest::newRow(name) << version << count << size << base << log;
    };
    row("OpenSSL 3.0.0", "OpenSSL 3.0.0", "2", "2048", "clave",
        calls(
            {Version, genrsa("clave001.txt", "2048", true), genrsa("clave002.txt", "2048", true)}));
    row("OpenSSL 1.1.1w", "OpenSSL 1.1.1w  11 Sep 2023", "2", "1024", "clave",
        calls({Version, genrsa("clave001.txt", "1024", false),
               genrsa("clave002.txt", "1024", false)}));
    row("LibreSSL 3.8.2", "LibreSSL 3.8.2", "1", "1024", "clave",
        calls({Version, genrsa("clave001.txt", "1024", false)}));
    row("no version text", "", "1", "1024", "clave",
        calls({Version, genrsa("clave001.txt", "1024", false)}));
    row("blank and quote in the base name", QByteArray(), "1", "1024", "mi \"clave\" 2",
        calls({Version, genrsa("mi \"clave\" 2001.txt", "1024", true)}));
    row("leading zeros in the size", QByteArray(), "1", "0512", "k",
        calls({Version, genrsa("k001.txt", "0512", true)}));

    QStringList hundred = calls({Version});
    for (int i = 1; i <= 100; ++i)
        hundred << calls(
            {genrsa(QStringLiteral("n%1.txt").arg(i, 3, 10, QLatin1Char('0')), "4096", true)});
    row("a hundred keys", QByteArray(), "100", "4096", "n", hundred);
}

void GenerationTest::argumentsReachOpenssl()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, count);
    QFETCH(QString, size);
    QFETCH(QString, base);
    QFETCH(QStringList, log);

    Workbench bench;
    FakeSettings fake;
    fake.set("FAKE_OPENSSL_LOG", QFile::encodeName(bench.path("log")));
    if (!version.isNull())
        fake.set("FAKE_OPENSSL_VERSION", version);
    bench.get<QLineEdit>("TEPath")->setText(guitest::installFakeOpenssl(bench.dir()));
    bench.get<QLineEdit>("TENumClaves")->setText(count);
    bench.get<QLineEdit>("TETamClave")->setText(size);
    // Blanks and quotes cannot be typed into the name; pasting puts them there.
    bench.get<QLineEdit>("TENomBase64")->setText(base);
    // Each step of the bar with the keys the fake has started by then, so that the bar is seen
    // standing at i when key i starts.
    QStringList steps;
    auto *bar = bench.get<QProgressBar>("PBProgreso");
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        steps << QStringLiteral("bar %1 after %2 keys")
                     .arg(value)
                     .arg(logLines(bench.path("log")).count(QStringLiteral("genrsa")));
    });
    ModalAnswers answers;
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(),
             QStringList{QString::fromUtf8("%1 claves RSA generadas con éxito!").arg(count)});
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(logLines(bench.path("log")), log);
    QStringList expectedSteps;
    for (int i = 1; i <= count.toInt(); ++i)
        expectedSteps << QStringLiteral("bar %1 after %2 keys").arg(i).arg(i - 1);
    QCOMPARE(steps, expectedSteps);
    QCOMPARE(stateOf(bench), Idle);
}

void GenerationTest::failuresEndWithErrorReport_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("failedKey");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("base"); // pasted into the edit; null: the edit's own

    auto row = [](const char *name, Program program, const QByteArray &write, const QString &count,
                  const QString &size, int failedKey, const QStringList &log,
                  const QString &base = QString()) {
        QTest::newRow(name) << program << write << count << size << failedKey << log << base;
    };
    row("openssl refuses size 9", Program::Real, {}, "2", "9", 1, {});
    // openssl reads a leading zero as octal: 0512 is 330 bits, too small.
    row("openssl refuses size 0512", Program::Real, {}, "2", "0512", 1, {});
    row("exit code 1", Program::FakeFailing, {}, "3", "1024", 1,
        calls({Version, genrsa("clave001.txt", "1024", true)}));
    // A whole key left by an earlier batch does not make a failed run a made key.
    row("exit code 1 over an earlier whole key", Program::FakeFailingOverOldKey, {}, "1", "1024", 1,
        calls({Version, genrsa("clave001.txt", "1024", true)}));
    row("no run bit", Program::WithoutRunBit, {}, "3", "1024", 1, {});
    row("not a program", Program::NotAProgram, {}, "3", "1024", 1, {});

    // openssl exits with 0 when the disk fills up under it, leaving the key empty or cut short.
    const QStringList firstTwo = calls(
        {Version, genrsa("clave001.txt", "1024", true), genrsa("clave002.txt", "1024", true)});
    row("first key file empty", Program::FakeWriting, "clave001.txt=empty", "3", "1024", 1,
        calls({Version, genrsa("clave001.txt", "1024", true)}));
    row("second key file empty", Program::FakeWriting, "clave002.txt=empty", "3", "1024", 2,
        firstTwo);
    row("key cut after its first lines", Program::FakeWriting, "clave002.txt=cut", "3", "1024", 2,
        firstTwo);
    row("key without its END line", Program::FakeWriting, "clave002.txt=noend", "3", "1024", 2,
        firstTwo);
    row("no key file at all", Program::FakeWriting, "clave002.txt=none", "3", "1024", 2, firstTwo);

    // A NUL would end the name on its way to openssl, which would write every key to "k".
    row("NUL in the pasted base name", Program::Fake, {}, "3", "1024", 1, calls({Version}),
        "k" + Nul + "x");
}

void GenerationTest::failuresEndWithErrorReport()
{
    QFETCH(Program, program);
    QFETCH(QByteArray, write);
    QFETCH(QString, count);
    QFETCH(QString, size);
    QFETCH(int, failedKey);
    QFETCH(QStringList, log);
    QFETCH(QString, base);

    Workbench bench;
    FakeSettings fake;
    fake.set("FAKE_OPENSSL_LOG", QFile::encodeName(bench.path("log")));
    const QString path = bench.path("openssl");
    switch (program) {
    case Program::Real:
        break;
    case Program::FakeFailingOverOldKey:
        QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/rsa1024.pem"), bench.path(keyFile(1))));
        Q_FALLTHROUGH();
    case Program::FakeFailing:
        fake.set("FAKE_OPENSSL_EXIT", "1");
        guitest::installFakeOpenssl(bench.dir());
        break;
    case Program::FakeWriting:
        fake.set("FAKE_OPENSSL_WRITE", write);
        Q_FALLTHROUGH();
    case Program::Fake:
        guitest::installFakeOpenssl(bench.dir());
        break;
    case Program::WithoutRunBit:
        guitest::installFakeOpenssl(bench.dir());
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        break;
    case Program::NotAProgram: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("neither a script nor a program\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        break;
    }
    }
    if (program != Program::Real)
        bench.get<QLineEdit>("TEPath")->setText(path);
    QVERIFY(enter(bench.get<QLineEdit>("TENumClaves"), count));
    bench.get<QLineEdit>("TETamClave")->setText(size);
    if (!base.isNull()) {
        auto *edit = bench.get<QLineEdit>("TENomBase64");
        QGuiApplication::clipboard()->setText(base);
        edit->selectAll();
        edit->paste();
        QCOMPARE(edit->text(), base);
    }
    ModalAnswers answers;
    QString atReport;
    answers.then(pressAfter(QMessageBox::Ok, [&] { atReport = stateOf(bench); }));
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(),
             QStringList{QString::fromUtf8("Error en la generación de claves RSA!")});
    QCOMPARE(answers.seen().front().title, QCoreApplication::applicationName());
    QCOMPARE(answers.seen().front().icon, QMessageBox::NoIcon);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(logLines(bench.path("log")), log);
    // The first failure ends the run: no later key is tried.
    QVERIFY(!QFile::exists(bench.path(keyFile(failedKey + 1))));
    if (program == Program::FakeWriting) {
        // Nothing is taken away: the keys before it, and what openssl left of the failed one.
        for (int i = 1; i < failedKey; ++i)
            QCOMPARE(keyDescription(bench.path(keyFile(i))),
                     QStringLiteral("Private-Key: (512 bit, 2 primes)"));
        QCOMPARE(QFile::exists(bench.path(keyFile(failedKey))), !write.endsWith("=none"));
    }
    QCOMPARE(atReport, Reporting);
    QCOMPARE(stateOf(bench), Idle);
}

void GenerationTest::pathRefusals_data()
{
    // "@" stands for the start directory; a make ending in '/' is a directory.
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    auto row = [](const char *name, const QString &make, const QString &path,
                  const QString &message) { QTest::newRow(name) << make << path << message; };
    row("missing directory", "", "@/nada/openssl", "El directorio \"@/nada/\" no existe");
    row("directory part is a file", "", OPENSSL_PROGRAM "/openssl",
        "El directorio \"" OPENSSL_PROGRAM "/\" no existe");
    row("missing file", "", "@/openssl",
        "El archivo \"openssl\" No se encuentra en el el directorio \"@/");
    row("hidden file", ".openssl", "@/.openssl",
        "El archivo \".openssl\" No se encuentra en el el directorio \"@/");
    row("directory of that name", "openssl/", "@/openssl",
        "El archivo \"openssl\" No se encuentra en el el directorio \"@/");
    row("empty path", "", "", "El archivo \"\" No se encuentra en el el directorio \"/");
    row("path ending in a slash", "", "/usr/bin/",
        "El archivo \"\" No se encuentra en el el directorio \"/usr/bin/");
    row("bare name is looked for in the root", "", "openssl",
        "El archivo \"openssl\" No se encuentra en el el directorio \"/");
    // Cut at the NUL, as the system would take them, both would name what exists.
    row("NUL in the file name", "", OPENSSL_PROGRAM + Nul + "x",
        "El archivo \"openssl" + Nul + "x\" No se encuentra en el el directorio \"/usr/bin/");
    row("NUL in the directory part", "", "/usr" + Nul + "/bin/openssl",
        "El directorio \"/usr" + Nul + "/bin/\" no existe");
}

void GenerationTest::pathRefusals()
{
    QFETCH(QString, make);
    QFETCH(QString, path);
    QFETCH(QString, message);

    Workbench bench;
    QVERIFY(!QFile::exists(QStringLiteral("/openssl")));
    path.replace(QLatin1Char('@'), bench.dir());
    message.replace(QLatin1Char('@'), bench.dir());
    FakeSettings fake;
    fake.set("FAKE_OPENSSL_LOG", QFile::encodeName(bench.path("log")));
    if (make.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(bench.dir()).mkdir(make));
    else if (!make.isEmpty())
        guitest::installFakeOpenssl(bench.dir(), make);
    bench.get<QLineEdit>("TEPath")->setText(path);
    // The number edits are put right before the path is looked at.
    QVERIFY(enter(bench.get<QLineEdit>("TENumClaves"), QStringLiteral("0")));
    QVERIFY(enter(bench.get<QLineEdit>("TETamClave"), QString()));
    ModalAnswers answers;
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(), QStringList{message});
    const guitest::SeenBox &box = answers.seen().front();
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(!QFile::exists(bench.path("log")));
    QVERIFY(!QFile::exists(bench.path("clave001.txt")));
    QCOMPARE(bench.get<QLineEdit>("TENumClaves")->text(), QStringLiteral("1"));
    QCOMPARE(bench.get<QLineEdit>("TETamClave")->text(), QStringLiteral("1024"));
    QCOMPARE(bench.get<QLineEdit>("TEPath")->text(), path);
    QCOMPARE(stateOf(bench), Idle);
}

void GenerationTest::confirmationForAnotherName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Reply>("reply");

    QTest::newRow("OpenSSL, OK") << "OpenSSL" << Reply::Ok;
    QTest::newRow("OpenSSL, Cancel") << "OpenSSL" << Reply::Cancel;
    QTest::newRow("OpenSSL, Escape") << "OpenSSL" << Reply::Escape;
    QTest::newRow("openssl3, OK") << "openssl3" << Reply::Ok;
    QTest::newRow("openssl3, Cancel") << "openssl3" << Reply::Cancel;
}

void GenerationTest::confirmationForAnotherName()
{
    QFETCH(QString, name);
    QFETCH(Reply, reply);

    Workbench bench;
    FakeSettings fake;
    fake.set("FAKE_OPENSSL_LOG", QFile::encodeName(bench.path("log")));
    bench.get<QLineEdit>("TEPath")->setText(guitest::installFakeOpenssl(bench.dir(), name));
    ModalAnswers answers;
    QString atConfirmation;
    const auto look = [&] { atConfirmation = stateOf(bench); };
    if (reply == Reply::Escape)
        answers.then([look](QWidget *modal) {
            look();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    else
        answers.then(pressAfter(reply == Reply::Ok ? QMessageBox::Ok : QMessageBox::Cancel, look));
    if (reply == Reply::Ok)
        answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    const QString confirmation = QString::fromUtf8(
        "El fichero que tratas de ejecutar no es el esperado. No se va a ejecutar el fichero "
        "\"openssl\". Esta acción podría desestabilizar el sistema");
    QStringList texts{confirmation};
    QStringList log;
    if (reply == Reply::Ok) {
        texts << QString::fromUtf8("1 claves RSA generadas con éxito!");
        log = calls({Version, genrsa("clave001.txt", "1024", true)});
    }
    QCOMPARE(answers.texts(), texts);
    const guitest::SeenBox &box = answers.seen().front();
    QCOMPARE(box.title, QStringLiteral("Advertencia de fichero a ejecutar"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.defaultButton, QMessageBox::Ok);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(atConfirmation, Idle);
    QCOMPARE(logLines(bench.path("log")), log);
    QCOMPARE(stateOf(bench), Idle);
}

void GenerationTest::failuresGoToTheDefaultHandler_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("shownSize");
    QTest::addColumn<QString>("text");

    auto row = [](const char *name, const QString &count, const QString &size,
                  const QString &shownSize, const char *text) {
        QTest::newRow(name) << count << size << shownSize << QString::fromUtf8(text);
    };
    row("letter after the digits", "12a", "0", "0", "'12a' no es un valor entero válido.");
    row("leading blank", " 1", "", "", "' 1' no es un valor entero válido.");
    row("sign alone", "+", "0", "0", "'+' no es un valor entero válido.");
    row("negative count", "-5", "0", "1024",
        "El valor máximo -5 de la barra de progreso es menor que su mínimo 0.");
    row("minus one", "-1", "", "1024",
        "El valor máximo -1 de la barra de progreso es menor que su mínimo 0.");
}

void GenerationTest::failuresGoToTheDefaultHandler()
{
    QFETCH(QString, count);
    QFETCH(QString, size);
    QFETCH(QString, shownSize);
    QFETCH(QString, text);

    Workbench bench;
    FakeSettings fake;
    fake.set("FAKE_OPENSSL_LOG", QFile::encodeName(bench.path("log")));
    bench.get<QLineEdit>("TEPath")->setText(guitest::installFakeOpenssl(bench.dir()));
    bench.get<QLineEdit>("TENumClaves")->setText(count);
    bench.get<QLineEdit>("TETamClave")->setText(size);
    ModalAnswers answers;
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(), QStringList{text});
    const guitest::SeenBox &box = answers.seen().front();
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(bench.get<QLineEdit>("TENumClaves")->text(), count);
    QCOMPARE(bench.get<QLineEdit>("TETamClave")->text(), shownSize);
    QVERIFY(!QFile::exists(bench.path("log")));
    QCOMPARE(stateOf(bench), Idle);
}

void GenerationTest::explorarPicksAndCancels()
{
    Workbench bench;
    auto *path = bench.get<QLineEdit>("TEPath");
    auto *explorar = bench.get<QPushButton>("BtExplorar");

    QString title;
    QString folder;
    QStringList filters;
    ModalAnswers answers;
    answers.then([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    guitest::click(explorar);
    QCOMPARE(title, QStringLiteral("Abrir OpenSSL"));
    QCOMPARE(folder, QStringLiteral("/usr/bin"));
    QCOMPARE(filters, (QStringList{"openssl (openssl)", "Todos (*)"}));
    // Before any pick a cancel leaves no path at all.
    QCOMPARE(path->text(), QString());

    // Longer than the 200 characters that typing allows.
    const QString folders =
        QString(110, QLatin1Char('d')) + QLatin1Char('/') + QString(110, QLatin1Char('e'));
    QVERIFY(QDir(bench.dir()).mkpath(folders));
    const QString picked = guitest::installFakeOpenssl(bench.path(folders));
    QVERIFY(picked.size() > 200);
    answers.thenPickFiles({picked});
    guitest::click(explorar);
    QCOMPARE(path->text(), picked);

    answers.thenCancelDialog();
    guitest::click(explorar);
    QCOMPARE(path->text(), picked);
    QCOMPARE(answers.unexpected(), 0);

    // The picked program is the one that runs.
    FakeSettings fake;
    fake.set("FAKE_OPENSSL_LOG", QFile::encodeName(bench.path("log")));
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));
    QCOMPARE(answers.texts(), QStringList{QString::fromUtf8("1 claves RSA generadas con éxito!")});
    QCOMPARE(logLines(bench.path("log")), calls({Version, genrsa("clave001.txt", "1024", true)}));
    QCOMPARE(answers.unexpected(), 0);
}

VINTRELO_GUI_TEST_MAIN(GenerationTest)
#include "generation_test.moc"
