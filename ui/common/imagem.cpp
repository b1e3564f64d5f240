#include "ui/common/imagem.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {
bool PixelsDemais(const QSize &tamanho)
{
    return tamanho.isValid() && qint64(tamanho.width()) * tamanho.height() > kMaiorImagemPixels;
}
} // namespace

Resultado<QByteArray> LeArquivoComoBmp(const QString &caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    if (!info.isFile())
        return Erro{QStringLiteral("Arquivo \"%1\" não encontrado.").arg(nome)};
    if (info.size() > kMaiorArquivoImagem)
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
    if (formato.isEmpty())
        return Erro{naoImagem};
    if (PixelsDemais(leitor.size()))
        return Erro{QStringLiteral("A imagem \"%1\" tem pixels demais (máximo 40 milhões).").arg(nome)};
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        return Erro{naoImagem};
    if (formato == "bmp" && dados.startsWith("BM"))
        return dados;

    const QByteArray bmp = ImagemComoBmp(imagem);
    if (bmp.isEmpty())
        return Erro{QStringLiteral("Não foi possível converter \"%1\" para BMP. A imagem não foi alterada.").arg(nome)};
    return bmp;
}

QByteArray ImagemComoBmp(const QImage &imagem)
{
    QByteArray bmp;
    QBuffer saida(&bmp);
    saida.open(QIODevice::WriteOnly);
    const QImage convertida = imagem.hasAlphaChannel() ? imagem.convertToFormat(QImage::Format_ARGB32)
                                                       : imagem.convertToFormat(QImage::Format_RGB888);
    if (imagem.isNull() || !convertida.save(&saida, "BMP"))
        return {};
    return bmp;
}

QImage LeImagemArmazenada(const QByteArray &dados)
{
    if (dados.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid() || PixelsDemais(tamanho))
        return {};
    QImage imagem;
    if (!leitor.read(&imagem))
        return {};
    return imagem;
}

QPixmap FiguraArmazenada(const QByteArray &dados)
{
    return QPixmap::fromImage(LeImagemArmazenada(dados));
}

TVistaImagem::TVistaImagem(QWidget *parent, Ajuste ajuste) : QWidget(parent), vAjuste(ajuste) {}

void TVistaImagem::DefineImagem(const QImage &imagem)
{
    vImagem = imagem;
    update();
}

void TVistaImagem::DefineLado(int preferido, int minimo)
{
    vPreferido = QSize(preferido, preferido);
    setMinimumSize(minimo, minimo);
    setMaximumSize(preferido, preferido);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateGeometry();
}

void TVistaImagem::paintEvent(QPaintEvent *)
{
    if (vImagem.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF alvo = rect();
    if (vAjuste == Ajuste::Proporcional) {
        const QSizeF tamanho = QSizeF(vImagem.size()).scaled(size(), Qt::KeepAspectRatio);
        alvo = QRectF(QPointF((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho);
    } else if (width() != height()) {
        const int lado = std::min(width(), height());
        alvo = QRectF((width() - lado) / 2, 0, lado, lado);
    }
    p.drawImage(alvo, vImagem);
}
