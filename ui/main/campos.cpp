#include "ui/main/campos.h"

#include "calc/numeros.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QImageReader>
#include <QPainter>

#include <cmath>

TCampoCalculadora::TCampoCalculadora(Formato formato, QWidget *parent) : QLineEdit(parent), vFormato(formato)
{
    setAlignment(Qt::AlignCenter);
    setText(QStringLiteral("0"));
    FormataExibicao();
}

void TCampoCalculadora::FormataExibicao()
{
    if (vFormato == Formato::DuasCasas) {
        if (const auto v = LeDecimal(text()))
            setText(FormataMilhar(*v));
    } else if (const auto v = LeDecimal(text()); v && *v == std::trunc(*v)) {
        setText(FormataInteiroMilhar(qint64(*v)));
    }
}

void TCampoCalculadora::focusInEvent(QFocusEvent *e)
{
    // While edited the field shows the plain value, as typed.
    if (const auto v = LeDecimal(text())) {
        const QString simples = vFormato == Formato::DuasCasas ? FormataDecimal(ArredondaDuasCasas(*v))
                                                               : FormataDecimal(*v);
        if (simples != text())
            setText(simples);
    }
    QLineEdit::focusInEvent(e);
    selectAll();
}

void TCampoCalculadora::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        FormataExibicao();
}

void TQuadroFigura::DefineFigura(const QImage &figura)
{
    vFigura = figura;
    update();
}

void TQuadroFigura::paintEvent(QPaintEvent *)
{
    if (vFigura.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), vFigura);
}

QImage LeFiguraBmp(const QByteArray &dados)
{
    if (dados.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, "BMP");
    leitor.setDecideFormatFromContent(false);
    // A damaged header may claim any size: refuse what no catalogue picture needs.
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid() || qint64(tamanho.width()) * tamanho.height() > 64LL * 1024 * 1024)
        return {};
    QImage figura;
    if (!leitor.read(&figura))
        return {};
    return figura;
}
