#pragma once

class QProgressBar;

namespace platform {

// Sets a progress bar's range; a maximum below the minimum is refused with a failure, as the
// windows expect of a progress bar, where Qt would quietly move the minimum.
void setProgressRange(QProgressBar *bar, int minimum, int maximum);

// Moves a progress bar on without painting it there and then: Qt would repaint the bar, and all
// that lies under it, at every step; the event loop paints once for the steps since its last turn.
void setProgressPosition(QProgressBar *bar, int position);

} // namespace platform
