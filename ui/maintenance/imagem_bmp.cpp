#include "ui/maintenance/imagem_bmp.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {
// Larger files are refused before being read: no picture of a luminaire needs them.
constexpr qint64 kMaiorArquivo = 64LL * 1024 * 1024;
} // namespace

Resultado<QByteArray> LeArquivoComoBmp(const QString &caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    if (!info.isFile())
        return Erro{QStringLiteral("Arquivo \"%1\" não encontrado.").arg(nome)};
    if (info.size() > kMaiorArquivo)
        return Erro{QStringLiteral("O arquivo \"%1\" é grande demais para uma imagem (máximo 64 MB).").arg(nome)};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return Erro{QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(nome)};
    const QByteArray dados = arquivo.readAll();
    const QString naoImagem = QStringLiteral("O arquivo \"%1\" não é uma imagem válida. A imagem não foi alterada.").arg(nome);
    if (dados.isEmpty())
        return Erro{naoImagem};

    QBuffer buffer;
    buffer.setData(dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(true);
    const QByteArray formato = leitor.format();
    const QSize tamanho = leitor.size();
    if (formato.isEmpty())
        return Erro{naoImagem};
    if (tamanho.isValid() && qint64(tamanho.width()) * tamanho.height() > 40LL * 1000 * 1000)
        return Erro{QStringLiteral("A imagem \"%1\" tem pixels demais (máximo 40 milhões).").arg(nome)};
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        return Erro{naoImagem};
    if (formato == "bmp" && dados.startsWith("BM"))
        return dados;

    QByteArray bmp;
    QBuffer saida(&bmp);
    saida.open(QIODevice::WriteOnly);
    const QImage convertida = imagem.hasAlphaChannel() ? imagem.convertToFormat(QImage::Format_ARGB32)
                                                       : imagem.convertToFormat(QImage::Format_RGB888);
    if (!convertida.save(&saida, "BMP") || bmp.isEmpty())
        return Erro{QStringLiteral("Não foi possível converter \"%1\" para BMP. A imagem não foi alterada.").arg(nome)};
    return bmp;
}

QPixmap FiguraDoBanco(const QByteArray &dados)
{
    QPixmap pm;
    if (!dados.isEmpty())
        pm.loadFromData(dados);
    return pm;
}
