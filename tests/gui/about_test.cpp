/*
 * Checks the About window (TAcercade) of the main window (TRSA): its controls and pictures, the
 * system menu item that opens it, where it appears and what it does to the main window. Each test
 * builds its own Workbench, opens the window through the menu or by passing the command number to
 * WMSysCommand, and then reads the main window's groups, colours and DirectorioInicio. Opening
 * disables the three groups but leaves their colours and DirectorioInicio alone. Outside a run,
 * Aceptar enables the groups of the current mode again and takes the current directory as
 * DirectorioInicio, while closing the window does neither. During a run, Aceptar still takes the
 * directory, but the controls stay locked until the run ends.
 */
#include "tests/gui/support.h"

#include "platform/files.h"
#include "platform/line_edit.h"
#include "platform/system_menu.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using guitest::ModalAnswers;
using guitest::Workbench;

namespace {

// The menu item carries this number in a property and WMSysCommand receives it, so both paths must
// agree on it.
const quint32 AboutCommand = 1025;
QMenu *systemMenu(TRSA &rsa)
{
    return platform::SystemMenu::of(&rsa)->menu();
}

// Returns all matches instead of the first, so that callers can check for exactly one and a
// duplicate item shows up as size 2.
QList<QAction *> aboutItems(TRSA &rsa)
{
    QList<QAction *> items;
    for (QAction *action : systemMenu(rsa)->actions())
        if (!action->isSeparator() && action->text() == QStringLiteral("Acerca de Vintrelo"))
            items << action;
    return items;
}

// Chooses "Acerca de Vintrelo" in the main window's system menu.
void chooseAbout(Workbench &bench)
{
    const QList<QAction *> items = aboutItems(bench.rsa());
    // A failed check leaves this helper before front() meets an empty list, but the calling test
    // goes on with its next line.
    QCOMPARE(items.size(), 1);
    items.front()->trigger();
    // Showing a window is asynchronous; without this wait a test could read the geometry of a
    // window not yet placed on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&bench.about()));
}

QPushButton *aceptar(Workbench &bench)
{
    return bench.about().findChild<QPushButton *>(QStringLiteral("BtAceptar"));
}

// The enabled state of the three groups of the main window, as "S G P" with + or -.
QString groupsEnabled(Workbench &bench)
{
    // The bench starts in generator mode, which reads "+ + -". Processor mode reads "+ - +", and
    // "- - -" means that the main window is locked.
    QStringList states;
    for (const char *name : {"GBSeleccion", "GBGenerador", "GBProcesador"})
        states << (bench.get<QWidget>(name)->isEnabled() ? QStringLiteral("+")
                                                         : QStringLiteral("-"));
    return states.join(QLatin1Char(' '));
}

// The mode as the groups show it: which one takes input and in which colour.
void verifyMode(Workbench &bench, bool processor)
{
    QWidget *generator = bench.get<QWidget>("GBGenerador");
    QWidget *processorGroup = bench.get<QWidget>("GBProcesador");
    // Exactly one of the two groups may take input, and the button inside each must follow its
    // group.
    QCOMPARE(generator->isEnabled(), !processor);
    QCOMPARE(bench.get<QWidget>("BtEjecutar")->isEnabled(), !processor);
    QCOMPARE(processorGroup->isEnabled(), processor);
    QCOMPARE(bench.get<QWidget>("BtSelecArchivos")->isEnabled(), processor);
    // The colour is checked apart from the enabled state because the two can differ: with the
    // About window open both groups are disabled, yet the one of the current mode stays green.
    QCOMPARE(guitest::groupColour(generator),
             processor ? guitest::buttonFace() : guitest::MoneyGreen);
    QCOMPARE(guitest::groupColour(processorGroup),
             processor ? guitest::MoneyGreen : guitest::buttonFace());
}

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, not just once for the class.
    void init() { testwarnings::failOnWarnings(); }
    void description_data();
    void description();
    void logosShowGifPictures_data();
    void logosShowGifPictures();
    void windowIcon();
    void systemMenuEndsWithAboutItem();
    void opensWithoutModalityOrColourChange_data();
    void opensWithoutModalityOrColourChange();
    void firstOpeningCentresOverMainWindow_data();
    void firstOpeningCentresOverMainWindow();
    void laterOpeningsKeepThePlace();
    void otherCommandsDoNotOpen_data();
    void otherCommandsDoNotOpen();
    void aceptarReappliesTheMode_data();
    void aceptarReappliesTheMode();
    void closingOnlyHides();
    void aceptarDuringRunKeepsTheLock();
};

void AboutTest::description_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // The three labels are 18 high and stacked without a gap: 84 + 18 = 102 and 102 + 18 = 120.
    // The last one ends at 138, above the button, which spans 146 to 171 of the window's height of
    // 176.
    QTest::newRow("LbInfo1") << "LbInfo1" << QRect(133, 84, 289, 18);
    QTest::newRow("LbInfo2") << "LbInfo2" << QRect(133, 102, 289, 18);
    QTest::newRow("Label1") << "Label1" << QRect(133, 120, 289, 18);
    QTest::newRow("BtAceptar") << "BtAceptar" << QRect(340, 146, 75, 25);
}

void AboutTest::description()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    Workbench bench;
    TAcercade &about = bench.about();
    QCOMPARE(about.objectName(), QStringLiteral("Acercade"));
    QCOMPARE(about.windowTitle(), QStringLiteral("Acerca de Vintrelo"));
    QCOMPARE(about.size(), QSize(427, 176));
    QVERIFY(about.isWindow());
    // Getting the window from the bench must not show it, since other tests take this reference
    // before they open it.
    QVERIFY(about.isHidden());

    auto *control = about.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->parentWidget(), &about);
    QCOMPARE(control->geometry(), geometry);
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QVERIFY(!label->text().isEmpty());
        // The mask drops the vertical bits, so only the horizontal centring is fixed here.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    } else {
        QCOMPARE(qobject_cast<QPushButton *>(control)->text(), QStringLiteral("Aceptar"));
    }
}

void AboutTest::logosShowGifPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");

    QTest::newRow("LogoVintrelo") << QStringLiteral("LogoVintrelo")
                                  << QStringLiteral(":/LogoVintrelo.gif") << QSize(127, 127);
    QTest::newRow("LogoRSA") << QStringLiteral("LogoRSA") << QStringLiteral(":/LogoRSA.gif")
                             << QSize(227, 78);
}

void AboutTest::logosShowGifPictures()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QSize, size);

    // Checked first, so that a missing resource is reported as such and not as an empty format or
    // an invalid size from the reader.
    QVERIFY2(QFile::exists(picture), "the windows' resources are not linked into this program");
    QImageReader reader(picture);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.size(), size);

    Workbench bench;
    auto *logo = bench.about().findChild<QLabel *>(name);
    QVERIFY2(logo, qPrintable(name));
    // The label has the picture's own size, so the picture fits it without scaling.
    QCOMPARE(logo->size(), size);
    QVERIFY(!logo->pixmap().isNull());
    // Compares the pixels; another picture of the same size would pass the checks before this one.
    QCOMPARE(logo->pixmap().toImage(), QPixmap(picture).toImage());
}

void AboutTest::windowIcon()
{
    Workbench bench;
    QVERIFY2(QFile::exists(QStringLiteral(":/vintrelo_96.png")),
             "the windows' resources are not linked into this program");
    const QIcon icon = bench.rsa().windowIcon();
    // Compares the whole list, so an extra size in the icon fails as well as a missing one.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(96, 96)});
    QCOMPARE(icon.pixmap(QSize(96, 96)).size(), QSize(96, 96));
}

void AboutTest::systemMenuEndsWithAboutItem()
{
    Workbench bench;
    const QList<QAction *> actions = systemMenu(bench.rsa())->actions();
    // Guards the index on the next line: with a single action, size() - 2 would be -1.
    QVERIFY(actions.size() >= 2);
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    QAction *last = actions.back();
    QCOMPARE(last->text(), QStringLiteral("Acerca de Vintrelo"));
    // A missing property converts to 0, which also fails here.
    QCOMPARE(last->property("_vintrelo_command").toUInt(), AboutCommand);
    QVERIFY(last->isEnabled());
    QCOMPARE(aboutItems(bench.rsa()).size(), 1);
}

void AboutTest::opensWithoutModalityOrColourChange_data()
{
    QTest::addColumn<bool>("processor");
    QTest::newRow("generator mode") << false;
    QTest::newRow("processor mode") << true;
}

void AboutTest::opensWithoutModalityOrColourChange()
{
    QFETCH(bool, processor);

    Workbench bench;
    if (processor)
        guitest::click(bench.get<QRadioButton>("RBProcesador"));
    QTemporaryDir elsewhere;
    // Makes the current directory differ from bench.dir(); otherwise the DirectorioInicio check
    // could not tell a kept value from one read again.
    QVERIFY(platform::setCurrentDirectory(elsewhere.path()));

    chooseAbout(bench);
    TAcercade &about = bench.about();
    QVERIFY(about.isVisible());
    QVERIFY(!about.isModal());
    QCOMPARE(about.windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(groupsEnabled(bench), QStringLiteral("- - -"));
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBGenerador")),
             processor ? guitest::buttonFace() : guitest::MoneyGreen);
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBProcesador")),
             processor ? guitest::MoneyGreen : guitest::buttonFace());
    // The selection group has the same colour in both modes.
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBSeleccion")),
             QApplication::palette().color(QPalette::ToolTipBase));
    // Opening is not the start of the program again.
    QCOMPARE(bench.rsa().DirectorioInicio, bench.dir());
    QVERIFY(aceptar(bench)->isEnabled());
}

void AboutTest::firstOpeningCentresOverMainWindow_data()
{
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<bool>("atLeftEdge");
    QTest::addColumn<bool>("atTopEdge");

    // Shifts count from wherever the main window first appears. The flags name the desktop edges
    // that must stop the About window; on an axis whose flag is false it must be centred.
    QTest::newRow("where the program put it") << QPoint(0, 0) << false << false;
    QTest::newRow("main window far up and left") << QPoint(-700, -560) << true << true;
    QTest::newRow("main window far left") << QPoint(-700, 0) << true << false;
    QTest::newRow("main window far up") << QPoint(0, -560) << false << true;
    // Only the left and top edges hold it back.
    QTest::newRow("main window far down and right") << QPoint(700, 560) << false << false;
}

void AboutTest::firstOpeningCentresOverMainWindow()
{
    QFETCH(QPoint, shift);
    QFETCH(bool, atLeftEdge);
    QFETCH(bool, atTopEdge);

    Workbench bench;
    TRSA &rsa = bench.rsa();
    // Spans all the screens of the virtual desktop, so its left and top need not be 0.
    const QRect desktop = rsa.screen()->availableVirtualGeometry();
    const QPoint start = rsa.frameGeometry().topLeft();
    rsa.move(start + shift);
    // The window system may apply a move later, and the About window is placed from the main
    // window's position, so the move must have arrived before the menu is used.
    QTRY_COMPARE(rsa.frameGeometry().topLeft(), start + shift);

    chooseAbout(bench);
    const QRect main = rsa.frameGeometry();
    const QRect about = bench.about().frameGeometry();
    QCOMPARE(bench.about().size(), QSize(427, 176));
    // One pixel of difference is allowed because halves are rounded. For example, a frame 428 wide
    // centred over one 801 wide starts at (801 - 428) / 2 = 186 and has its centre at 399, while
    // the wider one has it at 400.
    if (atLeftEdge)
        QCOMPARE(about.left(), desktop.left());
    else
        QVERIFY2(
            qAbs(about.center().x() - main.center().x()) <= 1,
            qPrintable(
                QStringLiteral("%1 against %2").arg(about.center().x()).arg(main.center().x())));
    // The vertical axis is judged on its own: in the "far left" row the window stops at the left
    // edge and is still centred from top to bottom.
    if (atTopEdge)
        QCOMPARE(about.top(), desktop.top());
    else
        QVERIFY2(
            qAbs(about.center().y() - main.center().y()) <= 1,
            qPrintable(
                QStringLiteral("%1 against %2").arg(about.center().y()).arg(main.center().y())));
}

void AboutTest::laterOpeningsKeepThePlace()
{
    Workbench bench;
    TAcercade &about = bench.about();
    chooseAbout(bench);
    const QPoint moved(20, 30);
    about.move(moved);
    QTRY_COMPARE(about.pos(), moved);

    // Chosen again while it shows: it stays where the user put it.
    chooseAbout(bench);
    QVERIFY(about.isVisible());
    QCOMPARE(about.pos(), moved);

    // Closed with its button and opened again after the main window moved: still there.
    guitest::click(aceptar(bench));
    QVERIFY(about.isHidden());
    // Moves the main window so that centring again would give a different place.
    bench.rsa().move(bench.rsa().pos() + QPoint(-50, -40));
    chooseAbout(bench);
    QCOMPARE(about.pos(), moved);
    QCOMPARE(groupsEnabled(bench), QStringLiteral("- - -"));
}

void AboutTest::otherCommandsDoNotOpen_data()
{
    QTest::addColumn<quint32>("command");
    // The whole number must match. 1025 | 0x10000 is 66561, which still has 1025 in its low 16
    // bits, and 1041 is 1025 + 16, with the same low four bits; neither may open the window.
    QTest::newRow("1024") << quint32(1024);
    QTest::newRow("1026") << quint32(1026);
    QTest::newRow("1025 with a high bit") << quint32(AboutCommand | 0x10000);
    QTest::newRow("1041") << quint32(1041);
    QTest::newRow("0") << quint32(0);
}

void AboutTest::otherCommandsDoNotOpen()
{
    QFETCH(quint32, command);

    Workbench bench;
    TRSA &rsa = bench.rsa();
    // Kept to show that an unknown command does not move or resize the main window either.
    const QRect place = rsa.geometry();
    rsa.WMSysCommand(command);
    QVERIFY(bench.about().isHidden());
    QCOMPARE(groupsEnabled(bench), QStringLiteral("+ + -"));
    QVERIFY(rsa.isVisible());
    QCOMPARE(rsa.windowState(), Qt::WindowNoState);
    QCOMPARE(rsa.geometry(), place);
}

void AboutTest::aceptarReappliesTheMode_data()
{
    QTest::addColumn<bool>("processor");
    QTest::addColumn<int>("times");
    // The rows with three rounds catch effects that add up, such as a menu item added at each
    // opening.
    QTest::newRow("generator mode, once") << false << 1;
    QTest::newRow("generator mode, three times") << false << 3;
    QTest::newRow("processor mode, once") << true << 1;
    QTest::newRow("processor mode, three times") << true << 3;
}

void AboutTest::aceptarReappliesTheMode()
{
    QFETCH(bool, processor);
    QFETCH(int, times);

    Workbench bench;
    TRSA &rsa = bench.rsa();
    if (processor)
        guitest::click(bench.get<QRadioButton>("RBProcesador"));
    const int menuItems = int(systemMenu(rsa)->actions().size());

    for (int i = 0; i < times; ++i) {
        // A new directory in each round, so a DirectorioInicio that is taken only the first time
        // fails in the second round.
        QTemporaryDir elsewhere;
        QVERIFY(platform::setCurrentDirectory(elsewhere.path()));
        chooseAbout(bench);
        QCOMPARE(groupsEnabled(bench), QStringLiteral("- - -"));

        guitest::click(aceptar(bench));
        QVERIFY(bench.about().isHidden());
        QCOMPARE(groupsEnabled(bench),
                 processor ? QStringLiteral("+ - +") : QStringLiteral("+ + -"));
        verifyMode(bench, processor);
        QCOMPARE(rsa.DirectorioInicio, elsewhere.path());
        QCOMPARE(bench.get<QRadioButton>("RBProcesador")->isChecked(), processor);
        QCOMPARE(aboutItems(rsa).size(), 1);
        QCOMPARE(systemMenu(rsa)->actions().size(), menuItems);
        // Leaves the temporary directory before its destructor removes it at the end of the round.
        QVERIFY(platform::setCurrentDirectory(bench.dir()));
    }
}

void AboutTest::closingOnlyHides()
{
    Workbench bench;
    TRSA &rsa = bench.rsa();
    TAcercade &about = bench.about();
    QTemporaryDir elsewhere;
    chooseAbout(bench);
    // Changed after the opening and before the close, so a close that read the directory would
    // show in DirectorioInicio.
    QVERIFY(platform::setCurrentDirectory(elsewhere.path()));

    // The same window object is used after this, so closing must not delete it.
    QVERIFY(about.close());
    QVERIFY(about.isHidden());
    QCOMPARE(groupsEnabled(bench), QStringLiteral("- - -"));
    QCOMPARE(rsa.DirectorioInicio, bench.dir());
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBGenerador")), guitest::MoneyGreen);

    // Only "Aceptar" gives the main window back.
    chooseAbout(bench);
    guitest::click(aceptar(bench));
    QVERIFY(about.isHidden());
    QCOMPARE(groupsEnabled(bench), QStringLiteral("+ + -"));
    verifyMode(bench, false);
    // Aceptar takes the directory that is current when it is pressed, here the one set before the
    // close.
    QCOMPARE(rsa.DirectorioInicio, elsewhere.path());
}

void AboutTest::aceptarDuringRunKeepsTheLock()
{
    Workbench bench;
    TRSA &rsa = bench.rsa();
    QTemporaryDir elsewhere;
    // Each key waits for the test to let it go, so the run is surely still on when the About
    // window is used.
    guitest::FakeHold hold(bench.path(QStringLiteral("release")));
    const QString fake = guitest::installFakeOpenssl(bench.dir());
    // setProgramText keeps a path whole even beyond the edit's length limit, which a temporary
    // directory could exceed.
    bench.get<platform::LineEdit>("TEPath")->setProgramText(fake);
    bench.get<QLineEdit>("TENumClaves")->setText(QStringLiteral("2"));

    // Filled in while the run is on and compared after the click on BtEjecutar has returned.
    QStringList duringRun;
    QString directoryAfterAceptar;
    bool aboutHiddenAfterAceptar = false;
    auto *bar = bench.get<QProgressBar>("PBProgreso");
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        // This value must come while the keys are still held, because hold.release() is called
        // only from the timer started here.
        if (value != 1)
            return;
        // The zero timer puts the work off until control is back in the event loop, so the About
        // window is not used from inside the progress bar's signal.
        QTimer::singleShot(0, bar, [&] {
            // Sends the command directly, as chooseAbout would wait in an event loop of its own;
            // the window must be visible as soon as the call returns.
            rsa.WMSysCommand(AboutCommand);
            QVERIFY(bench.about().isVisible());
            QVERIFY(platform::setCurrentDirectory(elsewhere.path()));
            guitest::click(aceptar(bench));
            aboutHiddenAfterAceptar = bench.about().isHidden();
            directoryAfterAceptar = rsa.DirectorioInicio;
            // Collects the names of controls that are wrongly enabled, so a failure lists them;
            // the expected list is empty.
            for (const char *name : {"BtEjecutar", "RBProcesador", "RBGenerador", "TEPath",
                                     "BtExplorar", "GBSeleccion", "GBGenerador"})
                if (bench.get<QWidget>(name)->isEnabled())
                    duringRun << QLatin1String(name);
            // Comes last: once released, the run can end and enable the controls, which would
            // spoil the samples taken above.
            hold.release();
        });
    });

    ModalAnswers answers;
    // The answer must be queued before the click, since the closing message is modal and appears
    // before the click returns.
    answers.thenPress(QMessageBox::Ok);
    guitest::click(bench.get<QPushButton>("BtEjecutar"));

    QCOMPARE(answers.texts(), QStringList{QString::fromUtf8("2 claves RSA generadas con éxito!")});
    QCOMPARE(answers.unexpected(), 0);
    QVERIFY(aboutHiddenAfterAceptar);
    QCOMPARE(directoryAfterAceptar, elsewhere.path());
    QCOMPARE(duringRun, QStringList());

    // The run's own end gives the controls back, in generator mode.
    QVERIFY(bench.about().isHidden());
    QCOMPARE(groupsEnabled(bench), QStringLiteral("+ + -"));
    verifyMode(bench, false);
    // These controls were locked during the run and are not covered by verifyMode.
    for (const char *name : {"RBProcesador", "RBGenerador", "TEPath", "BtExplorar"})
        QVERIFY2(bench.get<QWidget>(name)->isEnabled(), name);
    QVERIFY(bar->isHidden());
}

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
VINTRELO_GUI_TEST_MAIN(AboutTest)
#include "about_test.moc"
