#pragma once

#include <QString>

namespace bench {

class ReportCloser;

// Each benchmark prints its own table; none of them fails.
void generationBenchmark(const QString &openssl, ReportCloser &closer);
void processingBenchmark(const QString &openssl, ReportCloser &closer);
void resultsTableBenchmark();

} // namespace bench
