#pragma once
// The main window's pictures, drawn in code so they scale and need no files.
#include <QIcon>
#include <QWidget>

QIcon FiguraSelecaoLuminaria(); // a ceiling luminaire with its light
QIcon FiguraInformacao();       // an "i" in a circle
QIcon FiguraRelatorio();        // a page marked PDF
QIcon FiguraCalcula();          // a small calculator
QIcon FiguraReticencias();      // three dots

// A banner or title strip: gradient, stretched to whatever size it gets.
class TFaixaTitulo : public QWidget {
    Q_OBJECT
public:
    enum class Estilo { Banner, Titulo };
    explicit TFaixaTitulo(Estilo estilo, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Estilo vEstilo;
};
