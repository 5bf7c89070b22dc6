#pragma once

#include <QApplication>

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

} // namespace platform
