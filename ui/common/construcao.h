#pragma once
// The shared look every window is built with: the system's fonts with their fallbacks, flat
// coloured panels, the thin black frame of borderless windows, the title strip, the grid
// style, the upper-case validator, and where a window opens (centred over its owner, within
// the screen).
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QRect>
#include <QSize>
#include <QString>
#include <QValidator>

class QLabel;
class QTableView;
class QWidget;

// Verdana and Tahoma where installed; their nearest free faces otherwise.
QFont FonteVerdana(int pixels, bool negrito = false);
QFont FonteTahoma(int pixels, bool negrito = false);

// A panel filled with `cor`, named `nome`, at `geometria` when one is given.
QFrame *PainelColorido(QWidget *pai, const QString &nome, const QColor &cor, const QRect &geometria = {});

// The thin black frame of a borderless window: a black panel that always covers the whole
// window (through the window's one layout); what is laid inside it a pixel or two in from its
// edges shows the frame around.
QFrame *MolduraFina(QWidget *janela, const QString &nome);

// A window's title strip: a flat or graded band with the title (LBL_TITULO) at `posicao`.
class TTiraTitulo : public QFrame {
    Q_OBJECT
public:
    TTiraTitulo(QWidget *pai, const QString &nome, const QString &titulo, const QFont &fonte, const QColor &fundo,
                const QColor &corTitulo, QPoint posicao);
    // From `topo` to `base`, top to bottom, instead of the flat colour.
    void DefineGradiente(const QColor &topo, const QColor &base);
    void DefineTitulo(const QString &titulo);
    QLabel *Titulo() const { return vTitulo; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QLabel *vTitulo;
    QColor vTopo, vBase;
};

// The look of every grid: rows selected whole, one at a time, not editable, 20 pixels high,
// bold titles on a light gradient, the selection as visible without the focus as with it.
void EstiloGrade(QTableView *grade);

// Turns letters into capitals as they are typed or pasted.
class TValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Title bar and borders a window's frame adds, allowed for before the first show reveals them.
inline constexpr QSize kMolduraJanela(16, 48);

// `desejado`, shrunk where the free area of the screen `referencia` is on (the primary screen
// without one) cannot hold it with the frame allowance.
QSize TamanhoNaTela(QSize desejado, const QWidget *referencia);

// Moves `janela` to the centre of its owner's window (the window it was made for), never past
// the edges of the owner's screen. Nothing happens without an owner.
void CentraSobreDono(QWidget *janela);
