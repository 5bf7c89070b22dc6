#pragma once

#include <QPushButton>

namespace platform {

// A push button whose caption can wrap onto further lines within the button's width.
class PushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)

public:
    explicit PushButton(QWidget *parent = nullptr);

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_wordWrap = false;
};

} // namespace platform
