#include "platform/scroll_box.h"

#include <QChildEvent>
#include <QTimer>

namespace platform {

ScrollBox::ScrollBox(QWidget *parent) : QScrollArea(parent)
{
    // Rows come in one after another during a run: the scroll range follows them a few times a
    // second rather than at every row, since each change repaints the scroll bar and the group
    // box behind it.
    m_fit.setSingleShot(true);
    m_fit.setInterval(200);
    connect(&m_fit, &QTimer::timeout, this, &ScrollBox::fitContent);
}

bool ScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    // QScrollArea itself watches its scrolled widget through this filter once it is set.
    if (watched == widget()) {
        switch (event->type()) {
        case QEvent::Polish:
            // Growing must repaint only what the growth uncovers.
            widget()->setAttribute(Qt::WA_StaticContents);
            break;
        case QEvent::ChildAdded:
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            break;
        case QEvent::ChildRemoved:
            scheduleFit();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        scheduleFit();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBox::scheduleFit()
{
    if (!m_fit.isActive())
        m_fit.start();
}

void ScrollBox::fitContent()
{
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
