/*
 * Changes the focus policy at each toggle, StrongFocus when checked and ClickFocus otherwise,
 * before it emits becameChecked.
 */
#include "platform/radio_button.h"

namespace platform {

RadioButton::RadioButton(QWidget *parent) : QRadioButton(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        if (checked)
            emit becameChecked();
    });
}

} // namespace platform
