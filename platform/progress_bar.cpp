/*
 * Paints a flat bar in three fills and moves its value so that a move only queues a paint; a
 * separate function sets a bar's range and throws on a reversed one.
 */
#include "platform/progress_bar.h"

#include <QPainter>

#include <stdexcept>
#include <string>

namespace platform {

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    // Every pixel is painted here, so nothing under the bar has to be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBar::setPosition(int position)
{
    // With updates off, the repaint inside setValue is dropped; turning them on again posts one
    // update.
    setUpdatesEnabled(false);
    setValue(position);
    setUpdatesEnabled(true);
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const qint64 steps = qint64(maximum()) - minimum();
    const qint64 done = qBound<qint64>(0, qint64(value()) - minimum(), steps);
    // With 100 pixels inside, a range of 0 to 200 and the value 50, this gives 100 * 50 / 200 =
    // 25; an empty range gives 0 rather than a division by zero.
    const int filled = steps > 0 ? int(inside.width() * done / steps) : 0;

    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    painter.fillRect(inside.adjusted(0, 0, filled - inside.width(), 0),
                     palette().color(QPalette::Highlight));
    painter.fillRect(inside.adjusted(filled, 0, 0, 0), palette().color(QPalette::Window));
}

void setProgressRange(QProgressBar *bar, int minimum, int maximum)
{
    bar->setMinimum(minimum);
    if (maximum < minimum)
        throw std::out_of_range("El valor máximo " + std::to_string(maximum) +
                                " de la barra de progreso es menor que su mínimo " +
                                std::to_string(minimum));
    bar->setMaximum(maximum);
}

} // namespace platform
