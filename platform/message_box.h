#pragma once

#include <QString>

namespace platform {

// Buttons, icons and answers of the application's message box, as flags that can be combined.
enum : unsigned {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbIconStop = 0x10,
    MbIconExclamation = 0x30,
};
enum : int {
    IdOk = 1,
    IdCancel = 2,
};

// The title of the program's boxes: the application's name, taken from the program file.
QString applicationTitle();

// A plain modal message with one OK button under the application's title.
void showMessage(const QString &text);

// A modal box owned by the active window; the windows take no input while it shows.
// Gives back IdOk or IdCancel (Escape and the close button answer Cancel when there is one).
int messageBox(const QString &text, const QString &caption, unsigned flags);

} // namespace platform
