/*
 * Builds one popup menu per window and turns a chosen item into a command number. Each item
 * carries its number as a dynamic property, which the triggered handler reads back and sends out
 * through command(). Right-clicks, seen by an event filter on the background, and the Alt+Space
 * shortcut both end in popup(), and aboutToShow refreshes the standard items first. The class does
 * not carry out a choice itself: a receiver of command() can pass the number to defaultCommand.
 */
#include "platform/system_menu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

const char *const commandProperty = "_vintrelo_command";

} // namespace

SystemMenu *SystemMenu::of(QWidget *window, QWidget *background)
{
    // The menu object is a direct child of its window, so it can be found here without a registry
    // and is deleted with the window. Once it exists, the background given in a later call is
    // ignored.
    if (auto *menu = window->findChild<SystemMenu *>(QString(), Qt::FindDirectChildrenOnly))
        return menu;
    return new SystemMenu(window, background ? background : window);
}

SystemMenu::SystemMenu(QWidget *window, QWidget *background)
    : QObject(window), m_window(window), m_background(background), m_menu(new QMenu(window))
{
    m_menu->setObjectName(QStringLiteral("SystemMenu"));
    addItem(SC_RESTORE, QStringLiteral("&Restaurar"));
    addItem(SC_MOVE, QStringLiteral("&Mover"));
    addItem(SC_SIZE, QStringLiteral("&Tamaño"));
    addItem(SC_MINIMIZE, QStringLiteral("Mi&nimizar"));
    addItem(SC_MAXIMIZE, QStringLiteral("Ma&ximizar"));
    m_menu->addSeparator();
    addItem(SC_CLOSE, QStringLiteral("&Cerrar"));
    connect(m_menu, &QMenu::aboutToShow, this, &SystemMenu::updateItems);
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction *action) { emit command(action->property(commandProperty).toUInt()); });
    // A focused push button would take Alt+Space as Space: the whole window catches it first.
    auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this] { popup(m_window->mapToGlobal(QPoint(0, 0))); });
    m_background->installEventFilter(this);
}

void SystemMenu::addItem(quint32 command, const QString &text)
{
    QAction *action = m_menu->addAction(text);
    action->setProperty(commandProperty, command);
}

void SystemMenu::appendMenu(unsigned flags, quint32 command, const QString &text)
{
    // Only the separator bit is looked at; for a separator, command and text are ignored.
    if (flags & MF_SEPARATOR)
        m_menu->addSeparator();
    else
        addItem(command, text);
}

void SystemMenu::modifyMenu(quint32 command, const QString &text)
{
    for (QAction *action : m_menu->actions()) {
        // A separator has no command property, which reads as 0, so without the first test a
        // search for command 0 could match it.
        if (!action->isSeparator() && action->property(commandProperty).toUInt() == command) {
            action->setText(text);
            action->setEnabled(true);
            action->setCheckable(false);
            return;
        }
    }
}

bool SystemMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A context menu event that a control ignores climbs to its parents, so one seen here may have
    // begun on a control; it is then passed on without opening the menu.
    if (watched == m_background && event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        // Only the window's own background: a click on a control is the control's business.
        if (!m_background->childAt(menuEvent->pos())) {
            popup(menuEvent->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SystemMenu::popup(const QPoint &globalPos)
{
    m_menu->popup(globalPos);
}

void SystemMenu::updateItems()
{
    const Qt::WindowStates state = m_window->windowState();
    // Full screen alone counts as normal. A maximized window gets Restore and Minimize enabled,
    // and Move, Size and Maximize disabled.
    const bool normal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized));
    for (QAction *action : m_menu->actions()) {
        switch (action->property(commandProperty).toUInt()) {
        case SC_RESTORE:
            action->setEnabled(!normal);
            break;
        case SC_MOVE:
        case SC_SIZE:
            action->setEnabled(normal);
            break;
        case SC_MINIMIZE:
            action->setEnabled(!(state & Qt::WindowMinimized));
            break;
        case SC_MAXIMIZE:
            action->setEnabled(!(state & Qt::WindowMaximized));
            break;
        default:
            break;
        }
    }
}

void SystemMenu::defaultCommand(QWidget *window, quint32 command)
{
    switch (command) {
    case SC_RESTORE:
        window->showNormal();
        break;
    case SC_MOVE:
        // windowHandle() is null until the widget has a native window; there is nothing to move
        // before that.
        if (QWindow *handle = window->windowHandle())
            handle->startSystemMove();
        break;
    case SC_SIZE:
        if (QWindow *handle = window->windowHandle())
            handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        break;
    case SC_MINIMIZE:
        window->showMinimized();
        break;
    case SC_MAXIMIZE:
        window->showMaximized();
        break;
    case SC_CLOSE:
        window->close();
        break;
    default:
        break;
    }
}

} // namespace platform
