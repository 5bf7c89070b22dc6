#pragma once

#include <QObject>
#include <QStringList>

class QEvent;

namespace bench {

// Presses OK in every message box as soon as it is shown, and keeps its text. It watches the
// application's events instead of polling on a timer, so that it neither adds CPU time to a run
// nor leaves a report box waiting for the next tick.
class ReportCloser : public QObject
{
public:
    ReportCloser();
    ~ReportCloser() override;

    // The texts of the boxes shown since the last call.
    QStringList takeTexts();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_texts;
};

} // namespace bench
