#include "ui/common/construcao.h"

#include <QFrame>

namespace {
QFont Fonte(const QStringList &familias, int pixels, bool negrito)
{
    QFont f;
    f.setFamilies(familias);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}
} // namespace

QFont FonteVerdana(int pixels, bool negrito)
{
    return Fonte({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}, pixels, negrito);
}

QFont FonteTahoma(int pixels, bool negrito)
{
    return Fonte({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")}, pixels, negrito);
}

QFrame *PainelColorido(QWidget *pai, const QString &nome, const QColor &cor, const QRect &geometria)
{
    auto *painel = new QFrame(pai);
    painel->setObjectName(nome);
    if (geometria.isValid())
        painel->setGeometry(geometria);
    painel->setAutoFillBackground(true);
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, cor);
    painel->setPalette(pal);
    return painel;
}
