#pragma once

#include <QElapsedTimer>

namespace bench {

// What one measured span cost: wall time, and the CPU time of this process alone (user and
// system, all its threads), which leaves out the children it ran.
struct Span
{
    double wall = 0;
    double cpu = 0;

    double cpuShare() const { return wall > 0 ? cpu / wall : 0; }
};

// Starts measuring when built.
class Stopwatch
{
public:
    Stopwatch();

    Span elapsed() const;

private:
    QElapsedTimer m_wall;
    double m_cpuAtStart;
};

} // namespace bench
