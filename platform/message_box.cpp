/*
 * Builds the modal boxes from combined flags, with showMessage() as the plain case of
 * messageBox().
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

void showMessage(const QString &text)
{
    messageBox(text, applicationTitle(), MbOk);
}

int messageBox(const QString &text, const QString &caption, unsigned flags)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(caption);
    box.setText(text);
    // The high digit picks the icon and the low one the buttons: 0x11 gives the stop icon with OK
    // and Cancel.
    switch (flags & 0xF0) {
    case MbIconStop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MbIconExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    default:
        break;
    }
    if ((flags & 0xF) == MbOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A lone OK button also serves as the escape button, so closing such a box gives IdOk.
    return box.exec() == QMessageBox::Ok ? IdOk : IdCancel;
}

} // namespace platform
