#pragma once

#include "bench/stopwatch.h"

#include <QString>

namespace bench {

// text quoted for /bin/sh, whatever it holds.
QString shellQuoted(const QString &text);

// Runs script with /bin/sh -c in dir, its standard streams on /dev/null, and waits for it without
// an event loop. span receives the cost from the start to the reaped end; false when the shell
// could not start or did not exit with 0.
bool runShell(const QString &dir, const QString &script, Span *span);

} // namespace bench
