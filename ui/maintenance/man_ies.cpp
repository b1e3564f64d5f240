#include "ui/maintenance/man_ies.h"

#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/funcoes.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

TManIes *ManIes = nullptr;

TManIes::TManIes(QWidget *parent) : TFrmManutencao(TabelaIes(), parent)
{
    setObjectName(QStringLiteral("ManIes"));
    setWindowTitle(QStringLiteral("Manutenção de IES"));
    vTplDados.Gerador = QStringLiteral("GEN_TB_IES_ID");
    MontaTela();
    connect(vReticencias, &QAction::triggered, this, &TManIes::EDT_CODIGO_LUMINARIAPropertiesButtonClick);

    // The code field is left out of the first-field rule: Editar starts in EDT_TETO.
    LigaCampo(QStringLiteral("IDLUM"), EDT_CODIGO_LUMINARIA, false);
    LigaCampo(QStringLiteral("TETO"), EDT_TETO);
    LigaCampo(QStringLiteral("PAREDE"), EDT_PAREDE);
    LigaCampo(QStringLiteral("PLATRB"), EDT_PLANO);
    for (int i = 0; i < 10; ++i)
        LigaCampo(QStringLiteral("C%1").arg(i + 1), EDT_C[i]);

    QList<ColunaGrade> colunas{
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
