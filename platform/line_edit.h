#pragma once

#include <QChar>
#include <QLineEdit>

namespace platform {

// A single-line edit whose window sees every typed character before the edit applies it, and
// hears of a click when the mouse button pressed in the edit is released over it.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget *parent = nullptr);

    // Text set by the program is kept whole, even beyond the limit that holds for typing.
    void setProgramText(const QString &text);

signals:
    // Raised once per UTF-16 unit of each typed character, keys and the input method's commits
    // alike; a handler that sets key to 0 keeps the edit from applying its character (both units
    // of a character beyond 16 bits), and a handler that throws keeps it and the rest of its
    // commit. Control keys arrive as their codes (Ctrl+C: 3).
    void keyPress(QChar &key);
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void type(const QString &units, QKeyEvent *original);
    void restoreLimit();

    int m_limit = 0;
    bool m_pressed = false;
};

} // namespace platform
