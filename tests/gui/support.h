#pragma once

#include "forms/Acerca_de.h"
#include "forms/main_window.h"
#include "platform/application.h"
#include "tests/warnings.h"

#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace guitest {

// What a test saw of one modal box.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the program's modal boxes and dialogs from the GUI thread while it waits in them: a
// timer finds the active modal widget and hands it to the next queued answer. A box that finds
// no answer is recorded as unexpected and closed, so that no test hangs on it.
class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    ModalAnswers();

    // Clicks a button of a message box.
    static Answer press(QMessageBox::StandardButton button);

    ModalAnswers &then(Answer answer);
    ModalAnswers &thenPress(QMessageBox::StandardButton button);
    ModalAnswers &thenPressEscape();
    // Types the names (relative to the dialog's folder, or absolute) into a file dialog and
    // presses Enter; several names are quoted as the dialog expects.
    ModalAnswers &thenPickFiles(const QStringList &names);
    ModalAnswers &thenCancelDialog();

    const QList<SeenBox> &seen() const { return m_seen; }
    QStringList texts() const;
    int unexpected() const { return m_unexpected; }
    int pending() const { return int(m_answers.size()); }

private:
    void tick();

    QTimer m_timer;
    QPointer<QWidget> m_current;
    QList<Answer> m_answers;
    QList<SeenBox> m_seen;
    int m_unexpected = 0;
};

// The two windows as the program builds them, started in a fresh directory of their own, or in a
// directory made inside it under startName, in bytes, which need not be UTF-8. Where it cannot
// start there, it fails the running test.
class Workbench
{
public:
    explicit Workbench(const QByteArray &startName = QByteArray());
    ~Workbench();

    TRSA &rsa() { return *m_rsa; }
    TAcercade &about() { return *m_about; }
    QString dir() const { return m_dir.path(); }
    // The start directory in the bytes the system names it by.
    QByteArray startDirectoryName() const;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    template <class T> T *get(const char *name) const
    {
        T *widget = m_rsa->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_startName;
    QString m_previousDir;
    std::unique_ptr<TRSA> m_rsa;
    std::unique_ptr<TAcercade> m_about;
};

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name) { qputenv(name, value); }
    ~ScopedEnv() { qunsetenv(m_name); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
};

// Holds every call of the fake openssl (FAKE_OPENSSL_HOLD) until release(). A hold still on after
// a few seconds fails the running test and lets the calls go, so that a step that never comes
// shows as itself rather than as a stalled run; the calls go too when the hold does.
class FakeHold
{
public:
    explicit FakeHold(const QString &file);
    ~FakeHold();
    FakeHold(const FakeHold &) = delete;
    FakeHold &operator=(const FakeHold &) = delete;

    void release();

private:
    QString m_file;
    QTimer m_deadline;
};

// Copies the fake openssl script into dir under name; its behaviour is set by environment
// variables (see tests/fixtures/fake_openssl).
QString installFakeOpenssl(const QString &dir, const QString &name = QStringLiteral("openssl"));

// The colour of an enabled mode group, and the palette's colours that the windows use.
inline const QColor MoneyGreen(192, 220, 192);
QColor groupColour(const QWidget *group);
QColor buttonFace();

// A real left click in the middle of a control.
void click(QWidget *widget);

// The first line of the real openssl's own description of a key file, which names its size; an
// empty text when openssl cannot read the key.
QString keyDescription(const QString &path);

// The content of a text file, or an empty text when it cannot be read.
QByteArray readAll(const QString &path);

} // namespace guitest

// Runs a QtTest class under the program's application object.
#define VINTRELO_GUI_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        platform::Application app(argc, argv);                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
