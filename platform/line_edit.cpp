#include "platform/line_edit.h"

#include "platform/application.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {
namespace {

// The character code that a key press types, or 0 for a key that types none (arrows, Delete...).
char16_t typedCode(const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        return 8;
    if (key == Qt::Key_Delete)
        return 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    if (key == Qt::Key_Escape)
        return 27;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return char16_t(key - Qt::Key_A + 1);
    const QString text = event->text();
    if (text.isEmpty() || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return 0;
    const char16_t code = text.at(0).unicode();
    return code < 32 || code == 127 ? 0 : code;
}

} // namespace

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &LineEdit::restoreLimit);
}

void LineEdit::setProgramText(const QString &text)
{
    if (text.size() > maxLength()) {
        if (m_limit == 0)
            m_limit = maxLength();
        setMaxLength(text.size());
    }
    setText(text);
}

void LineEdit::restoreLimit()
{
    if (m_limit != 0 && text().size() <= m_limit) {
        setMaxLength(m_limit);
        m_limit = 0;
    }
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    const char16_t code = typedCode(event);
    if (code == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key(code);
    // A handler's failure is shown here rather than left to unwind through Qt's event delivery;
    // the key it failed on is not applied.
    if (!runHandler([this, &key] { emit keyPress(key); }) || key.isNull()) {
        event->accept();
        return;
    }
    if (key.unicode() == code) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The handler replaced the character: the edit types the replacement instead.
    QKeyEvent replaced(event->type(), 0, Qt::NoModifier, QString(key));
    QLineEdit::keyPressEvent(&replaced);
    event->accept();
}

void LineEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
}

void LineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

} // namespace platform
