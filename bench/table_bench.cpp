// The results box's rows: placing rows as the processing run does and clearing them as the window
// does, at ten, a hundred and 999 rows. A row should cost about the same however many rows the
// box already holds.

#include "bench/benchmarks.h"
#include "bench/comparison.h"
#include "bench/text_table.h"

#include "core/grid.h"
#include "platform/components.h"
#include "tests/gui/support.h"

#include <QCoreApplication>

namespace bench {
namespace {

struct Size
{
    int rows;
    int repetitions;
};

// Small sizes take more repetitions: their spans are short and the timer's grain shows more.
const Size Sizes[] = {{10, 30}, {100, 10}, {999, 5}};
const double GrowthAim = 2.0;

// As long as a 1024-bit key's prime in hexadecimal.
const QString Prime = QStringLiteral("e3").repeated(64);

// The three controls of each row, with the placers and the cells of the processing run.
void insertRows(TRSA &rsa, QObject *box, int rows)
{
    const auto onClick = [&rsa](QObject *sender) { rsa.Seleccionar(sender); };
    for (int row = 1; row <= rows; ++row) {
        {
            TControlLabel placer(box);
            static_cast<core::Grid &>(placer) = {5, 5, 50, 25, 2, 5};
            placer.InsertarLabel(0, row, QString::fromStdString(core::rowCaption(row)));
        }
        {
            TControlEdit placer(box);
            static_cast<core::Grid &>(placer) = {55, 5, 350, 25, 15, 5};
            placer.InsertarEdit(0, row, Prime, onClick);
        }
        {
            TControlEdit placer(box);
            static_cast<core::Grid &>(placer) = {400, 5, 350, 25, 15, 5};
            placer.InsertarEdit(0, row, Prime, onClick);
        }
    }
}

void clearRows(TRSA &rsa, QObject *box)
{
    rsa.LimpiarCaja(box, QStringLiteral("TEPrimo"));
    rsa.LimpiarCaja(box, QStringLiteral("LbPrimo"));
}

bool holdsRows(const QObject *box, int rows)
{
    const bool last =
        rows == 0 || (platform::findComponent(box, QStringLiteral("LbPrimo%1").arg(rows)) &&
                      platform::findComponent(box, QStringLiteral("TEPrimo%1").arg(2 * rows)));
    return last && !platform::findComponent(box, QStringLiteral("LbPrimo%1").arg(rows + 1)) &&
           !platform::findComponent(box, QStringLiteral("TEPrimo%1").arg(2 * rows + 1));
}

struct Cost
{
    // Medians over the repetitions, in seconds for all rows.
    double insert = 0;
    double clear = 0;
    bool rowsRight = true;
};

// Pending events are handled inside each span: the box fits its scrolled area and the controls
// are painted after the calls return.
Cost measure(TRSA &rsa, QObject *box, const Size &size)
{
    std::vector<double> inserts;
    std::vector<double> clears;
    Cost cost;
    for (int repetition = 0; repetition < size.repetitions; ++repetition) {
        const Stopwatch insertWatch;
        insertRows(rsa, box, size.rows);
        QCoreApplication::processEvents();
        inserts.push_back(insertWatch.elapsed().wall);
        cost.rowsRight = holdsRows(box, size.rows) && cost.rowsRight;

        const Stopwatch clearWatch;
        clearRows(rsa, box);
        QCoreApplication::processEvents();
        clears.push_back(clearWatch.elapsed().wall);
        cost.rowsRight = holdsRows(box, 0) && cost.rowsRight;
    }
    cost.insert = median(inserts);
    cost.clear = median(clears);
    return cost;
}

QString microsecondsPerRow(double seconds, int rows)
{
    return QString::number(seconds / rows * 1e6, 'f', 1);
}

QString milliseconds(double seconds)
{
    return QString::number(seconds * 1e3, 'f', 2);
}

} // namespace

void resultsTableBenchmark()
{
    guitest::Workbench bench;
    guitest::click(bench.get<QWidget>("RBProcesador"));
    QObject *box = bench.get<QObject>("SBClavespq");

    // Fonts, styles and caches settle in a first round that is not counted.
    measure(bench.rsa(), box, {100, 1});

    TextTable table(QStringLiteral("Results box: insert then clear rows of three controls "
                                   "(medians over the repetitions)"),
                    {QStringLiteral("rows"), QStringLiteral("repetitions"),
                     QStringLiteral("insert µs/row"), QStringLiteral("clear µs/row"),
                     QStringLiteral("insert ms"), QStringLiteral("clear ms"),
                     QStringLiteral("rows right")});
    std::vector<Cost> costs;
    for (const Size &size : Sizes) {
        const Cost cost = measure(bench.rsa(), box, size);
        costs.push_back(cost);
        table.addRow({QString::number(size.rows), QString::number(size.repetitions),
                      microsecondsPerRow(cost.insert, size.rows),
                      microsecondsPerRow(cost.clear, size.rows), milliseconds(cost.insert),
                      milliseconds(cost.clear),
                      cost.rowsRight ? QStringLiteral("yes") : QStringLiteral("NO")});
    }

    const Size &smallest = Sizes[0];
    const Size &largest = Sizes[std::size(Sizes) - 1];
    const auto growth = [&](double Cost::*part) {
        return (costs.back().*part / largest.rows) / (costs.front().*part / smallest.rows);
    };
    const double insertGrowth = growth(&Cost::insert);
    const double clearGrowth = growth(&Cost::clear);
    const double largestTotal = costs.back().insert + costs.back().clear;
    table.addNote(QStringLiteral("Per-row cost at %1 rows against %2 rows: insert %3, clear %4 "
                                 "(aim ≤ %5: %6, %7).")
                      .arg(largest.rows)
                      .arg(smallest.rows)
                      .arg(ratioText(insertGrowth), ratioText(clearGrowth))
                      .arg(GrowthAim, 0, 'f', 1)
                      .arg(verdict(insertGrowth <= GrowthAim), verdict(clearGrowth <= GrowthAim)));
    table.addNote(QStringLiteral("%1 rows inserted and cleared in %2 s: %3 a second.")
                      .arg(largest.rows)
                      .arg(secondsText(largestTotal), largestTotal < 1
                                                          ? QStringLiteral("under")
                                                          : QStringLiteral("NOT under")));
    table.print();
}

} // namespace bench
