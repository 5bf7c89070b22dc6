/*
 * Leaves a button without wrapping to Qt; with it, the style draws the button without text and the
 * caption is then drawn on its own, wrapped.
 */
#include "platform/push_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

PushButton::PushButton(QWidget *parent) : QPushButton(parent) {}

void PushButton::setWordWrap(bool on)
{
    m_wordWrap = on;
    update();
}

void PushButton::paintEvent(QPaintEvent *event)
{
    if (!m_wordWrap) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption is kept before the option's text is cleared; with the text left in, the style
    // would draw it too, under the wrapped one.
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
}

} // namespace platform
