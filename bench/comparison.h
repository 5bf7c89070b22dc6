#pragma once

#include "bench/stopwatch.h"

#include <QString>

#include <functional>
#include <vector>

namespace bench {

// The rounds of a window run against a shell loop doing the same openssl work, taken in turn so
// that a slow stretch of the machine, or of the random primes, falls on both sides alike.
struct Comparison
{
    std::vector<Span> window;
    std::vector<Span> shell;
    // Every run did all its work (files written, report seen), so the figures compare like with
    // like.
    bool allDone = true;

    double medianWindow() const;
    double medianShell() const;
    // The median of the round-by-round ratios window/shell.
    double medianRatio() const;
    // All window time over all shell time: steadier than the median when single rounds vary.
    double pooledRatio() const;
    double lowestRatio() const;
    double highestRatio() const;
    // The median share of the wall time that the program spent on the CPU itself.
    double medianCpuShare() const;
};

// One run of one side: fills span, and gives false when the run did not do all its work.
using Run = std::function<bool(Span *span)>;

// window, shell, window, shell ... rounds times each.
Comparison alternate(int rounds, const Run &window, const Run &shell);

double median(std::vector<double> values);

QString secondsText(double seconds);
QString ratioText(double ratio);
QString percentText(double share);
// "met" or "missed" for a figure against its aim.
QString verdict(bool met);

} // namespace bench
