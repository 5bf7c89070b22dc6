#include "forms/main_window.h"

#include "forms/Acerca_de.h"
#include "ui_main_window.h"

#include "core/dump.h"
#include "core/filters.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/text_file.h"
#include "platform/application.h"
#include "platform/components.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/progress_bar.h"
#include "platform/system_menu.h"

#include <QFile>
#include <QLabel>
#include <QScreen>

namespace {

const quint32 AboutCommand = 1025;
const QColor EnabledColour(192, 220, 192);

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string toStd(const QString &text)
{
    return text.toStdString();
}

// A path in the bytes that the system and openssl take it in.
std::string systemPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The file that openssl, started now and given name, finds or writes: the very bytes it is given,
// resolved as it resolves them, since our text for a directory can lose bytes of its name.
std::string asOpensslResolves(const std::string &name)
{
    return core::resolvedPath(platform::currentDirectoryName().toStdString(),
                              systemPath(fromStd(name)));
}

QStringList toList(const std::vector<std::string> &items)
{
    QStringList list;
    for (const std::string &item : items)
        list << fromStd(item);
    return list;
}

void switchControls(const QWidgetList &controls, bool enabled)
{
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// Row controls go into the scrolled area of a results box, or straight into a plain container.
QWidget *placeIn(QObject *owner)
{
    if (auto *box = qobject_cast<platform::ScrollBox *>(owner))
        return box->content();
    return qobject_cast<QWidget *>(owner);
}

void placeControl(QWidget *control, const core::Grid &grid, int column, int row)
{
    const core::CellRect cell = core::cellRect(grid, column, row);
    control->setGeometry(cell.left, cell.top, cell.width, cell.height);
}

// Ends a run the same way on every path out of it once the window is locked.
class RunEnd
{
public:
    explicit RunEnd(std::function<void()> end) : m_end(std::move(end)) {}
    ~RunEnd() { m_end(); }
    RunEnd(const RunEnd &) = delete;
    RunEnd &operator=(const RunEnd &) = delete;

private:
    std::function<void()> m_end;
};

} // namespace

TRSA::TRSA(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TRSA>())
{
    ui->setupUi(this);
    setBackground(this, QPalette::Window, buttonFace());
    setBackground(ui->GBSeleccion, QPalette::Window,
                  QApplication::palette().color(QPalette::ToolTipBase));

    ODArchivos.title = QStringLiteral("Abrir OpenSSL");
    ODArchivos.filters = {{QStringLiteral("openssl"), QStringLiteral("openssl")},
                          {QStringLiteral("Todos"), QStringLiteral("*")}};
    ODArchivos.initialDir = QStringLiteral("/usr/bin");
    ODProcesar.title = QStringLiteral("Seleccionar archivos a procesar");
    ODProcesar.filters = {{QStringLiteral(".txt"), QStringLiteral("*.txt")},
                          {QStringLiteral("Todos"), QStringLiteral("*")}};
    ODProcesar.multiSelect = true;

    connect(platform::SystemMenu::of(this, ui->ContenidoVentana), &platform::SystemMenu::command,
            this, &TRSA::WMSysCommand);

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TRSA::~TRSA() = default;

void TRSA::FormCreate()
{
    if (ui->RBGenerador->isChecked())
        RBGeneradorClick();
    else
        RBProcesadorClick();
    DirectorioInicio = platform::currentDirectory();
    if (!MenuAcercaAgregado)
        btnAdd();
}

void TRSA::btnAdd()
{
    platform::SystemMenu *menu = platform::SystemMenu::of(this);
    menu->appendMenu(platform::MF_SEPARATOR, 0, QString());
    menu->appendMenu(platform::MF_STRING, AboutCommand, fromStd(core::aboutItem));
    MenuAcercaAgregado = true;
}

void TRSA::RBGeneradorClick()
{
    LimpiarCaja(ui->SBClavespq, QStringLiteral("TEPrimo"));
    LimpiarCaja(ui->SBClavespq, QStringLiteral("LbPrimo"));
    ActivarGenerador();
    DesactivarProcesador();
}

void TRSA::RBProcesadorClick()
{
    DesactivarGenerador();
    ActivarProcesador();
}

void TRSA::LimpiarCaja(QObject *container, const QString &prefix)
{
    for (int k = 1;; ++k) {
        QObject *component = platform::findComponent(container, prefix + QString::number(k));
        if (!component)
            return;
        platform::freeComponent(component);
    }
}

QWidgetList TRSA::generatorSet() const
{
    return {ui->GBGenerador, ui->LbNumClaves, ui->LbTamClave,   ui->LbNomBase64, ui->TENumClaves,
            ui->TETamClave,  ui->TENomBase64, ui->LbDescripNom, ui->BtEjecutar};
}

// "Procesar" is not here: it has a rule of its own.
QWidgetList TRSA::processorSet() const
{
    return {ui->GBProcesador, ui->LbSelecArchivos, ui->MSelecArchivos, ui->BtSelecArchivos,
            ui->SBClavespq,   ui->LbPrimosP,       ui->LbPrimosQ};
}

QWidgetList TRSA::selectionSet() const
{
    return {ui->LbPath,      ui->TEPath,      ui->BtExplorar,
            ui->GBSeleccion, ui->RBGenerador, ui->RBProcesador};
}

void TRSA::setGroupColour(QGroupBox *group, const QColor &colour)
{
    setBackground(group, QPalette::Window, colour);
}

void TRSA::ActivarGenerador()
{
    switchControls(generatorSet(), true);
    setGroupColour(ui->GBGenerador, EnabledColour);
}

void TRSA::DesactivarGenerador()
{
    switchControls(generatorSet(), false);
    setGroupColour(ui->GBGenerador, buttonFace());
}

void TRSA::ActivarProcesador()
{
    switchControls(processorSet(), true);
    // Every file of the last pick counts here, refused ones too.
    if (!ODProcesar.files().isEmpty())
        ui->BtProcesar->setEnabled(true);
    setGroupColour(ui->GBProcesador, EnabledColour);
}

void TRSA::DesactivarProcesador()
{
    switchControls(processorSet(), false);
    ui->BtProcesar->setEnabled(false);
    setGroupColour(ui->GBProcesador, buttonFace());
}

void TRSA::BloquearVentana()
{
    m_bloqueada = true;
    DesactivarGenerador();
    DesactivarProcesador();
    switchControls(selectionSet(), false);
}

void TRSA::DesbloquearVentana()
{
    m_bloqueada = false;
    if (ui->RBGenerador->isChecked())
        RBGeneradorClick();
    else
        RBProcesadorClick();
    switchControls(selectionSet(), true);
}

void TRSA::BtActivarClick()
{
    ActivarGenerador();
}

void TRSA::BtDesactivarClick()
{
    DesactivarGenerador();
}

void TRSA::BtExplorarClick()
{
    ODArchivos.execute(this);
    ODArchivosChange();
}

void TRSA::ODArchivosChange()
{
    // A cancel brings back the last confirmed pick, or an empty path before the first one.
    ui->TEPath->setProgramText(ODArchivos.fileName);
}

bool TRSA::ComprobarRuta()
{
    const std::string path = toStd(ui->TEPath->text());
    const std::string name = core::fileNamePart(path);
    const std::string directory = core::verifiedDirectory(path);
    if (!platform::directoryExists(fromStd(directory))) {
        platform::showMessage(fromStd(core::directoryMissing(directory)));
        return false;
    }
    if (!platform::findFile(fromStd(directory + name))) {
        platform::showMessage(fromStd(core::fileMissing(name, directory)));
        return false;
    }
    return true;
}

bool TRSA::ConfirmarEjecutable(const QString &ruta)
{
    if (core::fileNamePart(toStd(ruta)) == core::expectedExecutable)
        return true;
    return platform::messageBox(fromStd(core::confirmationText), fromStd(core::confirmationCaption),
                                platform::MbOkCancel | platform::MbIconExclamation) !=
           platform::IdCancel;
}

platform::RunResult TRSA::EjecutarOpenSSL(const QString &ruta, const QStringList &argumentos)
{
    return platform::runAndWait(ruta, argumentos);
}

bool TRSA::ClavesTradicionales(const QString &ruta)
{
    // OpenSSL 3 writes PKCS #8 keys unless told otherwise, and only the traditional form is
    // accepted for processing.
    QByteArray version;
    platform::runAndCapture(ruta, {QStringLiteral("version")}, &version);
    return core::needsTraditional(version.toStdString());
}

void TRSA::BtEjecutarClick()
{
    platform::runHandler([this] { GenerarClaves(); });
}

void TRSA::GenerarClaves()
{
    platform::setCurrentDirectory(DirectorioInicio);

    int count = 1;
    const QString countText = ui->TENumClaves->text();
    if (countText.isEmpty() || countText == QLatin1String("0"))
        ui->TENumClaves->setText(QStringLiteral("1"));
    else
        count = core::toInteger(toStd(countText));

    QString size = ui->TETamClave->text();
    if (size.isEmpty() || size == QLatin1String("0")) {
        size = QStringLiteral("1024");
        ui->TETamClave->setText(size);
    }

    if (!ComprobarRuta())
        return;
    const QString ruta = ui->TEPath->text();
    if (!ConfirmarEjecutable(ruta))
        return;

    ui->PBProgreso->setPosition(0);
    platform::setProgressRange(ui->PBProgreso, 0, count);
    ui->PBProgreso->show();

    QString base = ui->TENomBase64->text();
    if (base.isEmpty()) {
        platform::showMessage(fromStd(core::defaultNameNotice));
        base = fromStd(core::defaultBaseName);
    }

    setCursor(Qt::WaitCursor);
    BloquearVentana();

    const bool traditional = count > 0 && ClavesTradicionales(ruta);
    const std::string baseName = toStd(base);
    const std::string keySize = toStd(size);
    bool failed = false;
    for (int i = 1; i <= count && !platform::applicationTerminating(); ++i) {
        ui->PBProgreso->setPosition(i);
        const std::string keyFile = core::keyFileName(baseName, i);
        const std::string keyPath = asOpensslResolves(keyFile);
        const platform::RunResult run =
            EjecutarOpenSSL(ruta, toList(core::genrsaArguments(keyFile, keySize, traditional)));
        // openssl exits with 0 even when the disk fills up under it: only the file tells.
        if (!run.started ||
            (run.finished && (run.exitCode != 0 || !core::holdsWholeKey(keyPath)))) {
            failed = true;
            break;
        }
    }

    ui->PBProgreso->hide();
    // Once the program is closing nobody is left to read the report.
    if (!platform::applicationTerminating())
        platform::showMessage(failed ? fromStd(core::generationError)
                                     : fromStd(core::keysGenerated(count)));
    unsetCursor();
    DesbloquearVentana();
}

void TRSA::BtSelecArchivosClick()
{
    platform::runHandler([this] { SeleccionarArchivos(); });
}

void TRSA::SeleccionarArchivos()
{
    ODProcesar.initialDir = DirectorioInicio;
    ODProcesar.execute(this);
    ArchivosClave.clear();
    ui->MSelecArchivos->clear();
    const QString beginLine = fromStd(core::keyBeginLine);
    for (const QString &path : ODProcesar.files()) {
        if (ComprobarFichero(path, beginLine))
            ArchivosClave.append(path);
        else
            platform::showMessage(fromStd(core::refusedKeyFile(core::fileNamePart(toStd(path)))));
        ui->MSelecArchivos->appendPlainText(path);
    }
    ui->BtProcesar->setEnabled(!ArchivosClave.isEmpty());
}

bool TRSA::ComprobarFichero(const QString &ruta, const QString &lineaEsperada)
{
    return core::firstLineEquals(systemPath(ruta), toStd(lineaEsperada));
}

void TRSA::LeerPrimo(const core::Dump &volcado, const QString &etiqueta, QString &primo)
{
    const std::optional<std::string> lines = core::primeLines(volcado, toStd(etiqueta));
    if (!lines)
        return;
    QString text = fromStd(*lines);
    LimpiarHex(text);
    primo = text;
}

void TRSA::LimpiarHex(QString &texto)
{
    texto = fromStd(core::cleanHex(toStd(texto)));
}

void TRSA::BtProcesarClick()
{
    LimpiarCaja(ui->SBClavespq, QStringLiteral("TEPrimo"));
    LimpiarCaja(ui->SBClavespq, QStringLiteral("LbPrimo"));
    ProcesarClaves();
}

void TRSA::ProcesarClaves()
{
    platform::setCurrentDirectory(DirectorioInicio);
    const QStringList archivos = ArchivosClave;
    const int n = int(archivos.size());
    if (!ComprobarRuta() || n == 0)
        return;
    const QString ruta = ui->TEPath->text();
    if (!ConfirmarEjecutable(ruta))
        return;

    platform::ProgressBar *progress = ui->PBProgreso;
    platform::setProgressRange(progress, 0, 6 * n);
    progress->setPosition(0);
    progress->show();
    setCursor(Qt::WaitCursor);
    BloquearVentana();
    const RunEnd end([this, progress] {
        progress->hide();
        unsetCursor();
        DesbloquearVentana();
    });

    for (int i = 0; i < n && !platform::applicationTerminating(); ++i) {
        const std::string keyFile = core::fileNamePart(toStd(archivos[i]));
        const std::string dump = core::dumpName(keyFile);
        const std::string dumpPath = asOpensslResolves(dump);
        // The full path, so that a file picked elsewhere is the file processed.
        const platform::RunResult run =
            EjecutarOpenSSL(ruta, toList(core::rsaArguments(toStd(archivos[i]), dump)));
        if (!run.started || !run.finished)
            break;

        // openssl exits with 0 even when the disk fills up under it: only the dump tells.
        const std::optional<core::Dump> volcado =
            run.exitCode == 0 ? core::readWholeDump(dumpPath) : std::nullopt;
        if (!volcado) {
            // A key openssl refused, or a dump it did not write whole: no row, and on to the next.
            platform::showMessage(fromStd(core::refusedKeyFile(keyFile)));
            progress->setPosition(6 * i + 6);
            continue;
        }
        progress->setPosition(6 * i + 1);
        QString p;
        QString q;
        LeerPrimo(*volcado, fromStd(core::prime1Label), p);
        progress->setPosition(6 * i + 2);
        LeerPrimo(*volcado, fromStd(core::prime2Label), q);
        progress->setPosition(6 * i + 3);

        const int row = i + 1;
        {
            TControlLabel placer(ui->SBClavespq);
            static_cast<core::Grid &>(placer) = {5, 5, 50, 25, 2, 5};
            placer.InsertarLabel(0, row, fromStd(core::rowCaption(row)));
        }
        progress->setPosition(6 * i + 4);
        // The P and Q columns differ only in where their grid starts.
        const auto insertPrime = [this, row](int origenX, const QString &prime) {
            TControlEdit placer(ui->SBClavespq);
            static_cast<core::Grid &>(placer) = {origenX, 5, 350, 25, 15, 5};
            placer.InsertarEdit(0, row, prime, [this](QObject *sender) { Seleccionar(sender); });
        };
        insertPrime(55, p);
        progress->setPosition(6 * i + 5);
        insertPrime(400, q);
        progress->setPosition(6 * i + 6);
    }
}

void TRSA::Seleccionar(QObject *sender)
{
    auto *edit = qobject_cast<QLineEdit *>(sender);
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    if (edit->palette().color(QPalette::Base) != highlight) {
        edit->selectAll();
        edit->copy();
        setBackground(edit, QPalette::Base, highlight);
    } else {
        setBackground(edit, QPalette::Base, QApplication::palette().color(QPalette::Base));
    }
}

void TRSA::SeleccionarTexto(QObject *sender)
{
    const QString number = sender->objectName().mid(7);
    if (QObject *edit =
            platform::findComponent(ui->GBProcesador, QStringLiteral("TEPrimo") + number))
        CopiarAlPortapapeles(edit);
}

void TRSA::CopiarAlPortapapeles(QObject *component)
{
    platform::showMessage(qobject_cast<QLineEdit *>(component)->text());
}

void TRSA::TENumClavesClick()
{
    ui->TENumClaves->selectAll();
}

void TRSA::TENumClavesKeyPress(QChar &Key)
{
    FiltrarNumero(ui->TENumClaves, Key);
}

void TRSA::TETamClaveClick()
{
    ui->TETamClave->selectAll();
}

void TRSA::TETamClaveKeyPress(QChar &Key)
{
    FiltrarNumero(ui->TETamClave, Key);
}

void TRSA::TENomBase64Click()
{
    ui->TENomBase64->selectAll();
}

void TRSA::TENomBase64KeyPress(QChar &Key)
{
    FiltrarNombre(Key);
}

void TRSA::FiltrarNumero(QLineEdit *edit, QChar &Key)
{
    if (!core::isNumberKey(Key.unicode()))
        Key = QChar(0);
    const QString text = edit->text();
    const QString number = fromStd(core::normalizedNumberText(toStd(text)));
    if (number != text)
        edit->setText(number);
}

void TRSA::FiltrarNombre(QChar &Key)
{
    if (!core::inFileNameSet(Key.unicode()))
        Key = QChar(0);
}

void TRSA::WMSysCommand(quint32 command)
{
    if (command != AboutCommand) {
        platform::SystemMenu::defaultCommand(this, command);
        return;
    }
    m_acercade->show();
    m_acercade->raise();
    m_acercade->activateWindow();
    switchControls({ui->GBSeleccion, ui->GBGenerador, ui->GBProcesador}, false);
}

void TRSA::SetupFormSystemMenu(QWidget *window)
{
    platform::SystemMenu *menu = platform::SystemMenu::of(window);
    menu->modifyMenu(platform::SC_CLOSE, QStringLiteral("&Cerrar"));
    menu->modifyMenu(platform::SC_MAXIMIZE, QStringLiteral("Ma&ximizar"));
    menu->modifyMenu(platform::SC_MINIMIZE, QStringLiteral("Mi&nimizar"));
    menu->modifyMenu(platform::SC_SIZE, QStringLiteral("Redimen&sionar"));
    menu->modifyMenu(platform::SC_MOVE, QStringLiteral("&Mover"));
    menu->modifyMenu(platform::SC_RESTORE, QStringLiteral("&Restaurar"));
}

void TRSA::AceptarAcercade()
{
    // While a run holds the lock, its own unlock gives the controls back: re-applying the mode
    // here would let a second run start inside the first one.
    if (m_bloqueada) {
        DirectorioInicio = platform::currentDirectory();
        return;
    }
    ui->GBSeleccion->setEnabled(true);
    FormCreate();
}

TControlEdit::TControlEdit(QObject *owner) : QObject(owner)
{
    platform::own(owner, this);
}

void TControlEdit::InsertarEdit(int column, int row, const QString &text,
                                const std::function<void(QObject *)> &onClick)
{
    QObject *owner = parent();
    auto *edit = new platform::LineEdit(placeIn(owner));
    platform::own(owner, edit);
    placeControl(edit, *this, column, row);
    connect(edit, &platform::LineEdit::clicked, edit, [edit, onClick] { onClick(edit); });
    edit->setText(text);
    // A prime is read from its first digit on.
    edit->setCursorPosition(0);
    edit->setObjectName(platform::firstFreeName(owner, QStringLiteral("TEPrimo")));
    edit->show();
}

TControlLabel::TControlLabel(QObject *owner) : QObject(owner)
{
    platform::own(owner, this);
}

void TControlLabel::InsertarLabel(int column, int row, const QString &caption)
{
    QObject *owner = parent();
    auto *label = new QLabel(placeIn(owner));
    platform::own(owner, label);
    placeControl(label, *this, column, row);
    label->setText(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setObjectName(platform::firstFreeName(owner, QStringLiteral("LbPrimo")));
    label->show();
}
