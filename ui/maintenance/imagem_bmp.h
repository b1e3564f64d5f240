#pragma once
// A picture chosen from a file, as the catalogue stores it: one whole BMP file.
#include <QByteArray>
#include <QPixmap>
#include <QString>

#include "calc/resultado.h"

// A BMP file comes back byte for byte; any other readable picture is converted to BMP.
// A file that cannot be read, is too large or is no picture gives a message for the user.
Resultado<QByteArray> LeArquivoComoBmp(const QString &caminho);

// The stored picture for a view; a null pixmap when there is none or it cannot be read.
QPixmap FiguraDoBanco(const QByteArray &dados);
