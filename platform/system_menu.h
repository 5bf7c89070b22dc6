#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace platform {

// Flags of appendMenu, and the commands of the standard items.
enum : unsigned {
    MF_STRING = 0x0,
    MF_SEPARATOR = 0x800,
};
enum : quint32 {
    SC_SIZE = 61440,
    SC_MOVE = 61456,
    SC_MINIMIZE = 61472,
    SC_MAXIMIZE = 61488,
    SC_CLOSE = 61536,
    SC_RESTORE = 61728,
};

// A window's system menu: the standard items, opened by a right-click on the window's own
// background or by Alt+Space anywhere in it. A chosen item's command goes out as command().
class SystemMenu : public QObject
{
    Q_OBJECT

public:
    // The window's menu, created on the first request; background is the widget whose empty area
    // counts as the window's own background.
    static SystemMenu *of(QWidget *window, QWidget *background = nullptr);

    void appendMenu(unsigned flags, quint32 command, const QString &text);
    // Gives the item of a command a new text, as a plain enabled item without a check mark.
    void modifyMenu(quint32 command, const QString &text);

    QMenu *menu() const { return m_menu; }

    // What the window does for the standard commands; other values do nothing.
    static void defaultCommand(QWidget *window, quint32 command);

signals:
    void command(quint32 command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SystemMenu(QWidget *window, QWidget *background);
    void addItem(quint32 command, const QString &text);
    void popup(const QPoint &globalPos);
    void updateItems();

    QWidget *m_window;
    QWidget *m_background;
    QMenu *m_menu;
};

} // namespace platform
