#pragma once

#include "core/dump.h"
#include "core/grid.h"
#include "platform/open_dialog.h"
#include "platform/process.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QColor;
class QGroupBox;
class QLineEdit;
class TAcercade;

namespace Ui {
class TRSA;
}

// The main window: the mode switch, the key generator and the key-file processor.
class TRSA : public QWidget
{
    Q_OBJECT

public:
    explicit TRSA(QWidget *parent = nullptr);
    ~TRSA() override;

    void setAcercade(TAcercade *acercade) { m_acercade = acercade; }

    // The main window's part of closing the About window with its button.
    void AceptarAcercade();

    // Program state shared by the runs.
    QString DirectorioInicio;
    QStringList ArchivosClave;
    bool MenuAcercaAgregado = false;

public slots:
    void FormCreate();
    void btnAdd();
    void RBGeneradorClick();
    void RBProcesadorClick();
    void LimpiarCaja(QObject *container, const QString &prefix);

    void ActivarGenerador();
    void DesactivarGenerador();
    void ActivarProcesador();
    void DesactivarProcesador();
    void BloquearVentana();
    void DesbloquearVentana();
    void BtActivarClick();
    void BtDesactivarClick();

    void BtExplorarClick();
    void ODArchivosChange();
    bool ComprobarRuta();
    bool ConfirmarEjecutable(const QString &ruta);
    platform::RunResult EjecutarOpenSSL(const QString &ruta, const QStringList &argumentos);

    void BtEjecutarClick();
    void GenerarClaves();

    void BtSelecArchivosClick();
    bool ComprobarFichero(const QString &ruta, const QString &lineaEsperada);

    void LeerPrimo(const core::Dump &volcado, const QString &etiqueta, QString &primo);
    void LimpiarHex(QString &texto);

    void BtProcesarClick();
    void ProcesarClaves();

    void Seleccionar(QObject *sender);
    void SeleccionarTexto(QObject *sender);
    void CopiarAlPortapapeles(QObject *component);

    void TENumClavesClick();
    void TENumClavesKeyPress(QChar &Key);
    void TETamClaveClick();
    void TETamClaveKeyPress(QChar &Key);
    void TENomBase64Click();
    void TENomBase64KeyPress(QChar &Key);
    void FiltrarNumero(QLineEdit *edit, QChar &Key);
    void FiltrarNombre(QChar &Key);

    void WMSysCommand(quint32 command);
    void SetupFormSystemMenu(QWidget *window);

private:
    // The selection itself; its failures end it as the default handler says.
    void SeleccionarArchivos();
    QWidgetList generatorSet() const;
    QWidgetList processorSet() const;
    QWidgetList selectionSet() const;
    void setGroupColour(QGroupBox *group, const QColor &colour);
    bool ClavesTradicionales(const QString &ruta);

    std::unique_ptr<Ui::TRSA> ui;
    platform::OpenDialog ODArchivos;
    platform::OpenDialog ODProcesar;
    TAcercade *m_acercade = nullptr;
    bool m_bloqueada = false;
};

// Places one edit in a cell of a grid of its owner, named with the first free "TEPrimo" number.
class TControlEdit : public QObject, public core::Grid
{
    Q_OBJECT

public:
    explicit TControlEdit(QObject *owner);

    void InsertarEdit(int column, int row, const QString &text,
                      const std::function<void(QObject *)> &onClick);
};

// Places one right-aligned label in a cell of a grid of its owner, named "LbPrimo" + number.
class TControlLabel : public QObject, public core::Grid
{
    Q_OBJECT

public:
    explicit TControlLabel(QObject *owner);

    void InsertarLabel(int column, int row, const QString &caption);
};
