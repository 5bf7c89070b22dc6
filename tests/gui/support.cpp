/*
 * Drives a GUI test from the outside: it answers modal windows from a timer, builds the main
 * window in a temporary start directory, and stands a substitute openssl in for the real one.
 * Answers are queued before the action that opens a dialog, because a blocking dialog holds up the
 * test while its own event loop still runs the timer. The start directory and the environment
 * variable belong to the whole process, so the objects that change them put them back or clear
 * them in their destructors. Failures met in constructors or callbacks are recorded with QTest and
 * do not throw.
 */
#include "tests/gui/support.h"

#include "platform/files.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdio>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace guitest {

ModalAnswers::ModalAnswers()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::tick);
    m_timer.start();
}

// Answers are used up in the order queued, one per modal window. Returning the object lets a test
// chain them, as in thenPress(...).thenPressEscape().
ModalAnswers &ModalAnswers::then(Answer answer)
{
    m_answers.append(std::move(answer));
    return *this;
}

// The button is captured by value since the lambda runs on a later tick. A failed QVERIFY2 returns
// from the lambda only, so the test function itself carries on.
ModalAnswers::Answer ModalAnswers::press(QMessageBox::StandardButton button)
{
    return [button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY2(box, "expected a message box");
        QAbstractButton *target = box->button(button);
        QVERIFY2(target, "the box lacks the button");
        QTest::mouseClick(target, Qt::LeftButton);
    };
}

ModalAnswers &ModalAnswers::thenPress(QMessageBox::StandardButton button)
{
    return then(press(button));
}

ModalAnswers &ModalAnswers::thenPressEscape()
{
    return then([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
}

ModalAnswers &ModalAnswers::thenPickFiles(const QStringList &names)
{
    return then([names](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "expected a file dialog");
        // Offscreen, a new dialog is not the active window until asked, and its edit would miss
        // the first typed character.
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // One name is typed bare; several are each quoted and followed by a space, so a and b
        // become "a" "b" in the edit, which the dialog splits back into separate files.
        QString typed;
        if (names.size() == 1) {
            typed = names.front();
        } else {
            for (const QString &name : names)
                typed += QLatin1Char('"') + name + QStringLiteral("\" ");
        }
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

ModalAnswers &ModalAnswers::thenCancelDialog()
{
    return then([](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "expected a file dialog");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// Lists message boxes in the order they appeared; other modal windows, such as file dialogs, are
// answered but leave no entry.
QStringList ModalAnswers::texts() const
{
    QStringList texts;
    for (const SeenBox &box : m_seen)
        texts << box.text;
    return texts;
}

void ModalAnswers::tick()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == m_current || !modal->isVisible())
        return;
    // Remembered before answering, so a window that stays open over several ticks is recorded and
    // answered once.
    m_current = modal;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // The box is copied out before any answer runs, since the answer may close it and the test
        // reads these values afterwards.
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
        m_seen.append(seen);
    }
    if (m_answers.isEmpty()) {
        // With no answer queued, the window is counted and sent Escape, so that a surprise dialog
        // does not simply block the test.
        ++m_unexpected;
        qInfo("unexpected modal window: %s",
              qPrintable(m_seen.isEmpty() ? modal->windowTitle() : m_seen.back().text));
        QTest::keyClick(modal, Qt::Key_Escape);
        return;
    }
    const Answer answer = m_answers.takeFirst();
    answer(modal);
}

Workbench::Workbench(const QByteArray &startName)
    : m_startName(startName), m_previousDir(platform::currentDirectory())
{
    // A row run anywhere else would not test what it names, so it fails here; a test that names a
    // start directory returns once it sees that (QTest::currentTestFailed).
    if (!m_dir.isValid() || !platform::setCurrentDirectory(m_dir.path()))
        QTest::qFail("cannot make or enter the start directory", __FILE__, __LINE__);
    // Made and entered by its bytes: Qt's text for such a name would lose them.
    else if (!startName.isEmpty() &&
             (::mkdir(startName.constData(), 0700) != 0 || ::chdir(startName.constData()) != 0))
        QTest::qFail(qPrintable(QStringLiteral("cannot make or enter the start directory ") +
                                QString::fromLatin1(startName)),
                     __FILE__, __LINE__);
    // The windows are built only after the directory change, so they start in the directory under
    // test. A failure above does not stop this: qFail records it and the constructor goes on.
    m_rsa = std::make_unique<TRSA>();
    m_about = std::make_unique<TAcercade>(m_rsa.get());
    m_rsa->setAcercade(m_about.get());
    m_rsa->show();
    if (!QTest::qWaitForWindowExposed(m_rsa.get()))
        QTest::qFail("the main window was not exposed", __FILE__, __LINE__);
}

Workbench::~Workbench()
{
    // m_about was given a raw pointer to m_rsa, so it is destroyed first.
    m_about.reset();
    m_rsa.reset();
    // Leaving the directory comes before removing it, and the path used below is built from
    // m_dir's path rather than from the current directory.
    platform::setCurrentDirectory(m_previousDir);
    // QTemporaryDir removes by text, which cannot name what a name not in UTF-8 holds.
    if (!m_startName.isEmpty()) {
        const QByteArray start = startDirectoryName();
        // FTW_DEPTH visits contents before their directory, as remove() fails on a directory that
        // is not empty. FTW_PHYS keeps the walk from following symbolic links out of the tree. A
        // nonzero result from the callback ends the walk.
        nftw(
            start.constData(),
            [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); },
            8, FTW_DEPTH | FTW_PHYS);
    }
}

// Joined as bytes, so a start name that is not valid UTF-8 survives; with no start name this is
// the temporary directory itself.
QByteArray Workbench::startDirectoryName() const
{
    const QByteArray dir = QFile::encodeName(m_dir.path());
    return m_startName.isEmpty() ? dir : dir + '/' + m_startName;
}

FakeHold::FakeHold(const QString &file) : m_file(file)
{
    qputenv("FAKE_OPENSSL_HOLD", QFile::encodeName(m_file));
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(5000);
    // The 5000 ms deadline starts at construction. If it passes first, the test is marked failed
    // and the hold is released anyway, so waiting calls can end.
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline, [this] {
        QTest::qFail("the held openssl calls were never released", __FILE__, __LINE__);
        release();
    });
    m_deadline.start();
}

FakeHold::~FakeHold()
{
    release();
    qunsetenv("FAKE_OPENSSL_HOLD");
}

// The signal is the existence of the file named in FAKE_OPENSSL_HOLD, which opening for writing
// creates. Calling it again is harmless, as happens when the destructor follows an explicit
// release.
void FakeHold::release()
{
    m_deadline.stop();
    QFile(m_file).open(QIODevice::WriteOnly);
}

QString installFakeOpenssl(const QString &dir, const QString &name)
{
    const QString target = dir + QLatin1Char('/') + name;
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    QFile::copy(QStringLiteral(FIXTURES_DIR "/fake_openssl"), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return target;
}

QColor groupColour(const QWidget *group)
{
    return group->palette().color(QPalette::Window);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Gives the first line of openssl's text output for the key, or an empty string if the program
// cannot be started. The null input means a read from standard input meets end of file at once,
// which matters because the wait has no time limit.
QString keyDescription(const QString &path)
{
    QProcess openssl;
    openssl.setStandardInputFile(QProcess::nullDevice());
    openssl.start(QStringLiteral(OPENSSL_PROGRAM),
                  {QStringLiteral("rsa"), QStringLiteral("-in"), path, QStringLiteral("-noout"),
                   QStringLiteral("-text")});
    if (!openssl.waitForFinished(-1))
        return QString();
    return QString::fromUtf8(openssl.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace guitest
