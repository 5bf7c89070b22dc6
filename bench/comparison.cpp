#include "bench/comparison.h"

#include <algorithm>
#include <numeric>

namespace bench {
namespace {

std::vector<double> ratios(const Comparison &comparison)
{
    std::vector<double> values;
    for (size_t round = 0; round < comparison.window.size(); ++round)
        values.push_back(comparison.window[round].wall / comparison.shell[round].wall);
    return values;
}

std::vector<double> walls(const std::vector<Span> &spans)
{
    std::vector<double> values;
    for (const Span &span : spans)
        values.push_back(span.wall);
    return values;
}

double total(const std::vector<double> &values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Comparison::medianWindow() const
{
    return median(walls(window));
}

double Comparison::medianShell() const
{
    return median(walls(shell));
}

double Comparison::medianRatio() const
{
    return median(ratios(*this));
}

double Comparison::pooledRatio() const
{
    return total(walls(window)) / total(walls(shell));
}

double Comparison::lowestRatio() const
{
    const std::vector<double> values = ratios(*this);
    return *std::min_element(values.begin(), values.end());
}

double Comparison::highestRatio() const
{
    const std::vector<double> values = ratios(*this);
    return *std::max_element(values.begin(), values.end());
}

double Comparison::medianCpuShare() const
{
    std::vector<double> shares;
    for (const Span &span : window)
        shares.push_back(span.cpuShare());
    return median(shares);
}

double Comparison::medianCpuPerKey(int keys) const
{
    std::vector<double> perKey;
    for (const Span &span : window)
        perKey.push_back(span.cpu / keys);
    return median(perKey);
}

Comparison alternate(int rounds, const Run &window, const Run &shell)
{
    Comparison comparison;
    for (int round = 0; round < rounds; ++round) {
        Span span;
        comparison.allDone = window(&span) && comparison.allDone;
        comparison.window.push_back(span);
        span = {};
        comparison.allDone = shell(&span) && comparison.allDone;
        comparison.shell.push_back(span);
    }
    return comparison;
}

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 3);
}

QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 3);
}

QString percentText(double share)
{
    return QString::number(share * 100, 'f', 2) + QLatin1Char('%');
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("missed");
}

QStringList comparisonHeaders()
{
    return {QStringLiteral("keys x bits"),  QStringLiteral("window s"),
            QStringLiteral("shell s"),      QStringLiteral("window/shell"),
            QStringLiteral("pooled"),       QStringLiteral("round range"),
            QStringLiteral("aim"),          QStringLiteral("own CPU ms/key"),
            QStringLiteral("aim"),          QStringLiteral("own CPU share"),
            QStringLiteral("all runs done")};
}

QStringList comparisonCells(const QString &label, const Comparison &comparison, int keys,
                            const Aims &aims)
{
    const double cpuPerKey = comparison.medianCpuPerKey(keys);
    return {label,
            secondsText(comparison.medianWindow()),
            secondsText(comparison.medianShell()),
            ratioText(comparison.medianRatio()),
            ratioText(comparison.pooledRatio()),
            ratioText(comparison.lowestRatio()) + QStringLiteral("..") +
                ratioText(comparison.highestRatio()),
            QStringLiteral("≤ %1 ").arg(aims.ratio, 0, 'f', 2) +
                verdict(comparison.medianRatio() <= aims.ratio),
            QString::number(cpuPerKey * 1e3, 'f', 3),
            QStringLiteral("≤ %1 ").arg(aims.cpuPerKey * 1e3, 0, 'f', 1) +
                verdict(cpuPerKey <= aims.cpuPerKey),
            percentText(comparison.medianCpuShare()),
            comparison.allDone ? QStringLiteral("yes") : QStringLiteral("NO")};
}

QStringList comparisonNotes()
{
    return {QStringLiteral("own CPU: the program's user+system time over the run, all its threads "
                           "and its children excluded, per key and as a share of the run's wall "
                           "time (medians over the rounds). It includes painting the window and "
                           "answering the boxes of the run."),
            QStringLiteral("Offscreen unless QT_QPA_PLATFORM says otherwise: run with "
                           "QT_QPA_PLATFORM=xcb under an X server to measure what users see.")};
}

} // namespace bench
