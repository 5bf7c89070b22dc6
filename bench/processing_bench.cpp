// The window's processing run against a plain shell loop of the same openssl rsa -text commands:
// on top of openssl the window reads both primes from each dump and places a row of three
// controls, and that extra work should stay small.

#include "bench/benchmarks.h"
#include "bench/comparison.h"
#include "bench/report_closer.h"
#include "bench/shell.h"
#include "bench/text_table.h"

#include "core/keys.h"
#include "platform/components.h"
#include "platform/line_edit.h"
#include "tests/gui/support.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {
namespace {

constexpr int Rounds = 5;
constexpr int Keys = 200;
constexpr int Bits = 1024;
const Aims ProcessingAims = {1.10, 1.2e-3};

QString freshDirTemplate()
{
    return QDir::tempPath() + QStringLiteral("/vintrelo-bench-XXXXXX");
}

QString keyName(int number)
{
    return QString::fromStdString(core::keyFileName("clave", number));
}

bool allDumpsWritten(const QString &dir)
{
    for (int i = 1; i <= Keys; ++i)
        if (!QFileInfo(dir + QStringLiteral("/RSA") + keyName(i)).isFile())
            return false;
    return true;
}

bool generateKeys(const QString &openssl, const QString &dir)
{
    QStringList names;
    for (int i = 1; i <= Keys; ++i)
        names << keyName(i);
    Span span;
    return runShell(
        dir,
        QStringLiteral("for f in %1; do %2 genrsa -traditional -out $f %3 2>/dev/null; "
                       "done")
            .arg(names.join(QLatin1Char(' ')), shellQuoted(openssl), QString::number(Bits)),
        &span);
}

void clearRows(QObject *box, TRSA &rsa)
{
    rsa.LimpiarCaja(box, QStringLiteral("TEPrimo"));
    rsa.LimpiarCaja(box, QStringLiteral("LbPrimo"));
    QCoreApplication::processEvents();
}

// The last row's three controls are there, and nothing past them.
bool allRowsPlaced(const QObject *box)
{
    const auto has = [box](const QString &name) {
        return platform::findComponent(box, name) != nullptr;
    };
    return has(QStringLiteral("LbPrimo%1").arg(Keys)) &&
           has(QStringLiteral("TEPrimo%1").arg(2 * Keys)) &&
           !has(QStringLiteral("LbPrimo%1").arg(Keys + 1)) &&
           !has(QStringLiteral("TEPrimo%1").arg(2 * Keys + 1));
}

// The rows of the last run are cleared first, outside the measure: the results table benchmark
// measures clearing on its own.
bool windowRun(guitest::Workbench &bench, ReportCloser &closer, Span *span)
{
    QObject *box = bench.get<QObject>("SBClavespq");
    clearRows(box, bench.rsa());
    const QTemporaryDir dir(freshDirTemplate());
    bench.rsa().DirectorioInicio = dir.path();
    closer.takeTexts();

    const Stopwatch watch;
    bench.rsa().ProcesarClaves();
    QCoreApplication::processEvents();
    *span = watch.elapsed();

    return closer.takeTexts().isEmpty() && allRowsPlaced(box) && allDumpsWritten(dir.path());
}

bool shellRun(const QString &openssl, const QString &keyDir, Span *span)
{
    const QTemporaryDir dir(freshDirTemplate());
    // ${f##*/} is expanded by the shell itself, where basename would fork once per key.
    const QString loop =
        QStringLiteral("for f in %1/clave*.txt; do %2 rsa -in \"$f\" -text -out \"RSA${f##*/}\" "
                       "2>/dev/null; done")
            .arg(shellQuoted(keyDir), shellQuoted(openssl));
    return runShell(dir.path(), loop, span) && allDumpsWritten(dir.path());
}

} // namespace

void processingBenchmark(const QString &openssl, ReportCloser &closer)
{
    const QTemporaryDir keyDir(freshDirTemplate());
    if (!generateKeys(openssl, keyDir.path())) {
        std::printf("\nKey processing: skipped, the %d keys could not be generated.\n", Keys);
        return;
    }

    guitest::Workbench bench;
    guitest::click(bench.get<QWidget>("RBProcesador"));
    bench.get<platform::LineEdit>("TEPath")->setProgramText(openssl);
    for (int i = 1; i <= Keys; ++i)
        bench.rsa().ArchivosClave << keyDir.filePath(keyName(i));

    const Comparison comparison = alternate(
        Rounds, [&](Span *span) { return windowRun(bench, closer, span); },
        [&](Span *span) { return shellRun(openssl, keyDir.path(), span); });

    TextTable table(QStringLiteral("Key processing: window run against a shell loop of the same "
                                   "openssl commands (%1 rounds alternating, medians; %2)")
                        .arg(Rounds)
                        .arg(QGuiApplication::platformName()),
                    comparisonHeaders());
    table.addRow(comparisonCells(QStringLiteral("%1 x %2").arg(Keys).arg(Bits), comparison, Keys,
                                 ProcessingAims));
    table.addNote(QStringLiteral("The window's run includes painting its rows; clearing the rows "
                                 "of the previous round is left out."));
    for (const QString &note : comparisonNotes())
        table.addNote(note);
    table.print();
}

} // namespace bench
