#include "bench/benchmarks.h"
#include "bench/report_closer.h"

#include "platform/application.h"

#include <QFileInfo>

#include <cstdio>

namespace {

// The offscreen platform's notes on what it cannot do would break up the tables.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

} // namespace

// The figures are reported, never judged: the program always ends with 0.
int main(int argc, char *argv[])
{
    // Offscreen unless told otherwise: QT_QPA_PLATFORM=xcb measures under a real X server.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    platform::Application app(argc, argv);
    bench::ReportCloser closer;

    const QString openssl = QStringLiteral(OPENSSL_PROGRAM);
    if (QFileInfo(openssl).isExecutable()) {
        bench::generationBenchmark(openssl, closer);
        bench::processingBenchmark(openssl, closer);
    } else {
        std::printf("\nKey generation and processing: skipped, %s is not there.\n",
                    openssl.toUtf8().constData());
    }
    bench::resultsTableBenchmark();
    return 0;
}
