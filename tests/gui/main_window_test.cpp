#include "tests/gui/support.h"

#include "platform/components.h"
#include "platform/files.h"
#include "platform/line_edit.h"
#include "platform/scroll_box.h"
#include "platform/system_menu.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using guitest::Workbench;

namespace {

// A component named in the results box as a row would be, without the row placers.
QLabel *addNamed(QWidget *box, const QString &name)
{
    auto *label = new QLabel(static_cast<platform::ScrollBox *>(box)->content());
    platform::own(box, label);
    label->setObjectName(name);
    return label;
}

QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Opens the system menu by a right-click on the strip between the groups, the window's own
// background, and gives the texts of its enabled standard items; the menu is closed again.
QStringList enabledStandardItems(Workbench &bench, QMenu *menu)
{
    QWidget *background = bench.get<QWidget>("ContenidoVentana");
    const QPoint gap(400, 232);
    QContextMenuEvent event(QContextMenuEvent::Mouse, gap, background->mapToGlobal(gap));
    QApplication::sendEvent(background, &event);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return {QStringLiteral("the menu did not open")};
    QStringList enabled;
    for (const QAction *action : menu->actions().mid(0, 7))
        if (!action->isSeparator() && action->isEnabled())
            enabled << action->text();
    menu->close();
    return enabled;
}

QAction *actionFor(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }
    void description_data();
    void description();
    void firstStart();
    void secondFormCreateAddsNoSecondItem();
    void systemMenuOpensOnBackgroundAndAltSpace();
    void systemMenuStandardItems();
    void systemMenuItemStates_data();
    void systemMenuItemStates();
    void modeSwitchClearsRowsOnlyInGeneratorMode();
    void limpiarCajaStopsAtFirstMissingNumber();
    void states_data();
    void states();
    void tabOrderFollowsTheCheckedMode();
};

void MainWindowTest::description_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("maxLength");

    const QString none;
    auto row = [](const char *name, const char *parent, QRect geometry, const QString &text,
                  const char *family, int pixels, bool bold, const QString &hint = QString(),
                  int maxLength = 0) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry
                            << text << QString::fromLatin1(family) << pixels << bold << hint
                            << maxLength;
    };
    row("GBGenerador", "ContenidoVentana", {8, 96, 784, 129},
        "Generador de claves RSA en formato hexadecimal", "Verdana", 13, false);
    row("GBSeleccion", "ContenidoVentana", {8, 0, 784, 90}, none, "Tahoma", 11, false);
    row("GBProcesador", "ContenidoVentana", {8, 240, 784, 352},
        "Procesador de claves RSA en formato hexadecimal", "Tahoma", 13, false);
    row("PBProgreso", "ContenidoVentana", {24, 216, 750, 40}, none, "Tahoma", 11, false);
    row("LbPath", "GBSeleccion", {3, 45, 289, 29}, "Ruta del ejecutable 'openssl':", "Tahoma", 19,
        false);
    row("RBGenerador", "GBSeleccion", {10, 9, 160, 17}, "Generar Claves RSA", "Tahoma", 16, false);
    row("RBProcesador", "GBSeleccion", {472, 9, 309, 17}, "Procesar claves en formato hexadecimal",
        "Tahoma", 16, false);
    row("TEPath", "GBSeleccion", {296, 45, 343, 29}, "/usr/bin/openssl", "Tahoma", 16, false,
        QString::fromUtf8("Ruta del fichero de generación de claves"), 200);
    row("BtExplorar", "GBSeleccion", {651, 45, 124, 29}, "Explorar", "Tahoma", 16, false);
    row("LbNumClaves", "GBGenerador", {6, 25, 289, 29},
        QString::fromUtf8("Número de claves RSA a generar:"), "Tahoma", 19, false);
    row("LbTamClave", "GBGenerador", {363, 25, 215, 29},
        QString::fromUtf8("Tamaño de la clave RSA:"), "Tahoma", 19, false);
    row("LbNomBase64", "GBGenerador", {6, 67, 289, 29}, "Nombre del fichero de salida:", "Tahoma",
        19, false);
    row("LbDescripNom", "GBGenerador", {6, 96, 633, 16},
        QString::fromUtf8("Al nombre del fichero se le añadirá un número de secuencia de 3 "
                          "dígitos y la extensión '.txt'."),
        "Verdana", 13, false);
    row("TENumClaves", "GBGenerador", {296, 25, 60, 29}, "1", "Tahoma", 19, true,
        QString::fromUtf8("Número de claves RSA que serán generadas"), 3);
    row("TETamClave", "GBGenerador", {579, 25, 60, 29}, "1024", "Tahoma", 19, true,
        "1.024 bits por defecto", 4);
    row("TENomBase64", "GBGenerador", {296, 67, 343, 29}, "clave", "Tahoma", 19, true,
        "Nombre del fichero para la clave en Base 64", 200);
    row("BtEjecutar", "GBGenerador", {651, 38, 124, 57}, "Ejecutar", "Tahoma", 19, true);
    row("LbSelecArchivos", "GBProcesador", {3, 20, 206, 29}, "Archivos para procesar:", "Tahoma",
        19, false);
    row("BtSelecArchivos", "GBProcesador", {35, 55, 124, 50}, "Seleccionar archivos", "Tahoma", 16,
        false);
    row("MSelecArchivos", "GBProcesador", {215, 23, 424, 91}, none, "Tahoma", 13, false);
    row("BtProcesar", "GBProcesador", {651, 35, 124, 57}, "Procesar", "Tahoma", 19, true);
    row("SBClavespq", "GBProcesador", {6, 120, 769, 224}, none, "Tahoma", 13, false);
    row("LbPrimosP", "SBClavespqContenido", {55, 0, 335, 25}, "Primos P", "Tahoma", 19, true);
    row("LbPrimosQ", "SBClavespqContenido", {400, 0, 335, 25}, "Primos Q", "Tahoma", 19, true);
}

void MainWindowTest::description()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, hint);
    QFETCH(int, maxLength);

    Workbench bench;
    auto *control = bench.get<QWidget>(name.toLatin1().constData());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);

    QString shown;
    if (auto *group = qobject_cast<QGroupBox *>(control))
        shown = group->title();
    else if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        shown = edit->text();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        shown = memo->toPlainText();
    QCOMPARE(shown, text);

    QCOMPARE(control->font().family(), family);
    QCOMPARE(QFontInfo(control->font()).pixelSize(), pixels);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->toolTip(), hint);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(edit->maxLength(), maxLength);
        QCOMPARE(edit->layoutDirection(), Qt::LeftToRight);
    }
}

void MainWindowTest::firstStart()
{
    Workbench bench;
    TRSA &rsa = bench.rsa();
    QCOMPARE(rsa.windowTitle(), QStringLiteral("Vintrelo"));
    QCOMPARE(rsa.size(), QSize(792, 595));
    QVERIFY(bench.get<QRadioButton>("RBGenerador")->isChecked());
    QVERIFY(!bench.get<QRadioButton>("RBProcesador")->isChecked());

    QVERIFY(bench.get<QWidget>("GBGenerador")->isEnabled());
    QVERIFY(bench.get<QWidget>("BtEjecutar")->isEnabled());
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBGenerador")), guitest::MoneyGreen);
    QVERIFY(!bench.get<QWidget>("GBProcesador")->isEnabled());
    QVERIFY(!bench.get<QWidget>("BtProcesar")->isEnabled());
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBProcesador")), guitest::buttonFace());
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBSeleccion")),
             QApplication::palette().color(QPalette::ToolTipBase));
    QVERIFY(bench.get<QWidget>("PBProgreso")->isHidden());
    QVERIFY(bench.get<QPlainTextEdit>("MSelecArchivos")->isReadOnly());

    QVERIFY(!platform::findComponent(bench.get<QWidget>("SBClavespq"), QStringLiteral("TEPrimo1")));
    QCOMPARE(rsa.DirectorioInicio, bench.dir());
    QVERIFY(rsa.ArchivosClave.isEmpty());
    QVERIFY(rsa.MenuAcercaAgregado);

    const QMenu *menu = platform::SystemMenu::of(&rsa)->menu();
    const QStringList texts = actionTexts(menu);
    QCOMPARE(texts.mid(texts.size() - 2),
             (QStringList{QStringLiteral("-"), QStringLiteral("Acerca de Vintrelo")}));
}

void MainWindowTest::secondFormCreateAddsNoSecondItem()
{
    Workbench bench;
    const QMenu *menu = platform::SystemMenu::of(&bench.rsa())->menu();
    const int items = int(menu->actions().size());
    bench.rsa().FormCreate();
    bench.rsa().FormCreate();
    QCOMPARE(menu->actions().size(), items);
}

void MainWindowTest::systemMenuOpensOnBackgroundAndAltSpace()
{
    Workbench bench;
    QMenu *menu = platform::SystemMenu::of(&bench.rsa())->menu();
    QWidget *background = bench.get<QWidget>("ContenidoVentana");

    // A right-click on a control is the control's own.
    QContextMenuEvent onGroup(QContextMenuEvent::Mouse, QPoint(20, 120),
                              background->mapToGlobal(QPoint(20, 120)));
    QApplication::sendEvent(bench.get<QWidget>("GBGenerador"), &onGroup);
    QVERIFY(!menu->isVisible());

    // The strip between the groups is the window's own background.
    const QPoint gap(400, 232);
    QVERIFY(!background->childAt(gap));
    QContextMenuEvent onBackground(QContextMenuEvent::Mouse, gap, background->mapToGlobal(gap));
    QApplication::sendEvent(background, &onBackground);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    // Alt+Space while a push button has the focus opens the menu and does not click the button.
    QPushButton *button = bench.get<QPushButton>("BtExplorar");
    button->setFocus();
    guitest::ModalAnswers answers;
    QTest::keyClick(button, Qt::Key_Space, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
    // A click on "Explorar" would have opened its file dialog.
    QCOMPARE(answers.unexpected(), 0);

    // From an edit, which types nothing for a key held with Alt, the menu opens all the same.
    auto *edit = bench.get<QLineEdit>("TENomBase64");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Space, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QCOMPARE(edit->text(), QStringLiteral("clave"));
}

void MainWindowTest::systemMenuStandardItems()
{
    Workbench bench;
    TRSA &rsa = bench.rsa();
    QMenu *menu = platform::SystemMenu::of(&rsa)->menu();
    QCOMPARE(actionTexts(menu).mid(0, 7),
             (QStringList{"&Restaurar", "&Mover", QString::fromUtf8("&Tamaño"), "Mi&nimizar",
                          "Ma&ximizar", "-", "&Cerrar"}));
    QCOMPARE(actionFor(menu, "&Restaurar")->property("_vintrelo_command").toUInt(),
             quint32(platform::SC_RESTORE));

    actionFor(menu, "Ma&ximizar")->trigger();
    QTRY_VERIFY(rsa.windowState() & Qt::WindowMaximized);
    actionFor(menu, "&Restaurar")->trigger();
    QTRY_VERIFY(!(rsa.windowState() & Qt::WindowMaximized));
    actionFor(menu, "Mi&nimizar")->trigger();
    QTRY_VERIFY(rsa.windowState() & Qt::WindowMinimized);
    actionFor(menu, "&Restaurar")->trigger();
    QTRY_VERIFY(!(rsa.windowState() & Qt::WindowMinimized));
    actionFor(menu, "&Cerrar")->trigger();
    QTRY_VERIFY(!rsa.isVisible());
}

void MainWindowTest::systemMenuItemStates_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QStringList>("enabled");

    const QString size = QString::fromUtf8("&Tamaño");
    QTest::newRow("normal") << Qt::WindowNoState
                            << QStringList{"&Mover", size, "Mi&nimizar", "Ma&ximizar", "&Cerrar"};
    QTest::newRow("maximised") << Qt::WindowMaximized
                               << QStringList{"&Restaurar", "Mi&nimizar", "&Cerrar"};
    QTest::newRow("minimised") << Qt::WindowMinimized
                               << QStringList{"&Restaurar", "Ma&ximizar", "&Cerrar"};
}

void MainWindowTest::systemMenuItemStates()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QStringList, enabled);

    Workbench bench;
    TRSA &rsa = bench.rsa();
    QMenu *menu = platform::SystemMenu::of(&rsa)->menu();
    // Opened once in another state first: the items follow the window at every opening.
    const Qt::WindowState before =
        state == Qt::WindowNoState ? Qt::WindowMaximized : Qt::WindowNoState;
    rsa.setWindowState(before);
    QTRY_COMPARE(rsa.windowState(), Qt::WindowStates(before));
    enabledStandardItems(bench, menu);
    QTRY_VERIFY(!menu->isVisible());

    rsa.setWindowState(state);
    QTRY_COMPARE(rsa.windowState(), Qt::WindowStates(state));
    QCOMPARE(enabledStandardItems(bench, menu), enabled);
}

void MainWindowTest::modeSwitchClearsRowsOnlyInGeneratorMode()
{
    Workbench bench;
    QWidget *box = bench.get<QWidget>("SBClavespq");
    guitest::click(bench.get<QRadioButton>("RBProcesador"));
    QVERIFY(bench.get<QRadioButton>("RBProcesador")->isChecked());
    QVERIFY(bench.get<QWidget>("GBProcesador")->isEnabled());
    QVERIFY(!bench.get<QWidget>("GBGenerador")->isEnabled());

    QPointer<QLabel> label = addNamed(box, QStringLiteral("LbPrimo1"));
    QPointer<QLabel> p = addNamed(box, QStringLiteral("TEPrimo1"));
    QPointer<QLabel> q = addNamed(box, QStringLiteral("TEPrimo2"));

    // Back to processor mode by the About window's route: the rows stay.
    bench.rsa().FormCreate();
    QVERIFY(label && p && q);

    guitest::click(bench.get<QRadioButton>("RBGenerador"));
    QVERIFY(!label && !p && !q);
    QVERIFY(bench.get<QWidget>("LbPrimosP") && bench.get<QWidget>("LbPrimosQ"));

    // A click on the mode that is already checked changes nothing.
    QPointer<QLabel> again = addNamed(box, QStringLiteral("TEPrimo1"));
    guitest::click(bench.get<QRadioButton>("RBGenerador"));
    QVERIFY(again);
}

void MainWindowTest::limpiarCajaStopsAtFirstMissingNumber()
{
    Workbench bench;
    QWidget *box = bench.get<QWidget>("SBClavespq");
    QPointer<QLabel> second = addNamed(box, QStringLiteral("TEPrimo2"));
    bench.rsa().LimpiarCaja(box, QStringLiteral("TEPrimo"));
    QVERIFY(second);

    QPointer<QLabel> first = addNamed(box, QStringLiteral("teprimo1"));
    QPointer<QLabel> fourth = addNamed(box, QStringLiteral("TEPrimo4"));
    bench.rsa().LimpiarCaja(box, QStringLiteral("TEPrimo"));
    QVERIFY(!first && !second);
    QVERIFY(fourth);
    // The headers are shown in the box but are not its own.
    QVERIFY(!platform::findComponent(box, QStringLiteral("LbPrimosP")));
}

void MainWindowTest::states_data()
{
    QTest::addColumn<bool>("processorMode");
    QTest::addColumn<int>("locks");
    QTest::newRow("generator, one lock") << false << 1;
    QTest::newRow("generator, two locks") << false << 2;
    QTest::newRow("processor, one lock") << true << 1;
    QTest::newRow("processor, three locks") << true << 3;
}

void MainWindowTest::states()
{
    QFETCH(bool, processorMode);
    QFETCH(int, locks);

    Workbench bench;
    TRSA &rsa = bench.rsa();
    if (processorMode)
        guitest::click(bench.get<QRadioButton>("RBProcesador"));
    QPointer<QLabel> row = addNamed(bench.get<QWidget>("SBClavespq"), QStringLiteral("LbPrimo1"));

    const QStringList all = {"GBGenerador",  "LbNumClaves",    "TENumClaves",     "BtEjecutar",
                             "GBProcesador", "MSelecArchivos", "BtSelecArchivos", "SBClavespq",
                             "BtProcesar",   "LbPrimosP",      "GBSeleccion",     "TEPath",
                             "BtExplorar",   "RBGenerador",    "RBProcesador"};
    for (int i = 0; i < locks; ++i)
        rsa.BloquearVentana();
    for (const QString &name : all)
        QVERIFY2(!bench.get<QWidget>(name.toLatin1())->isEnabled(), qPrintable(name));
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBGenerador")), guitest::buttonFace());
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBProcesador")), guitest::buttonFace());
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBSeleccion")),
             QApplication::palette().color(QPalette::ToolTipBase));
    QVERIFY(bench.get<QWidget>("PBProgreso")->isHidden());
    QVERIFY(row);

    rsa.DesbloquearVentana();
    for (const char *name : {"GBSeleccion", "TEPath", "BtExplorar", "RBGenerador", "RBProcesador"})
        QVERIFY2(bench.get<QWidget>(name)->isEnabled(), name);
    QCOMPARE(bench.get<QWidget>("GBGenerador")->isEnabled(), !processorMode);
    QCOMPARE(bench.get<QWidget>("BtEjecutar")->isEnabled(), !processorMode);
    QCOMPARE(bench.get<QWidget>("GBProcesador")->isEnabled(), processorMode);
    QCOMPARE(bench.get<QWidget>("BtSelecArchivos")->isEnabled(), processorMode);
    // No file has been picked yet: "Procesar" stays disabled in either mode.
    QVERIFY(!bench.get<QWidget>("BtProcesar")->isEnabled());
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBGenerador")),
             processorMode ? guitest::buttonFace() : guitest::MoneyGreen);
    QCOMPARE(guitest::groupColour(bench.get<QWidget>("GBProcesador")),
             processorMode ? guitest::MoneyGreen : guitest::buttonFace());
    QCOMPARE(bool(row), processorMode);

    // Repeated group operations leave the state of one.
    rsa.ActivarGenerador();
    rsa.ActivarGenerador();
    QVERIFY(bench.get<QWidget>("TENumClaves")->isEnabled());
    rsa.ActivarProcesador();
    rsa.DesactivarProcesador();
    QVERIFY(!bench.get<QWidget>("BtProcesar")->isEnabled());
}

void MainWindowTest::tabOrderFollowsTheCheckedMode()
{
    Workbench bench;
    auto tabChain = [&bench](const char *start, int steps) {
        QWidget *focus = bench.get<QWidget>(start);
        focus->setFocus();
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    QCOMPARE(tabChain("TENumClaves", 7),
             (QStringList{"TETamClave", "TENomBase64", "BtEjecutar", "RBGenerador", "TEPath",
                          "BtExplorar", "TENumClaves"}));
    guitest::click(bench.get<QRadioButton>("RBProcesador"));
    QCOMPARE(tabChain("RBProcesador", 5), (QStringList{"TEPath", "BtExplorar", "BtSelecArchivos",
                                                       "SBClavespq", "RBProcesador"}));
}

VINTRELO_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
