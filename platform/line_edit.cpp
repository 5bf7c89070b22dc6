#include "platform/line_edit.h"

#include "platform/application.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {
namespace {

// The characters that a key press types, or none for a key that types none (arrows, Delete...).
QString typedText(const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        return QString(QChar(8));
    if (key == Qt::Key_Delete)
        return QString();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QString(QChar(13));
    if (key == Qt::Key_Escape)
        return QString(QChar(27));
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool control = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (control && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    // Ctrl+Alt stands for AltGr, as on Windows: what it types is an ordinary character.
    const QString text = event->text();
    if (text.isEmpty() || (control && !alt))
        return QString();
    const char16_t code = text.at(0).unicode();
    return code < 32 || code == 127 ? QString() : text;
}

// A key held with Alt alone types nothing into an edit, as on Windows.
bool altAlone(const QKeyEvent *event)
{
    return (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier;
}

} // namespace

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &LineEdit::restoreLimit);
}

void LineEdit::setProgramText(const QString &text)
{
    const int limit = m_limit != 0 ? m_limit : maxLength();
    if (text.size() > limit) {
        m_limit = limit;
        // Raised first, or the edit would cut the text to it.
        setMaxLength(int(text.size()));
        setText(text);
        return;
    }
    setText(text);
    m_limit = 0;
    setMaxLength(limit);
}

void LineEdit::restoreLimit()
{
    if (m_limit != 0 && text().size() <= m_limit) {
        // Setting the limit sets the text again, which puts the caret at its end.
        const int caret = cursorPosition();
        setMaxLength(m_limit);
        setCursorPosition(caret);
        m_limit = 0;
    }
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = typedText(event);
    if (typed.isEmpty()) {
        // The edit moves, deletes or pastes for the key as usual, but takes no text from it:
        // only characters that went through the handler are typed.
        QKeyEvent untyped(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&untyped);
        event->setAccepted(untyped.isAccepted());
        return;
    }
    if (altAlone(event)) {
        event->ignore();
        return;
    }
    event->accept();
    type(typed, typed.size() == 1 ? event : nullptr);
}

void LineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (event->replacementLength() > 0) {
        // The text that the commit replaces goes before the commit is typed at its place.
        QInputMethodEvent replaced;
        replaced.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&replaced);
    }
    type(committed, nullptr);
    // The composition and the cursor, as the input method gives them, without the commit.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    event->accept();
}

// Raises the key-press event for each unit in turn and applies each character whose units the
// handler leaves nonzero. The two units of a character beyond 16 bits are applied together, since
// the edit refuses a lone surrogate. original, when given, is the key that typed the one unit: the
// edit takes it as it came when the handler leaves the unit unchanged, so that backspace and
// shortcuts act as keys.
void LineEdit::type(const QString &units, QKeyEvent *original)
{
    for (qsizetype next = 0; next < units.size();) {
        const bool pair = units.at(next).isHighSurrogate() && next + 1 < units.size() &&
                          units.at(next + 1).isLowSurrogate();
        const QString character = units.mid(next, pair ? 2 : 1);
        next += character.size();
        QString keys;
        for (const QChar unit : character) {
            QChar key = unit;
            // A handler's failure is shown here rather than left to unwind through Qt's event
            // delivery; the character it failed on and those after it are not applied.
            if (!runHandler([this, &key] { emit keyPress(key); }))
                return;
            keys += key;
        }
        if (keys.contains(QChar(QChar::Null)))
            continue;
        // At its limit the edit would keep the first unit of a pair alone.
        if (pair && maxLength() - text().size() + selectedText().size() < 2)
            continue;
        if (original && keys == character) {
            QLineEdit::keyPressEvent(original);
            continue;
        }
        QKeyEvent typed(QEvent::KeyPress, keys == QLatin1Char('\b') ? Qt::Key_Backspace : 0,
                        Qt::NoModifier, keys);
        QLineEdit::keyPressEvent(&typed);
    }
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
