// The utilization-factor maintenance's fields, in the data area of the form.
#include "ui/maintenance/man_ies.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The code field's button shows an ellipsis, as such buttons do: "the list is behind this".
QIcon IconeReticencias()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(1.5 + i * 5, 10, 3, 3));
    return QIcon(pm);
}

} // namespace

void TManIes::MontaTela()
{
    // Codes, reflectances and factors: whole numbers, right-aligned.
    const auto CampoNumero = [](QWidget *pai, const QString &nome, int x, int y, int largura) {
        QLineEdit *e = Campo(pai, nome, x, y, largura, 15);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    PNL_CODIGO->hide();

    QWidget *a = AreaDados;
    Rotulo(a, QStringLiteral("Luminária"), 4, 10);
    EDT_CODIGO_LUMINARIA = CampoNumero(a, QStringLiteral("EDT_CODIGO_LUMINARIA"), 140, 7, 87);
    EDT_CODIGO_LUMINARIA->setAlignment(Qt::AlignLeft);
    vReticencias = EDT_CODIGO_LUMINARIA->addAction(IconeReticencias(), QLineEdit::TrailingPosition);
    vReticencias->setToolTip(QStringLiteral("Pesquisar luminária"));
    vReticencias->setEnabled(false); // like the field, it acts only on a row under change
    LBL_DESCRICAO = new QLabel(QStringLiteral("..."), a);
    LBL_DESCRICAO->setObjectName(QStringLiteral("LBL_DESCRICAO"));
    LBL_DESCRICAO->setFont(FonteCampos(true));
    LBL_DESCRICAO->setGeometry(242, 8, 740, 20); // whole on a 1024-pixel screen

    Rotulo(a, QStringLiteral("Teto"), 4, 40);
    EDT_TETO = CampoNumero(a, QStringLiteral("EDT_TETO"), 140, 37, 46);
    Rotulo(a, QStringLiteral("Parede"), 4, 70);
    EDT_PAREDE = CampoNumero(a, QStringLiteral("EDT_PAREDE"), 140, 67, 46);
    Rotulo(a, QStringLiteral("Plano de Trabalho"), 4, 100);
    EDT_PLANO = CampoNumero(a, QStringLiteral("EDT_PLANO"), 140, 97, 46);

    GRP_CURVA = new QGroupBox(QStringLiteral(" Valores da Curva "), a);
    GRP_CURVA->setGeometry(19, 128, 274, 171);
    for (int i = 1; i <= 10; ++i) {
        const int coluna = (i - 1) / 5, linha = (i - 1) % 5;
        const int x = 20 + coluna * 130, y = 24 + linha * 29;
        Rotulo(GRP_CURVA, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), x, y + 3);
        EDT_C << CampoNumero(GRP_CURVA, QStringLiteral("EDT_C%1").arg(i), x + 40, y, 46);
    }

    // A whole table from the maker's file, for the luminaire of the current row or another.
    BTN_IMPORTAR_FOTOMETRIA = new QPushButton(QStringLiteral("Importar fotometria"), a);
    BTN_IMPORTAR_FOTOMETRIA->setObjectName(QStringLiteral("BTN_IMPORTAR_FOTOMETRIA"));
    BTN_IMPORTAR_FOTOMETRIA->setFont(FonteCampos(true));
    BTN_IMPORTAR_FOTOMETRIA->setGeometry(312, 134, 180, 25);
    BTN_IMPORTAR_FOTOMETRIA->setFocusPolicy(Qt::NoFocus);
    BTN_IMPORTAR_FOTOMETRIA->setToolTip(QStringLiteral("Calcula a tabela da luminária a partir do arquivo IES ou EULUMDAT do fabricante"));
}
