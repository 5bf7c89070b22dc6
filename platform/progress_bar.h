#pragma once

#include <QProgressBar>

namespace platform {

// A progress bar drawn as a thin frame around its filled part. The styles' bars (stripes, chunks,
// shaded panels) cost more to paint than all else a step of a run does, and the window paints the
// bar once for every key.
class ProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit ProgressBar(QWidget *parent = nullptr);

    // Moves the bar on without painting it there and then: Qt would repaint the bar at every step;
    // the event loop paints it once for the steps since its last turn.
    void setPosition(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Sets a progress bar's range; a maximum below the minimum is refused with a failure, as the
// windows expect of a progress bar, where Qt would quietly move the minimum.
void setProgressRange(QProgressBar *bar, int minimum, int maximum);

} // namespace platform
