#include "platform/progress_bar.h"

#include <QProgressBar>

#include <stdexcept>
#include <string>

namespace platform {

void setProgressRange(QProgressBar *bar, int minimum, int maximum)
{
    bar->setMinimum(minimum);
    if (maximum < minimum)
        throw std::out_of_range("El valor máximo " + std::to_string(maximum) +
                                " de la barra de progreso es menor que su mínimo " +
                                std::to_string(minimum));
    bar->setMaximum(maximum);
}

void setProgressPosition(QProgressBar *bar, int position)
{
    bar->setUpdatesEnabled(false);
    bar->setValue(position);
    bar->setUpdatesEnabled(true);
}

} // namespace platform
