#pragma once
// Tfinfoteclum: the selected luminaire's technical information (read only).
//
// How the main window uses it (JvBitmapButton2Click):
//     InformacoesTecnicasLuminaria(LBL_CODIGO->text(), this);
#include "calc/falha.h"
#include "data/consultas_ficha.h"

#include <QDialog>
#include <optional>

class QLabel;
class QToolButton;
class TVistaImagem;

inline constexpr const char *MsgSelecioneLuminaria = "Selecione luminária para visualização";

// No luminaire selected: the caption of LBL_CODIGO is "(...)" or blank.
std::optional<Falha> ChecaLuminariaSelecionada(const QString &codigo);

// The technical-information command: the check, then the window, modal, over `pai`.
void InformacoesTecnicasLuminaria(const QString &codigo, QWidget *pai = nullptr);

// FLXLAM × QTDLAM as a plain integer (no grouping, no unit); NULLs count as 0.
QString TotalFluxoLuminaria(const QVariant &FLXLAM, const QVariant &QTDLAM);

class Tfinfoteclum : public QDialog {
    Q_OBJECT
public:
    explicit Tfinfoteclum(const QString &codigo, QWidget *parent = nullptr);

protected:
    void FormShow();
    void QRY_DADOS_AfterOpen(const DadosLuminaria &d);
    bool FormKeyDown(QKeyEvent *e);
    void BTN_FECHARClick();

    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLabel *Rotulo(const QString &texto, int x, int y, bool negrito = false, const QString &nome = {}, int largura = 0);
    QLabel *Valor(const QString &nome, int x, int y, int largura = 0);

    QString vCodigo;
    bool vAberto = false;
    QLabel *vId, *vDeslum, *vQtdlam, *vFlxlam, *LBL_TOT_LUM, *lbtiplamp;
    TVistaImagem *vFoto, *vCurva;
    QToolButton *BTN_FECHAR;
};
