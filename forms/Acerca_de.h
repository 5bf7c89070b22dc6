#pragma once

#include <QWidget>

#include <memory>

class TRSA;

namespace Ui {
class TAcercade;
}

// The About window: two logos, three lines of credits and "Aceptar". It is only ever shown and
// hidden; it has no system menu and no buttons in its title bar.
class TAcercade : public QWidget
{
    Q_OBJECT

public:
    explicit TAcercade(TRSA *rsa);
    ~TAcercade() override;

public slots:
    void BtAceptarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TAcercade> ui;
    TRSA *m_rsa;
    bool m_placed = false;
};
