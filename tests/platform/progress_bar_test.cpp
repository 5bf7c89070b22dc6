#include "platform/progress_bar.h"
#include "tests/warnings.h"

#include <QScreen>
#include <QtTest>

namespace {

const QColor Filled(Qt::red);

// The filled pixels on the middle line of the bar as the screen shows it.
int filledOnScreen(QWidget &window, const QWidget &bar)
{
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    const int y = bar.geometry().center().y();
    int count = 0;
    for (int x = bar.geometry().left(); x <= bar.geometry().right(); ++x)
        if (shot.pixelColor(x, y) == Filled)
            ++count;
    return count;
}

} // namespace

class ProgressBarTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }

    void stepIsPaintedByTheEventLoop_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("filled");
        QTest::newRow("first of four") << 4 << 1 << 25;
        QTest::newRow("third of four") << 4 << 3 << 75;
        QTest::newRow("first of three") << 3 << 1 << 33;
        QTest::newRow("last") << 4 << 4 << 100;
        QTest::newRow("one key") << 1 << 1 << 100;
    }

    // A step moves the value at once and the screen only when the event loop paints, with the
    // filled part in proportion to the steps done.
    void stepIsPaintedByTheEventLoop()
    {
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(int, filled);

        QWidget window;
        window.resize(140, 40);
        platform::ProgressBar bar(&window);
        // 100 pixels inside a frame of one.
        bar.setGeometry(10, 10, 102, 20);
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Highlight, Filled);
        bar.setPalette(palette);
        platform::setProgressRange(&bar, 0, maximum);
        bar.setPosition(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(filledOnScreen(window, bar), 0);

        bar.setPosition(position);
        QCOMPARE(bar.value(), position);
        QCOMPARE(filledOnScreen(window, bar), 0);
        QTRY_COMPARE(filledOnScreen(window, bar), filled);
    }
};

QTEST_MAIN(ProgressBarTest)
#include "progress_bar_test.moc"
