#include "forms/Acerca_de.h"

#include "forms/main_window.h"
#include "ui_Acerca_de.h"

#include <QScreen>

TAcercade::TAcercade(TRSA *rsa)
    : QWidget(rsa, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TAcercade>()), m_rsa(rsa)
{
    ui->setupUi(this);
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
}

TAcercade::~TAcercade() = default;

void TAcercade::BtAceptarClick()
{
    hide();
    m_rsa->AceptarAcercade();
}

void TAcercade::showEvent(QShowEvent *event)
{
    // Centred over the main window the first time, but never past the desktop's left or top
    // edge; later it comes back where the user left it.
    if (!m_placed) {
        m_placed = true;
        // The whole window, title bar and borders included, goes over the whole main window.
        QRect place = frameGeometry();
        place.moveCenter(m_rsa->frameGeometry().center());
        if (const QScreen *screen = m_rsa->screen()) {
            const QRect desktop = screen->availableVirtualGeometry();
            place.moveLeft(qMax(place.left(), desktop.left()));
            place.moveTop(qMax(place.top(), desktop.top()));
        }
        move(place.topLeft());
    }
    QWidget::showEvent(event);
}
