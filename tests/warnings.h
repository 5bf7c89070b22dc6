#pragma once

#include <QRegularExpression>
#include <QtTest>

namespace testwarnings {

// The offscreen plugin's notes on what it cannot do (raise, grab, size hints) are noise.
inline const QString noise = QStringLiteral("This plugin does not support");

// Qt Test's own handler, which logs every message.
inline QtMessageHandler testLog = nullptr;

inline void failOnCritical(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    testLog(type, context, message);
    if (type == QtCriticalMsg && !message.startsWith(noise) && QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("Qt critical message: ") + message), context.file,
                     context.line);
}

// Fails the running test function on any Qt warning or critical message but for the noise: a
// connection of a window description to a missing slot prints only a warning. Qt Test forgets
// this after each function, so call it from init() (and from initTestCase() where that does work).
inline void failOnWarnings()
{
    static const QRegularExpression notNoise(QStringLiteral("^(?!") +
                                             QRegularExpression::escape(noise) + QLatin1Char(')'));
    QTest::failOnWarning(notNoise);
    // Qt Test 6.4 fails on warnings alone: criticals are failed here, once Qt Test has logged
    // them. Qt Test installs its handler when qExec starts, so ours goes in front of it now.
    const QtMessageHandler previous = qInstallMessageHandler(failOnCritical);
    if (previous != failOnCritical)
        testLog = previous;
}

} // namespace testwarnings
