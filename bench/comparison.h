#pragma once

#include "bench/stopwatch.h"

#include <QString>
#include <QStringList>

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
    // The median of the program's own CPU time per key over the rounds, in seconds.
    double medianCpuPerKey(int keys) const;
};

// What a window run is held to: its wall time against the shell loop's, and its own CPU per key.
struct Aims
{
    double ratio;
    double cpuPerKey;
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

// The columns that every comparison table shows, and one row of them.
QStringList comparisonHeaders();
QStringList comparisonCells(const QString &label, const Comparison &comparison, int keys,
                            const Aims &aims);
// How to read those columns.
QStringList comparisonNotes();

} // namespace bench
