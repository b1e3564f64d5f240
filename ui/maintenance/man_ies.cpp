#include "ui/maintenance/man_ies.h"

#include "ui/common/funcoes.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

TManIes *ManIes = nullptr;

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

TManIes::TManIes(QWidget *parent) : TFrmManutencao(TabelaIes(), parent)
{
    // Codes, reflectances and factors: whole numbers, right-aligned.
    const auto CampoNumero = [](QWidget *pai, const QString &nome, int x, int y, int largura) {
        QLineEdit *e = Campo(pai, nome, x, y, largura, 15);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    setObjectName(QStringLiteral("ManIes"));
    setWindowTitle(QStringLiteral("Manutenção de IES"));
    vTplDados.Gerador = QStringLiteral("GEN_TB_IES_ID");
    PNL_CODIGO->hide();

    QWidget *a = AreaDados;
    Rotulo(a, QStringLiteral("Luminária"), 4, 10);
    EDT_CODIGO_LUMINARIA = CampoNumero(a, QStringLiteral("EDT_CODIGO_LUMINARIA"), 140, 7, 87);
    EDT_CODIGO_LUMINARIA->setAlignment(Qt::AlignLeft);
    vReticencias = EDT_CODIGO_LUMINARIA->addAction(IconeReticencias(), QLineEdit::TrailingPosition);
    vReticencias->setToolTip(QStringLiteral("Pesquisar luminária"));
    vReticencias->setEnabled(false); // like the field, it acts only on a row under change
    connect(vReticencias, &QAction::triggered, this, &TManIes::EDT_CODIGO_LUMINARIAPropertiesButtonClick);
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

    // The code field is left out of the first-field rule: Editar starts in EDT_TETO.
    LigaCampo(QStringLiteral("IDLUM"), EDT_CODIGO_LUMINARIA, false);
    LigaCampo(QStringLiteral("TETO"), EDT_TETO);
    LigaCampo(QStringLiteral("PAREDE"), EDT_PAREDE);
    LigaCampo(QStringLiteral("PLATRB"), EDT_PLANO);
    for (int i = 0; i < 10; ++i)
        LigaCampo(QStringLiteral("C%1").arg(i + 1), EDT_C[i]);

    QList<TModeloRegistros::Coluna> colunas{
        {IndiceCampo(QStringLiteral("IDLUM")), QStringLiteral("Luminária")},
        {IndiceCampo(QStringLiteral("TETO")), QStringLiteral("Teto"), 6},
        {IndiceCampo(QStringLiteral("PAREDE")), QStringLiteral("Parede"), 6},
        {IndiceCampo(QStringLiteral("PLATRB")), QStringLiteral("Plano de Trabalho"), 6},
    };
    for (int i = 1; i <= 10; ++i)
        colunas.append({IndiceCampo(QStringLiteral("C%1").arg(i)), QStringLiteral("Curva %1").arg(i, 2, 10, QLatin1Char('0')), 6});
    DefineGrade(colunas);
}

void TManIes::BTN_INCLUIRClick()
{
    TFrmManutencao::BTN_INCLUIRClick();
    if (EstadoAtual() == Estado::Inserindo)
        EDT_CODIGO_LUMINARIA->setFocus(Qt::OtherFocusReason);
}

void TManIes::PesquisaLuminaria(const QString &Codigo)
{
    if (Codigo.trimmed().isEmpty())
        return;
    const auto descricao = DescricaoLuminaria(Dados().Conexao(), Codigo);
    if (descricao && *descricao) {
        LBL_DESCRICAO->setText(**descricao);
        return;
    }
    Mensagem(descricao ? kMsgLuminariaNaoCadastrada
                       : QStringLiteral("Não foi possível consultar: %1").arg(descricao.Motivo()));
    LBL_DESCRICAO->setText(QString());
    EDT_CODIGO_LUMINARIA->setFocus(Qt::OtherFocusReason);
}

void TManIes::DTS_DataChange()
{
    if (Modelo()->Quantidade() == 0 && EstadoAtual() == Estado::Consultando)
        return;
    PesquisaLuminaria(EDT_CODIGO_LUMINARIA->text());
}

void TManIes::CampoSaiu(QWidget *campo)
{
    if (campo == EDT_CODIGO_LUMINARIA)
        PesquisaLuminaria(EDT_CODIGO_LUMINARIA->text());
}

void TManIes::DTS_StateChange()
{
    TFrmManutencao::DTS_StateChange();
    if (vReticencias)
        vReticencias->setEnabled(EstadoAtual() == Estado::Inserindo || EstadoAtual() == Estado::Editando);
}

// Only a row under change takes a chosen code: a choice made while browsing would be
// shown as the row's and stored by the next Editar.
void TManIes::EDT_CODIGO_LUMINARIAPropertiesButtonClick()
{
    if (!DmDados || (EstadoAtual() != Estado::Inserindo && EstadoAtual() != Estado::Editando))
        return;
    EDT_CODIGO_LUMINARIA->setText(AbrePesquisa(DmDados->QP_LUMINARIA_));
    MarcaAlterado();
    // The chosen code is described at once, not only when the field is left.
    PesquisaLuminaria(EDT_CODIGO_LUMINARIA->text());
}

// The driver would send a missing luminaire as 0: a row needs a luminaire that exists.
bool TManIes::ChecaRegistro()
{
    const QString codigo = EDT_CODIGO_LUMINARIA->text();
    if (codigo.trimmed().isEmpty())
        return Recusa(kMsgLuminariaNaoCadastrada, EDT_CODIGO_LUMINARIA);
    const auto descricao = DescricaoLuminaria(Dados().Conexao(), codigo);
    if (!descricao)
        return Recusa(QStringLiteral("Não foi possível consultar: %1").arg(descricao.Motivo()), EDT_CODIGO_LUMINARIA);
    if (!*descricao)
        return Recusa(kMsgLuminariaNaoCadastrada, EDT_CODIGO_LUMINARIA);
    return true;
}
