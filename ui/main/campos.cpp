#include "ui/main/campos.h"

#include "calc/numeros.h"

#include <QFocusEvent>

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
