#pragma once
// Pictures as the catalogue stores them (one whole BMP file per column) and the one widget
// that shows them. Every window decodes stored pictures here, with one limit, so a picture
// maintenance accepts shows the same in the picker, the technical window and the report.
#include "calc/resultado.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Larger files are refused before being read: no picture of a luminaire needs them.
inline constexpr qint64 kMaiorArquivoImagem = 64LL * 1024 * 1024;
// The most pixels a picture may have, chosen from a file or decoded from the catalogue. A
// damaged header may claim any size: nothing larger is ever allocated.
inline constexpr qint64 kMaiorImagemPixels = 40LL * 1000 * 1000;

// A BMP file comes back byte for byte; any other readable picture is converted to BMP.
// A file that cannot be read, is too large or is no picture gives a message for the user.
Resultado<QByteArray> LeArquivoComoBmp(const QString &caminho);

// A picture drawn by the program as the catalogue stores it: a whole BMP file (24 bits, or
// 32 with transparency). Empty when it cannot be encoded.
QByteArray ImagemComoBmp(const QImage &imagem);

// The stored picture, decoded from its content (BMP as stored; any format Qt reads is
// accepted too). A null image when there is none, it cannot be read or it exceeds the limit.
QImage LeImagemArmazenada(const QByteArray &dados);
QPixmap FiguraArmazenada(const QByteArray &dados);

// A picture in its box, painted the same whether enabled or not. Proporcional: kept in
// proportion and centred. Quadrado: stretched over the box, or over a square at its top
// when the box is not square (a box squeezed by a small screen keeps the picture square).
class TVistaImagem : public QWidget {
    Q_OBJECT
public:
    enum class Ajuste { Proporcional, Quadrado };
    explicit TVistaImagem(QWidget *parent = nullptr, Ajuste ajuste = Ajuste::Proporcional);

    void DefineImagem(const QImage &imagem);
    QImage Imagem() const { return vImagem; }
    bool Vazia() const { return vImagem.isNull(); }

    // The side the box takes where there is room for it; it may shrink to `minimo`.
    void DefineLado(int preferido, int minimo);
    QSize sizeHint() const override { return vPreferido.isValid() ? vPreferido : QWidget::sizeHint(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage vImagem;
    Ajuste vAjuste;
    QSize vPreferido;
};
