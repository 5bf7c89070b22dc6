#include "tests/gui/support.h"

#include "platform/components.h"
#include "platform/files.h"
#include "platform/line_edit.h"
#include "platform/scroll_box.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <optional>

using guitest::Workbench;

namespace {

const QString BeginLine = QStringLiteral("-----BEGIN RSA PRIVATE KEY-----");

QString refusal(const QString &name)
{
    return QStringLiteral("El fichero: \"") + name +
           QString::fromUtf8("\", no es un fichero válido y no será procesado.");
}

// Runs the real openssl to completion; output receives what it prints.
void runOpenssl(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(OPENSSL_PROGRAM), arguments);
    QVERIFY2(process.waitForFinished(-1), qPrintable(arguments.join(' ')));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(arguments.join(' ') + ": " + process.readAllStandardError()));
    if (output)
        *output = process.readAllStandardOutput();
}

// prime1 and prime2 of a traditional key as asn1parse prints them from the key's own structure
// (version, n, e, d, p, q, ...), in lower case as the dump writes them. This checks the window
// against numbers that never went through a text dump.
QStringList asn1Primes(const QString &keyPath)
{
    QByteArray output;
    runOpenssl({QStringLiteral("asn1parse"), QStringLiteral("-in"), keyPath}, &output);
    QStringList integers;
    for (const QByteArray &line : output.split('\n'))
        if (line.contains("prim: INTEGER"))
            integers
                << QString::fromLatin1(line.mid(line.lastIndexOf(':') + 1)).trimmed().toLower();
    if (integers.size() < 6)
        return {};
    return {integers[4], integers[5]};
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// Records every value the progress bar takes, and those after the first (set before the bar shows)
// at which the window was not locked. The bar starts without a value, so that the run setting its
// start value shows as a change whatever the bar held before.
class RunWatch
{
public:
    explicit RunWatch(Workbench &bench)
    {
        TRSA *rsa = &bench.rsa();
        QProgressBar *bar = bench.get<QProgressBar>("PBProgreso");
        QWidget *selector = bench.get<QWidget>("RBGenerador");
        QWidget *pick = bench.get<QWidget>("BtSelecArchivos");
        QWidget *run = bench.get<QWidget>("BtProcesar");
        bar->reset();
        m_connection = QObject::connect(
            bar, &QProgressBar::valueChanged, [this, rsa, bar, selector, pick, run](int value) {
                const bool first = m_values.isEmpty();
                m_values << value;
                if (first)
                    return;
                if (!bar->isVisible() || selector->isEnabled() || pick->isEnabled() ||
                    run->isEnabled() || rsa->cursor().shape() != Qt::WaitCursor)
                    m_unlockedAt << value;
            });
    }
    ~RunWatch() { QObject::disconnect(m_connection); }
    RunWatch(const RunWatch &) = delete;
    RunWatch &operator=(const RunWatch &) = delete;

    const QList<int> &values() const { return m_values; }
    const QList<int> &unlockedAt() const { return m_unlockedAt; }

private:
    QMetaObject::Connection m_connection;
    QList<int> m_values;
    QList<int> m_unlockedAt;
};

QList<int> range(int first, int last)
{
    QList<int> values;
    for (int value = first; value <= last; ++value)
        values << value;
    return values;
}

QString numbered(const char *prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

// One row the results box should show: its caption number and its primes.
struct ExpectedRow
{
    int row;
    QString p;
    QString q;
};

// The rows of the box are exactly these, named with consecutive numbers from 1.
void verifyRows(Workbench &bench, const QList<ExpectedRow> &rows)
{
    auto *box = bench.get<platform::ScrollBox>("SBClavespq");
    QWidget *content = box->content();
    for (int k = 1; k <= rows.size(); ++k) {
        const ExpectedRow &expected = rows[k - 1];
        const int top = 25 * expected.row + 5;
        auto *label = qobject_cast<QLabel *>(platform::findComponent(box, numbered("LbPrimo", k)));
        QVERIFY2(label, qPrintable(numbered("LbPrimo", k)));
        QCOMPARE(label->parentWidget(), content);
        QCOMPARE(label->text(), QString::number(expected.row) + QLatin1Char(':'));
        QCOMPARE(label->geometry(), QRect(5, top, 48, 20));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(label->isVisible());

        const struct
        {
            int number;
            int left;
            QString text;
        } edits[] = {{2 * k - 1, 55, expected.p}, {2 * k, 400, expected.q}};
        for (const auto &cell : edits) {
            auto *edit = qobject_cast<QLineEdit *>(
                platform::findComponent(box, numbered("TEPrimo", cell.number)));
            QVERIFY2(edit, qPrintable(numbered("TEPrimo", cell.number)));
            QCOMPARE(edit->parentWidget(), content);
            QCOMPARE(edit->geometry(), QRect(cell.left, top, 335, 20));
            QCOMPARE(edit->text(), cell.text);
            // Shown from its first digit, not scrolled to its last.
            QCOMPARE(edit->cursorPosition(), 0);
            QVERIFY(edit->isVisible());
        }
    }
    const int count = int(rows.size());
    QVERIFY(!platform::findComponent(box, numbered("LbPrimo", count + 1)));
    QVERIFY(!platform::findComponent(box, numbered("TEPrimo", 2 * count + 1)));
    QCOMPARE(content->findChildren<QLineEdit *>().size(), 2 * count);
}

// After a run, or when none started: the bar hidden, the normal cursor, processor mode in force.
void verifyIdle(Workbench &bench)
{
    QVERIFY(bench.get<QProgressBar>("PBProgreso")->isHidden());
    QCOMPARE(bench.rsa().cursor().shape(), Qt::ArrowCursor);
    for (const char *name : {"GBSeleccion", "RBGenerador", "RBProcesador", "TEPath", "BtExplorar",
                             "GBProcesador", "BtSelecArchivos", "SBClavespq"})
        QVERIFY2(bench.get<QWidget>(name)->isEnabled(), name);
    QVERIFY(bench.get<QWidget>("BtProcesar")->isEnabled());
    QVERIFY(!bench.get<QWidget>("GBGenerador")->isEnabled());
}

QLineEdit *primeEdit(Workbench &bench, int number)
{
    return qobject_cast<QLineEdit *>(
        platform::findComponent(bench.get<QWidget>("SBClavespq"), numbered("TEPrimo", number)));
}

bool highlighted(const QLineEdit *edit)
{
    return edit->palette().color(QPalette::Base) ==
           QApplication::palette().color(QPalette::Highlight);
}

// Types the names into the file dialog and presses Enter, as the user would. The dialog is made
// the active window first: until it is, its name edit has no focus, and the dialog then rewrites
// the edit from its list at each key, which loses the quote that opens several names.
} // namespace

class ProcessingTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }
    void initTestCase();

    void pickDialogOpensInStartDirectoryAndCancelEmpties();
    void firstLineDecides_data();
    void firstLineDecides();
    void secondOfThreeRefused();
    void fileVanishingDuringPickEndsIt();

    void threeKeysGiveThreeRows();
    void primesShownWhole_data();
    void primesShownWhole();
    void keyRefusedByOpensslSkipsItsRow_data();
    void keyRefusedByOpensslSkipsItsRow();
    void dumpDecidesWhatIsShown();
    void opensslThatCannotStartEndsRun();
    void pickedKeyWinsOverNamesakeInStartDirectory_data();
    void pickedKeyWinsOverNamesakeInStartDirectory();

    void clicksOnPrimes_data();
    void clicksOnPrimes();
    void pressesThatAreNoClicks_data();
    void pressesThatAreNoClicks();
    void ninthRowReachableByScrolling();
    void resultsBoxFitsTheLatestRun();
    void rowsComeInReachDuringTheRun();
    void secondRunNumbersFromOne();
    void badPathStopsBeforeRun_data();
    void badPathStopsBeforeRun();
    void nothingAcceptedRunsNothing_data();
    void nothingAcceptedRunsNothing();

private:
    QString key(const QString &name) const { return m_keys.filePath(name + ".pem"); }
    void enterProcessor(Workbench &bench);
    // Copies keys of the store into the start directory as clave001.txt, clave002.txt, ...
    QStringList placeKeys(Workbench &bench, const QStringList &names);
    // Picks the files in the dialog; boxes answer what the pick then shows, in order.
    void pick(Workbench &bench, guitest::ModalAnswers &answers, const QStringList &names,
              const QList<guitest::ModalAnswers::Answer> &boxes = {});
    QList<ExpectedRow> rowsOf(const QList<QPair<int, QString>> &rowKeys);
    // Processes one key in processor mode; its row's P and Q edits.
    std::pair<QLineEdit *, QLineEdit *> processOneKey(Workbench &bench,
                                                      guitest::ModalAnswers &answers);

    QTemporaryDir m_keys;
    QHash<QString, QStringList> m_primes;
};

void ProcessingTest::initTestCase()
{
    testwarnings::failOnWarnings();
    QVERIFY(m_keys.isValid());
    const QList<QPair<QString, QString>> keys = {
        {"a512", "512"},   {"b512", "512"},   {"c512", "512"},
        {"k1000", "1000"}, {"k1024", "1024"}, {"k2048", "2048"},
    };
    for (const auto &[name, bits] : keys) {
        runOpenssl({"genrsa", "-traditional", "-out", key(name), bits});
        m_primes[name] = asn1Primes(key(name));
        QCOMPARE(m_primes[name].size(), 2);
    }
    runOpenssl({"genrsa", "-traditional", "-aes128", "-passout", "pass:x", "-out", key("encrypted"),
                "512"});
    runOpenssl({"genrsa", "-out", key("pkcs8"), "512"});

    // The fake's whole dumps are those of its own key, whose primes come from that key here too.
    QCOMPARE(QProcess::execute(guitest::installFakeOpenssl(m_keys.path(), "fake_openssl"),
                               {"genrsa", "-out", key("fake"), "512"}),
             0);
    m_primes["fake"] = asn1Primes(key("fake"));
    QCOMPARE(m_primes["fake"].size(), 2);
}

void ProcessingTest::enterProcessor(Workbench &bench)
{
    guitest::click(bench.get<QRadioButton>("RBProcesador"));
    QVERIFY(bench.get<QWidget>("BtSelecArchivos")->isEnabled());
}

QStringList ProcessingTest::placeKeys(Workbench &bench, const QStringList &names)
{
    QStringList files;
    for (int i = 0; i < names.size(); ++i) {
        const QString file = QStringLiteral("clave%1.txt").arg(i + 1, 3, 10, QLatin1Char('0'));
        QFile::copy(key(names[i]), bench.path(file));
        files << file;
    }
    return files;
}

void ProcessingTest::pick(Workbench &bench, guitest::ModalAnswers &answers,
                          const QStringList &names,
                          const QList<guitest::ModalAnswers::Answer> &boxes)
{
    answers.thenPickFiles(names);
    for (const guitest::ModalAnswers::Answer &box : boxes)
        answers.then(box);
    guitest::click(bench.get<QPushButton>("BtSelecArchivos"));
}

QList<ExpectedRow> ProcessingTest::rowsOf(const QList<QPair<int, QString>> &rowKeys)
{
    QList<ExpectedRow> rows;
    for (const auto &[row, name] : rowKeys)
        rows.append({row, m_primes[name][0], m_primes[name][1]});
    return rows;
}

std::pair<QLineEdit *, QLineEdit *> ProcessingTest::processOneKey(Workbench &bench,
                                                                  guitest::ModalAnswers &answers)
{
    enterProcessor(bench);
    pick(bench, answers, placeKeys(bench, {"a512"}));
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    return {primeEdit(bench, 1), primeEdit(bench, 2)};
}

void ProcessingTest::pickDialogOpensInStartDirectoryAndCancelEmpties()
{
    Workbench bench;
    enterProcessor(bench);
    const QStringList files = placeKeys(bench, {"a512"});

    // The dialog opens where the program started, wherever the process is now.
    QTemporaryDir elsewhere;
    platform::setCurrentDirectory(elsewhere.path());

    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    QCOMPARE(bench.rsa().ArchivosClave, QStringList{bench.path(files[0])});

    QString title;
    QString directory;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    answers.then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "expected a file dialog");
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        mode = dialog->fileMode();
        const auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (int i = 0; i < types->count(); ++i)
            filters << types->itemText(i);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    guitest::click(bench.get<QPushButton>("BtSelecArchivos"));

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(title, QStringLiteral("Seleccionar archivos a procesar"));
    QCOMPARE(directory, bench.dir());
    QCOMPARE(mode, QFileDialog::ExistingFiles);
    QCOMPARE(filters, (QStringList{".txt", "Todos"}));
    QVERIFY(answers.seen().isEmpty());

    QVERIFY(bench.rsa().ArchivosClave.isEmpty());
    QCOMPARE(bench.get<QPlainTextEdit>("MSelecArchivos")->toPlainText(), QString());
    QVERIFY(!bench.get<QWidget>("BtProcesar")->isEnabled());
}

void ProcessingTest::firstLineDecides_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("accepted");

    const QByteArray begin = BeginLine.toLatin1();
    const QByteArray body = "MIIBOgIBAAJBAMm0\n-----END RSA PRIVATE KEY-----\n";
    QTest::newRow("LF") << begin + "\n" + body << true;
    QTest::newRow("CR LF") << begin + "\r\nMIIBOgIBAAJBAMm0\r\n" << true;
    QTest::newRow("no line end") << begin << true;
    QTest::newRow("encrypted traditional key") << guitest::readAll(key("encrypted")) << true;
    QTest::newRow("leading blank") << " " + begin + "\n" + body << false;
    QTest::newRow("trailing blank") << begin + " \n" + body << false;
    QTest::newRow("lower case") << begin.toLower() + "\n" + body << false;
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + begin + "\n" + body << false;
    QTest::newRow("blank line first") << "\n" + begin + "\n" + body << false;
    QTest::newRow("PKCS#8 key") << guitest::readAll(key("pkcs8")) << false;
    QTest::newRow("public key") << QByteArray("-----BEGIN PUBLIC KEY-----\nMFwwDQYJ\n") << false;
    QTest::newRow("RSA public key")
        << QByteArray("-----BEGIN RSA PUBLIC KEY-----\nMEgCQQ\n") << false;
    QTest::newRow("certificate") << QByteArray("-----BEGIN CERTIFICATE-----\nMIIB\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
}

void ProcessingTest::firstLineDecides()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);

    Workbench bench;
    enterProcessor(bench);
    const QString path = bench.path("clave.txt");
    writeFile(path, content);

    guitest::ModalAnswers answers;
    pick(bench, answers, {"clave.txt"},
         accepted ? QList<guitest::ModalAnswers::Answer>()
                  : QList{guitest::ModalAnswers::press(QMessageBox::Ok)});

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(answers.texts(), accepted ? QStringList() : QStringList{refusal("clave.txt")});
    if (!accepted) {
        QCOMPARE(answers.seen()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(answers.seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(bench.rsa().ArchivosClave, accepted ? QStringList{path} : QStringList());
    QCOMPARE(bench.get<QPlainTextEdit>("MSelecArchivos")->toPlainText(), path);
    QCOMPARE(bench.get<QWidget>("BtProcesar")->isEnabled(), accepted);
}

void ProcessingTest::secondOfThreeRefused()
{
    Workbench bench;
    enterProcessor(bench);
    const QStringList files = placeKeys(bench, {"a512", "pkcs8", "c512"});
    auto *memo = bench.get<QPlainTextEdit>("MSelecArchivos");

    guitest::ModalAnswers answers;
    QString memoWhileShown;
    pick(bench, answers, files, {[&](QWidget *modal) {
             memoWhileShown = memo->toPlainText();
             guitest::ModalAnswers::press(QMessageBox::Ok)(modal);
         }});

    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(answers.texts(), QStringList{refusal("clave002.txt")});
    QCOMPARE(memoWhileShown, bench.path(files[0]));
    QCOMPARE(memo->toPlainText().split('\n'),
             (QStringList{bench.path(files[0]), bench.path(files[1]), bench.path(files[2])}));
    QCOMPARE(bench.rsa().ArchivosClave, (QStringList{bench.path(files[0]), bench.path(files[2])}));
    QVERIFY(bench.get<QWidget>("BtProcesar")->isEnabled());
}

void ProcessingTest::fileVanishingDuringPickEndsIt()
{
    Workbench bench;
    enterProcessor(bench);
    const QStringList files = placeKeys(bench, {"a512", "pkcs8", "c512", "b512"});

    // The dialog only returns files that exist: the third one goes while the refusal of the
    // second is on screen.
    guitest::ModalAnswers answers;
    pick(bench, answers, files,
         {[&](QWidget *modal) {
              QFile::remove(bench.path(files[2]));
              guitest::ModalAnswers::press(QMessageBox::Ok)(modal);
          },
          guitest::ModalAnswers::press(QMessageBox::Ok)});

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(answers.texts(), (QStringList{refusal("clave002.txt"), "File not found."}));
    QCOMPARE(answers.seen()[1].icon, QMessageBox::Critical);
    QCOMPARE(bench.rsa().ArchivosClave, QStringList{bench.path(files[0])});
    QCOMPARE(bench.get<QPlainTextEdit>("MSelecArchivos")->toPlainText().split('\n'),
             (QStringList{bench.path(files[0]), bench.path(files[1])}));

    // The failure ended the handler, not the window: the next pick works as ever.
    pick(bench, answers, {files[3]});
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(bench.rsa().ArchivosClave, QStringList{bench.path(files[3])});
    QVERIFY(bench.get<QWidget>("BtProcesar")->isEnabled());
}

void ProcessingTest::threeKeysGiveThreeRows()
{
    Workbench bench;
    enterProcessor(bench);
    const QStringList files = placeKeys(bench, {"a512", "b512", "c512"});
    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    QCOMPARE(bench.rsa().ArchivosClave.size(), 3);

    RunWatch watch(bench);
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.seen().isEmpty());
    QCOMPARE(watch.values(), range(0, 18));
    QVERIFY(watch.unlockedAt().isEmpty());
    QCOMPARE(bench.get<QProgressBar>("PBProgreso")->minimum(), 0);
    QCOMPARE(bench.get<QProgressBar>("PBProgreso")->maximum(), 18);
    verifyRows(bench, rowsOf({{1, "a512"}, {2, "b512"}, {3, "c512"}}));
    verifyIdle(bench);
    for (const QString &file : files)
        QVERIFY2(QFile::exists(bench.path("RSA" + file)), qPrintable(file));
}

void ProcessingTest::primesShownWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("digits");
    QTest::newRow("1024 bits") << "k1024" << 128;
    // 500-bit primes: 63 bytes whose first starts with a 0 digit and is no sign byte.
    QTest::newRow("1000 bits") << "k1000" << 126;
    QTest::newRow("2048 bits") << "k2048" << 256;
}

void ProcessingTest::primesShownWhole()
{
    QFETCH(QString, name);
    QFETCH(int, digits);

    Workbench bench;
    enterProcessor(bench);
    const QStringList files = placeKeys(bench, {name});
    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    QVERIFY(answers.seen().isEmpty());

    verifyRows(bench, rowsOf({{1, name}}));
    for (int number : {1, 2}) {
        const QString shown = primeEdit(bench, number)->text();
        QCOMPARE(shown.size(), digits);
        QByteArray verdict;
        runOpenssl({"prime", "-hex", shown}, &verdict);
        QVERIFY2(verdict.trimmed().endsWith(") is prime"), verdict.constData());
    }
}

void ProcessingTest::keyRefusedByOpensslSkipsItsRow_data()
{
    // content: what the second key file holds, or null for a good key. write: null for the real
    // openssl, else what the fake, exiting with 0 as openssl does on a full disk, leaves in the
    // second dump (its other dumps are whole).
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("write");
    const QByteArray begin = BeginLine.toLatin1() + "\n";
    QTest::newRow("garbage after the first line")
        << begin + "esto no es una clave\n-----END RSA PRIVATE KEY-----\n"
        << QByteArray();
    QTest::newRow("first line only") << begin << QByteArray();
    // openssl would ask for the pass phrase; without a terminal and with no input it gives up.
    QTest::newRow("encrypted key") << guitest::readAll(key("encrypted")) << QByteArray();
    QTest::newRow("empty dump") << QByteArray() << QByteArray("empty");
    QTest::newRow("dump cut in the middle of prime2") << QByteArray() << QByteArray("cut");
    QTest::newRow("dump without its END line") << QByteArray() << QByteArray("noend");
}

void ProcessingTest::keyRefusedByOpensslSkipsItsRow()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, write);

    Workbench bench;
    enterProcessor(bench);
    const QStringList files = placeKeys(bench, {"a512", "b512", "c512"});
    if (!content.isNull())
        writeFile(bench.path(files[1]), content);
    QTemporaryDir tools;
    std::optional<guitest::ScopedEnv> writes;
    if (!write.isNull()) {
        writes.emplace("FAKE_OPENSSL_WRITE", "RSA" + files[1].toLatin1() + "=" + write);
        bench.get<platform::LineEdit>("TEPath")->setProgramText(
            guitest::installFakeOpenssl(tools.path()));
    }
    // A dump left from an earlier run must not pass for this one's.
    QVERIFY(QFile::copy(FIXTURES_DIR "/rsa1024_dump.txt", bench.path("RSA" + files[1])));
    const QStringList stale =
        QString::fromLatin1(guitest::readAll(FIXTURES_DIR "/rsa1024_primes.txt"))
            .toLower()
            .split('\n');

    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    QCOMPARE(bench.rsa().ArchivosClave.size(), 3);

    RunWatch watch(bench);
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(answers.texts(), QStringList{refusal("clave002.txt")});
    QCOMPARE(watch.values(), range(0, 6) + range(12, 18));
    QVERIFY(watch.unlockedAt().isEmpty());
    if (write.isNull())
        verifyRows(bench, rowsOf({{1, "a512"}, {3, "c512"}}));
    else
        verifyRows(bench, rowsOf({{1, "fake"}, {3, "fake"}}));
    for (int number = 1; number <= 4; ++number)
        QVERIFY(!stale.contains(primeEdit(bench, number)->text()));
    verifyIdle(bench);
    // What openssl left stays where it is.
    QVERIFY(QFile::exists(bench.path("RSA" + files[1])));
}

void ProcessingTest::dumpDecidesWhatIsShown()
{
    // Told to write none, the fake leaves what lies in the start directory under the dump's name,
    // as if openssl had just written it there.
    Workbench bench;
    enterProcessor(bench);
    QTemporaryDir tools;
    bench.get<platform::LineEdit>("TEPath")->setProgramText(
        guitest::installFakeOpenssl(tools.path()));
    const QString log = tools.filePath("log");
    const guitest::ScopedEnv logging("FAKE_OPENSSL_LOG", QFile::encodeName(log));

    const QByteArray end = "-----END PRIVATE KEY-----\n";
    const QList<QByteArray> dumps = {
        guitest::readAll(FIXTURES_DIR "/rsa1024_dump.txt"),
        "Private-Key: (512 bit, 2 primes)\nmodulus:\n    00:c5:1a\npublicExponent: 65537\n" + end,
        QByteArray(),
        "prime1:\n    00:e1:02:03:\n    04:05\nexponent1:\n    01\n" + end,
        "prime2:\n    00:e1:02:03\n" + end,
        "prime1:\n    00:e1:02:03:\n    04:05\nprime2:\n    00:0a:0b\n" + end,
    };
    QStringList files;
    QByteArray writes;
    for (int i = 1; i <= dumps.size(); ++i) {
        files << QStringLiteral("clave00%1.txt").arg(i);
        writeFile(bench.path(files.back()), BeginLine.toLatin1() + "\n");
        if (!dumps[i - 1].isNull())
            writeFile(bench.path("RSA" + files.back()), dumps[i - 1]);
        writes += "RSA" + files.back().toLatin1() + "=none ";
    }
    const guitest::ScopedEnv leaving("FAKE_OPENSSL_WRITE", writes);
    const QStringList fixture =
        QString::fromLatin1(guitest::readAll(FIXTURES_DIR "/rsa1024_primes.txt"))
            .toLower()
            .split('\n');

    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    RunWatch watch(bench);
    for (int i = 0; i < 4; ++i)
        answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.unexpected(), 0);
    // No primes, no dump at all, no prime2, no prime1: each is refused and gets no row.
    QCOMPARE(answers.texts(), (QStringList{refusal("clave002.txt"), refusal("clave003.txt"),
                                           refusal("clave004.txt"), refusal("clave005.txt")}));
    QCOMPARE(watch.values(), range(0, 6) + (QList<int>{12, 18, 24, 30}) + range(31, 36));
    verifyRows(bench, {{1, fixture[0], fixture[1]}, {6, "e102030405", "0a0b"}});
    verifyIdle(bench);

    QStringList expected;
    for (const QString &file : files)
        expected << "rsa"
                 << "-in" << bench.path(file) << "-text"
                 << "-out"
                 << "RSA" + file << "--";
    QCOMPARE(QString::fromLocal8Bit(guitest::readAll(log)).split('\n', Qt::SkipEmptyParts),
             expected);
}

void ProcessingTest::opensslThatCannotStartEndsRun()
{
    Workbench bench;
    enterProcessor(bench);
    QTemporaryDir tools;
    const QString program = tools.filePath("openssl");
    writeFile(program, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner);
    bench.get<platform::LineEdit>("TEPath")->setProgramText(program);

    guitest::ModalAnswers answers;
    pick(bench, answers, placeKeys(bench, {"a512", "b512"}));
    RunWatch watch(bench);
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.seen().isEmpty());
    QCOMPARE(watch.values(), QList<int>{0});
    verifyRows(bench, {});
    verifyIdle(bench);
}

void ProcessingTest::pickedKeyWinsOverNamesakeInStartDirectory_data()
{
    QTest::addColumn<QByteArray>("startName"); // empty: the bench's own directory
    QTest::newRow("start directory") << QByteArray();
    // The dump is read where openssl wrote it, under the very bytes of the directory's name.
    QTest::newRow("start directory not named in UTF-8") << QByteArray("claves\xe9");
}

void ProcessingTest::pickedKeyWinsOverNamesakeInStartDirectory()
{
    QFETCH(QByteArray, startName);

    QTemporaryDir elsewhere;
    Workbench bench(startName);
    if (QTest::currentTestFailed())
        return;
    enterProcessor(bench);
    const QString picked = elsewhere.filePath("clave001.txt");
    QVERIFY(QFile::copy(key("a512"), picked));
    // Relative names stand for the start directory, where the process stands now and after the
    // run: its own name may not be UTF-8.
    QVERIFY(QFile::copy(key("b512"), QStringLiteral("clave001.txt")));

    guitest::ModalAnswers answers;
    pick(bench, answers, {picked});
    QCOMPARE(bench.rsa().ArchivosClave, QStringList{picked});

    // The run goes back to the start directory, wherever the process has been since; a name that
    // is not UTF-8 cannot be gone back to by its text, so the process stays there for that row.
    if (startName.isEmpty())
        platform::setCurrentDirectory(elsewhere.path());
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.seen().isEmpty());
    verifyRows(bench, rowsOf({{1, "a512"}}));
    QCOMPARE(platform::currentDirectoryName(), bench.startDirectoryName());
    QVERIFY(QFile::exists(QStringLiteral("RSAclave001.txt")));
    QVERIFY(!QFile::exists(elsewhere.filePath("RSAclave001.txt")));
}

void ProcessingTest::clicksOnPrimes_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<bool>("pLit");
    QTest::addColumn<bool>("qLit");
    // One letter per click: the edit clicked, and whether that click copies ('y') or not ('n').
    QTest::newRow("P once") << "P"
                            << "y" << true << false;
    QTest::newRow("P twice") << "PP"
                             << "yn" << false << false;
    QTest::newRow("P three times") << "PPP"
                                   << "yny" << true << false;
    QTest::newRow("P then Q") << "PQ"
                              << "yy" << true << true;
    QTest::newRow("P, Q, P") << "PQP"
                             << "yyn" << false << true;
}

void ProcessingTest::clicksOnPrimes()
{
    QFETCH(QString, clicks);
    QFETCH(QString, copies);
    QFETCH(bool, pLit);
    QFETCH(bool, qLit);

    Workbench bench;
    guitest::ModalAnswers answers;
    const auto [p, q] = processOneKey(bench, answers);
    QVERIFY(p && q);
    QVERIFY(!highlighted(p) && !highlighted(q));

    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString untouched = QStringLiteral("otro texto");
    for (int i = 0; i < clicks.size(); ++i) {
        QLineEdit *edit = clicks[i] == 'P' ? p : q;
        clipboard->setText(untouched);
        guitest::click(edit);
        if (copies[i] == 'y') {
            QCOMPARE(clipboard->text(), edit->text());
            QCOMPARE(edit->selectedText(), edit->text());
            QVERIFY(highlighted(edit));
        } else {
            QCOMPARE(clipboard->text(), untouched);
            QCOMPARE(edit->palette().color(QPalette::Base),
                     QApplication::palette().color(QPalette::Base));
        }
    }
    QCOMPARE(highlighted(p), pLit);
    QCOMPARE(highlighted(q), qLit);
    QCOMPARE(p->text(), m_primes["a512"][0]);
    QCOMPARE(q->text(), m_primes["a512"][1]);
    QVERIFY(answers.seen().isEmpty());
}

void ProcessingTest::pressesThatAreNoClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releasedAt");

    // Where the button goes up, from the middle of the edit that it went down on.
    QTest::newRow("left, released beyond the right edge") << Qt::LeftButton << QPoint(200, 0);
    QTest::newRow("left, released below") << Qt::LeftButton << QPoint(0, 30);
    QTest::newRow("right, released over the edit") << Qt::RightButton << QPoint(0, 0);
}

void ProcessingTest::pressesThatAreNoClicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releasedAt);

    Workbench bench;
    guitest::ModalAnswers answers;
    QLineEdit *p = processOneKey(bench, answers).first;
    QVERIFY(p);

    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString untouched = QStringLiteral("otro texto");
    clipboard->setText(untouched);
    const QPoint middle = p->rect().center();
    QTest::mousePress(p, button, Qt::NoModifier, middle);
    QTest::mouseRelease(p, button, Qt::NoModifier, middle + releasedAt);
    QCOMPARE(clipboard->text(), untouched);
    QVERIFY(!highlighted(p));
    QVERIFY(p->selectedText() != p->text());

    // The edit still takes the next real click.
    guitest::click(p);
    QCOMPARE(clipboard->text(), p->text());
    QVERIFY(highlighted(p));
    QVERIFY(answers.seen().isEmpty());
}

void ProcessingTest::ninthRowReachableByScrolling()
{
    Workbench bench;
    enterProcessor(bench);
    const QStringList names = {"a512", "b512", "c512", "a512", "b512",
                               "c512", "a512", "b512", "c512"};
    guitest::ModalAnswers answers;
    pick(bench, answers, placeKeys(bench, names));
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    QVERIFY(answers.seen().isEmpty());

    auto *box = bench.get<platform::ScrollBox>("SBClavespq");
    QWidget *viewport = box->viewport();
    QLineEdit *eighth = primeEdit(bench, 15);
    QLineEdit *ninth = primeEdit(bench, 17);
    QVERIFY(eighth && ninth);
    QCOMPARE(ninth->text(), m_primes["c512"][0]);

    // The scrolled area comes to fit the rows exactly, the ninth reaching past the visible part.
    QTRY_COMPARE(box->content()->height(), ninth->geometry().bottom() + 1);
    QScrollBar *bar = box->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    auto inView = [viewport](QWidget *widget) {
        return viewport->rect().contains(
            QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()));
    };
    QVERIFY(!inView(eighth));
    QVERIFY(!inView(ninth));

    box->ensureWidgetVisible(ninth);
    QVERIFY(bar->value() > 0);
    QVERIFY(inView(ninth));

    // A click at that place of the window lands on the ninth row's P.
    const QPoint centre = ninth->mapTo(&bench.rsa(), ninth->rect().center());
    QCOMPARE(bench.rsa().childAt(centre), ninth);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(bench.rsa().windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), ninth->text());
    QVERIFY(highlighted(ninth));
}

void ProcessingTest::resultsBoxFitsTheLatestRun()
{
    Workbench bench;
    enterProcessor(bench);
    const QStringList files =
        placeKeys(bench, {"a512", "b512", "c512", "a512", "b512", "c512", "a512", "b512", "c512"});
    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    auto *box = bench.get<platform::ScrollBox>("SBClavespq");
    QScrollBar *bar = box->verticalScrollBar();
    // The box follows the rows a little later: it is waited for until it holds all nine.
    const auto fitsNineRows = [&bench, box] {
        return box->content()->height() == primeEdit(bench, 18)->geometry().bottom() + 1;
    };
    QTRY_VERIFY(fitsNineRows());
    QVERIFY(bar->maximum() > 0);

    // One row now: the rows of the run before leave no room to scroll behind them.
    pick(bench, answers, {files[0]});
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    QVERIFY(answers.seen().isEmpty());
    QTRY_COMPARE(box->content()->height(), primeEdit(bench, 1)->geometry().bottom() + 1);
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(!bar->isVisible());

    // Rows cleared by generator mode, with none placed after them, take their room along.
    pick(bench, answers, files);
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    QTRY_VERIFY(fitsNineRows());
    guitest::click(bench.get<QRadioButton>("RBGenerador"));
    QTRY_COMPARE(box->content()->height(),
                 bench.get<QWidget>("LbPrimosP")->geometry().bottom() + 1);
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(answers.seen().isEmpty());
}

void ProcessingTest::rowsComeInReachDuringTheRun()
{
    Workbench bench;
    enterProcessor(bench);
    bench.get<platform::LineEdit>("TEPath")->setProgramText(
        guitest::installFakeOpenssl(bench.dir()));
    guitest::ModalAnswers answers;
    pick(bench, answers, placeKeys(bench, QStringList(20, QStringLiteral("a512"))));

    auto *box = bench.get<platform::ScrollBox>("SBClavespq");
    const auto inReach = [&bench, box](int rows) {
        // A row's Q edit reaches furthest right and down of its three controls.
        for (int k = 1; k <= rows; ++k)
            if (!box->content()->rect().contains(primeEdit(bench, 2 * k)->geometry()))
                return false;
        return true;
    };
    // Ten keys take half a second or more, so the box has followed the first rows by the tenth;
    // there openssl is held, and every row so far must come in reach while the run waits.
    const guitest::ScopedEnv slow("FAKE_OPENSSL_SLEEP", "0.05");
    std::optional<guitest::FakeHold> hold;
    bool firstInReachAtTenth = false;
    bool tenInReachWhileHeld = false;
    QTimer look;
    QElapsedTimer held;
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        tenInReachWhileHeld = inReach(10);
        if (tenInReachWhileHeld || held.hasExpired(2000)) {
            look.stop();
            hold->release();
        }
    });
    auto *bar = bench.get<QProgressBar>("PBProgreso");
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        if (value != 6 * 10 || hold)
            return;
        firstInReachAtTenth = inReach(1);
        hold.emplace(bench.path("release"));
        held.start();
        look.start(20);
    });
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QVERIFY(hold);
    QVERIFY(firstInReachAtTenth);
    QVERIFY(tenInReachWhileHeld);
    QCOMPARE(answers.unexpected(), 0);
    QList<QPair<int, QString>> rows;
    for (int row = 1; row <= 20; ++row)
        rows.append({row, "fake"});
    verifyRows(bench, rowsOf(rows));
    verifyIdle(bench);
}

void ProcessingTest::secondRunNumbersFromOne()
{
    Workbench bench;
    enterProcessor(bench);
    const QStringList files = placeKeys(bench, {"a512", "b512", "c512"});
    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    verifyRows(bench, rowsOf({{1, "a512"}, {2, "b512"}, {3, "c512"}}));
    const QPointer<QLineEdit> firstRunEdit = primeEdit(bench, 1);

    RunWatch watch(bench);
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    QCOMPARE(watch.values(), range(0, 18));
    QVERIFY(!firstRunEdit);
    verifyRows(bench, rowsOf({{1, "a512"}, {2, "b512"}, {3, "c512"}}));

    // A smaller pick leaves no row of the larger one behind.
    pick(bench, answers, {files[2]});
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(answers.seen().isEmpty());
    verifyRows(bench, rowsOf({{1, "c512"}}));
    QCOMPARE(
        bench.get<platform::ScrollBox>("SBClavespq")->content()->findChildren<QLabel *>().size(),
        1 + 2);
}

void ProcessingTest::badPathStopsBeforeRun_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QMessageBox::Icon>("icon");

    // "@" stands for a directory made by the test.
    QTest::newRow("missing directory")
        << "/no/existe/openssl" << QString::fromUtf8("El directorio \"/no/existe/\" no existe")
        << QMessageBox::NoIcon;
    QTest::newRow("missing file")
        << "@/openssl"
        << "El archivo \"openssl\" No se encuentra en el el directorio \"@/" << QMessageBox::NoIcon;
    QTest::newRow("other program, not confirmed")
        << "@/otro"
        << "El fichero que tratas de ejecutar no es el esperado. No se va a ejecutar el fichero "
           "\"openssl\". Esta acción podría desestabilizar el sistema"
        << QMessageBox::Warning;
}

void ProcessingTest::badPathStopsBeforeRun()
{
    QFETCH(QString, program);
    QFETCH(QString, message);
    QFETCH(QMessageBox::Icon, icon);

    Workbench bench;
    enterProcessor(bench);
    QTemporaryDir tools;
    guitest::installFakeOpenssl(tools.path(), QStringLiteral("otro"));
    program.replace('@', tools.path());
    message.replace('@', tools.path());

    const QStringList files = placeKeys(bench, {"a512"});
    guitest::ModalAnswers answers;
    pick(bench, answers, files);
    guitest::click(bench.get<QPushButton>("BtProcesar"));
    verifyRows(bench, rowsOf({{1, "a512"}}));
    QVERIFY(QFile::remove(bench.path("RSA" + files[0])));

    bench.get<platform::LineEdit>("TEPath")->setProgramText(program);
    RunWatch watch(bench);
    answers.then([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(answers.texts(), QStringList{message});
    QCOMPARE(answers.seen()[0].icon, icon);
    QVERIFY(watch.values().isEmpty());
    verifyRows(bench, {});
    verifyIdle(bench);
    QVERIFY(!QFile::exists(bench.path("RSA" + files[0])));
}

void ProcessingTest::nothingAcceptedRunsNothing_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("good path") << OPENSSL_PROGRAM << QStringList();
    QTest::newRow("bad path") << "/no/existe/openssl"
                              << QStringList{"El directorio \"/no/existe/\" no existe"};
}

void ProcessingTest::nothingAcceptedRunsNothing()
{
    QFETCH(QString, program);
    QFETCH(QStringList, messages);

    Workbench bench;
    enterProcessor(bench);
    guitest::ModalAnswers answers;
    pick(bench, answers, placeKeys(bench, {"pkcs8"}),
         {guitest::ModalAnswers::press(QMessageBox::Ok)});
    QVERIFY(bench.rsa().ArchivosClave.isEmpty());
    QVERIFY(!bench.get<QWidget>("BtProcesar")->isEnabled());

    // Back into processor mode, "Procesar" counts every file of the last pick, refused ones too.
    guitest::click(bench.get<QRadioButton>("RBGenerador"));
    guitest::click(bench.get<QRadioButton>("RBProcesador"));
    QVERIFY(bench.get<QWidget>("BtProcesar")->isEnabled());

    bench.get<platform::LineEdit>("TEPath")->setProgramText(program);
    RunWatch watch(bench);
    for (int i = 0; i < messages.size(); ++i)
        answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtProcesar"));

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(answers.texts().mid(1), messages);
    QVERIFY(watch.values().isEmpty());
    verifyRows(bench, {});
    verifyIdle(bench);
    QVERIFY(!QFile::exists(bench.path("RSAclave001.txt")));
}

VINTRELO_GUI_TEST_MAIN(ProcessingTest)
#include "processing_test.moc"
