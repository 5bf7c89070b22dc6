#include "bench/stopwatch.h"

#include <sys/resource.h>

namespace bench {
namespace {

double seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

double ownCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

Stopwatch::Stopwatch() : m_cpuAtStart(ownCpuSeconds())
{
    m_wall.start();
}

Span Stopwatch::elapsed() const
{
    Span span;
    span.wall = double(m_wall.nsecsElapsed()) / 1e9;
    span.cpu = ownCpuSeconds() - m_cpuAtStart;
    return span;
}

} // namespace bench
