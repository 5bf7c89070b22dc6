#pragma once

#include <QScrollArea>
#include <QTimer>

namespace platform {

// A scroll box whose scrolled area fits the controls placed in it, so that scroll bars appear
// once they reach beyond its visible part.
class ScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollBox(QWidget *parent = nullptr);

    // The widget that receives the controls placed in the box, in the box's content coordinates.
    QWidget *content() const { return widget(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleFit();
    void fitContent();

    QTimer m_fit;
};

} // namespace platform
