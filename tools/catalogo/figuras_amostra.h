#pragma once
// Pictures of the sample catalogue, drawn here rather than shipped: a luminaire by its kind
// and its photometric curve from how widely it spreads its light.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace catalogo {

QImage DesenhaLuminaria(const QString &figura, const QString &descricao);
QImage DesenhaCurva(double abertura, const QString &descricao);
QImage DesenhaAmbiente(const QString &figura);

// A whole Windows bitmap file (file header included), as the picture columns hold.
QByteArray ArquivoBmp(const QImage &imagem);

} // namespace catalogo
