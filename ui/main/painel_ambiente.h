#pragma once
// PnlAmbiente: the room drawing. One widget paints the red room rectangle and
// its yellow luminaire rectangles from calc's geometry, asking only for the
// places inside the region being repainted, so any grid costs what is visible.
#include "calc/desenho.h"

#include <QWidget>

class TPainelAmbiente : public QWidget {
    Q_OBJECT
public:
    explicit TPainelAmbiente(QWidget *parent = nullptr);

    // Removes the drawing: the room rectangle is hidden and holds no luminaire.
    void CriaPainel();
    // Replaces the whole drawing by this room and grid, and shows it. Whenever the panel
    // changes its size the same room and grid are laid out again for the new size.
    void DefineDesenho(const GeometriaDesenho &desenho);

    // Greys the drawing while the results are stale (and restores it).
    void DefineDesatualizado(bool desatualizado);
    bool Desatualizado() const { return vDesatualizado; }

    bool AmbienteVisivel() const { return vVisivel; }
    const GeometriaDesenho &Desenho() const { return vDesenho; }
    // Places of the grid that met the last painted region (what was visible).
    qint64 LuminariasPintadas() const { return vPintadas; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    GeometriaDesenho vDesenho;
    bool vVisivel = false;
    bool vDesatualizado = false;
    qint64 vPintadas = 0;
};
