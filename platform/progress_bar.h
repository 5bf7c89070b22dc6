#pragma once

class QProgressBar;

namespace platform {

// Sets a progress bar's range; a maximum below the minimum is refused with a failure, as the
// windows expect of a progress bar, where Qt would quietly move the minimum.
void setProgressRange(QProgressBar *bar, int minimum, int maximum);

} // namespace platform
