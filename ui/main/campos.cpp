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

QString TCampoCalculadora::TextoExibido() const
{
    if (vFormato == Formato::DuasCasas) {
        if (const auto v = LeDecimal(text()))
            return FormataMilhar(*v);
    } else if (const auto v = LeDecimal(text()); v && *v == std::trunc(*v)) {
        return FormataInteiroMilhar(qint64(*v));
    }
    return text();
}

void TCampoCalculadora::FormataExibicao()
{
    const QString exibido = TextoExibido();
    if (exibido != text())
        setText(exibido);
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

TCampoInicio::TCampoInicio(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        setToolTip(t);
        setCursorPosition(0);
    });
}

void TCampoInicio::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    setCursorPosition(0);
}

void TCampoInicio::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    setCursorPosition(0);
}

void TQuadroFigura::DefineFigura(const QImage &figura)
{
    vFigura = figura;
    update();
}

void TQuadroFigura::DefineLado(int preferido, int minimo)
{
    vPreferido = QSize(preferido, preferido);
    setMinimumSize(minimo, minimo);
    setMaximumSize(preferido, preferido);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateGeometry();
}

void TQuadroFigura::paintEvent(QPaintEvent *)
{
    if (vFigura.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect alvo = rect();
    if (vPreferido.isValid() && alvo.width() != alvo.height()) {
        const int lado = std::min(alvo.width(), alvo.height());
        alvo = QRect((alvo.width() - lado) / 2, 0, lado, lado);
    }
    p.drawImage(alvo, vFigura);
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
