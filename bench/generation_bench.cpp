// The window's key generation run against a plain shell loop of the same openssl genrsa commands:
// openssl does nearly all of the work, so the window should cost little beyond it.

#include "bench/benchmarks.h"
#include "bench/comparison.h"
#include "bench/report_closer.h"
#include "bench/shell.h"
#include "bench/text_table.h"

#include "core/keys.h"
#include "core/messages.h"
#include "platform/line_edit.h"
#include "tests/gui/support.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>

namespace bench {
namespace {

struct KeySet
{
    int keys;
    int bits;
    int rounds;
};

// Long keys take long: fewer rounds keep the benchmark within a few minutes.
const KeySet KeySets[] = {{100, 1024, 5}, {20, 2048, 3}};
const Aims GenerationAims = {1.10, 0.5e-3};

QString freshDirTemplate()
{
    return QDir::tempPath() + QStringLiteral("/vintrelo-bench-XXXXXX");
}

bool allKeysWritten(const QString &dir, int keys)
{
    for (int i = 1; i <= keys; ++i)
        if (!QFileInfo(dir + QLatin1Char('/') +
                       QString::fromStdString(core::keyFileName(core::defaultBaseName, i)))
                 .isFile())
            return false;
    return true;
}

// The numbers are listed up front: a $(printf) per key would fork a subshell the window never pays
// for.
QString shellLoop(const QString &openssl, const KeySet &set)
{
    QStringList numbers;
    for (int i = 1; i <= set.keys; ++i)
        numbers << QString::asprintf("%03d", i);
    return QStringLiteral("for n in %1; do %2 genrsa -traditional -out clave$n.txt %3 2>/dev/null; "
                          "done")
        .arg(numbers.join(QLatin1Char(' ')), shellQuoted(openssl), QString::number(set.bits));
}

// One run as the user starts it: the edits filled in, "Ejecutar" clicked, the report answered.
bool windowRun(guitest::Workbench &bench, ReportCloser &closer, const QString &openssl,
               const KeySet &set, Span *span)
{
    const QTemporaryDir dir(freshDirTemplate());
    bench.rsa().DirectorioInicio = dir.path();
    bench.get<QLineEdit>("TENumClaves")->setText(QString::number(set.keys));
    bench.get<QLineEdit>("TETamClave")->setText(QString::number(set.bits));
    bench.get<QLineEdit>("TENomBase64")->setText(QString::fromUtf8(core::defaultBaseName));
    bench.get<platform::LineEdit>("TEPath")->setProgramText(openssl);
    closer.takeTexts();

    const Stopwatch watch;
    guitest::click(bench.get<QWidget>("BtEjecutar"));
    QCoreApplication::processEvents();
    *span = watch.elapsed();

    const QStringList expected{QString::fromStdString(core::keysGenerated(set.keys))};
    return closer.takeTexts() == expected && allKeysWritten(dir.path(), set.keys);
}

bool shellRun(const QString &openssl, const KeySet &set, Span *span)
{
    const QTemporaryDir dir(freshDirTemplate());
    return runShell(dir.path(), shellLoop(openssl, set), span) &&
           allKeysWritten(dir.path(), set.keys);
}

} // namespace

void generationBenchmark(const QString &openssl, ReportCloser &closer)
{
    guitest::Workbench bench;
    TextTable table(QStringLiteral("Key generation: window run against a shell loop of the same "
                                   "openssl commands (rounds alternating, medians; %1)")
                        .arg(QGuiApplication::platformName()),
                    comparisonHeaders());
    for (const KeySet &set : KeySets) {
        const Comparison comparison = alternate(
            set.rounds, [&](Span *span) { return windowRun(bench, closer, openssl, set, span); },
            [&](Span *span) { return shellRun(openssl, set, span); });
        table.addRow(comparisonCells(QStringLiteral("%1 x %2").arg(set.keys).arg(set.bits),
                                     comparison, set.keys, GenerationAims));
    }
    table.addNote(QStringLiteral(
        "Variance is high: each key's time depends on how soon openssl finds random primes, so "
        "single rounds swing both ways; read the median and pooled ratios, not one round."));
    for (const QString &note : comparisonNotes())
        table.addNote(note);
    table.print();
}

} // namespace bench
