#pragma once

#include <QRadioButton>

namespace platform {

// A radio button that reports when it becomes the checked one (by the user or by the program),
// and is a tab stop only while checked, so the tab key reaches a group at its checked button.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *parent = nullptr);

signals:
    void becameChecked();
};

} // namespace platform
