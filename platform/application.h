#pragma once

#include <QApplication>
#include <QString>

#include <exception>

namespace platform {

// The application object: Spanish words for Qt's own buttons and dialogs, the fonts the windows
// are designed for, and the default handler that shows a failure raised inside an event handler.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows a failure's text, with a full stop added, in a critical box with one OK button.
void showFailure(const QString &text);

// Runs an event handler under the default handler: a failure raised inside it ends it there and
// is shown. Gives back false after a failure. Handlers that can fail run through this, so that
// no failure has to unwind through Qt's own event delivery, which does not clean up after one.
template <class Handler> bool runHandler(Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &failure) {
        showFailure(QString::fromUtf8(failure.what()));
        return false;
    }
}

} // namespace platform
