#include "platform/scroll_box.h"

#include <QChildEvent>
#include <QTimer>

namespace platform {

ScrollBox::ScrollBox(QWidget *parent) : QScrollArea(parent) {}

bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    // QScrollArea itself watches its scrolled widget through this filter once it is set.
    if (watched == widget()) {
        switch (event->type()) {
        case QEvent::Polish:
            // Growing with each row must repaint only what the growth uncovers.
            widget()->setAttribute(Qt::WA_StaticContents);
            break;
        case QEvent::ChildAdded:
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            break;
        case QEvent::ChildRemoved:
            // Many controls leave at once when rows are cleared: fit once afterwards.
            if (!m_refitPending) {
                m_refitPending = true;
                QTimer::singleShot(0, this, &ScrollBox::refit);
            }
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        if (auto *child = qobject_cast<QWidget *>(watched))
            extendTo(child);
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBox::extendTo(const QWidget *child)
{
    const QRect area = child->geometry();
    const QSize size = widget()->size().expandedTo(QSize(area.right() + 1, area.bottom() + 1));
    if (size != widget()->size())
        widget()->resize(size);
}

void ScrollBox::refit()
{
    m_refitPending = false;
    if (!widget())
        return;
    QSize size(0, 0);
    for (const QObject *object : widget()->children())
        if (const auto *child = qobject_cast<const QWidget *>(object))
            size = size.expandedTo(
                QSize(child->geometry().right() + 1, child->geometry().bottom() + 1));
    widget()->resize(size);
}

} // namespace platform
