#include "platform/scroll_box.h"

#include <QChildEvent>
#include <QTimer>

namespace platform {

ScrollBox::ScrollBox(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
}

bool ScrollBox::viewportEvent(QEvent *event)
{
    // The scrolled widget becomes a child of the viewport when it is set.
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child == widget()) {
            // Growing with each row must repaint only what the growth uncovers.
            widget()->setAttribute(Qt::WA_StaticContents);
            child->installEventFilter(this);
            for (QObject *control : child->children())
                control->installEventFilter(this);
            refit();
        }
    }
    return QScrollArea::viewportEvent(event);
}

bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget()) {
        if (event->type() == QEvent::ChildAdded) {
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        } else if (event->type() == QEvent::ChildRemoved && !m_refitPending) {
            // Many controls leave at once when rows are cleared: fit once afterwards.
            m_refitPending = true;
            QTimer::singleShot(0, this, &ScrollBox::refit);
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
    QSize size = widget()->minimumSize();
    size = size.expandedTo(QSize(area.right() + 1, area.bottom() + 1));
    if (size != widget()->minimumSize())
        widget()->setMinimumSize(size);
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
    widget()->setMinimumSize(size);
}

} // namespace platform
