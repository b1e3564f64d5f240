#include "ui/maintenance/man_ies.h"

#include "calc/fotometria.h"
#include "calc/numeros.h"
#include "calc/utilizacao.h"
#include "data/importa_fotometria.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/funcoes.h"
#include "ui/maintenance/frm_importa_fotometria.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>


TManIes *ManIes = nullptr;

TManIes::TManIes(QWidget *parent) : TFrmManutencao(TabelaIes(), parent)
{
    setObjectName(QStringLiteral("ManIes"));
    setWindowTitle(QStringLiteral("Manutenção de IES"));
    vTplDados.Gerador = QStringLiteral("GEN_TB_IES_ID");
    MontaTela();
    connect(vReticencias, &QAction::triggered, this, &TManIes::EDT_CODIGO_LUMINARIAPropertiesButtonClick);
    connect(BTN_IMPORTAR_FOTOMETRIA, &QPushButton::clicked, this, &TManIes::BTN_IMPORTAR_FOTOMETRIAClick);
    vEscolheFotometria = [this] { return EscolheArquivoFotometria(this); };
    for (QLineEdit *e : EDT_C)
        connect(e, &QLineEdit::textEdited, this, [e] {
            e->setStyleSheet(QString());
            e->setToolTip(QString());
        });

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
    LimpaMarcas();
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
    // The import writes on its own: never beside a row under change.
    if (BTN_IMPORTAR_FOTOMETRIA)
        BTN_IMPORTAR_FOTOMETRIA->setEnabled(EstadoAtual() == Estado::Consultando);
    LimpaMarcas();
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
    return ChecaPlausibilidadeDigitada();
}

// ---------------------------------------------------------------------------------------------
// Plausibility of a typed row

void TManIes::MarcaImplausivel(int coluna, const QString &motivo)
{
    QLineEdit *e = EDT_C.value(coluna);
    if (!e)
        return;
    e->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 190, 190); }"));
    e->setToolTip(e->toolTip().isEmpty() ? motivo : e->toolTip() + QLatin1Char('\n') + motivo);
}

void TManIes::LimpaMarcas()
{
    for (QLineEdit *e : EDT_C) {
        e->setStyleSheet(QString());
        e->setToolTip(QString());
    }
}

// The row as typed, beside the luminaire's other stored rows: what this save would break is
// marked and listed, and the user decides. A text that is no number is left to the save's own
// refusal; empty factors are not checked (the calculation reports them when it needs them).
bool TManIes::ChecaPlausibilidadeDigitada()
{
    LimpaMarcas();
    const auto &campos = Dados().Tabela().campos;
    const auto valor = [&](const QString &campo, QLineEdit *e) -> std::optional<QVariant> {
        const auto v = ConverteTexto(campos[IndiceCampo(campo)], e->text());
        return v ? std::optional<QVariant>(*v) : std::nullopt;
    };
    LinhaFatores digitada;
    bool completa = true;
    const QList<QPair<QString, QLineEdit *>> refletancias{
        {QStringLiteral("TETO"), EDT_TETO}, {QStringLiteral("PAREDE"), EDT_PAREDE}, {QStringLiteral("PLATRB"), EDT_PLANO}};
    int *destinos[3] = {&digitada.refletancias.teto, &digitada.refletancias.parede, &digitada.refletancias.plano};
    for (int i = 0; i < 3; ++i) {
        const auto v = valor(refletancias[i].first, refletancias[i].second);
        if (!v)
            return true;
        completa = completa && !v->isNull();
        *destinos[i] = int(std::min<qlonglong>(v->toLongLong(), 1000000));
    }
    for (int c = 0; c < 10; ++c) {
        const auto v = valor(QStringLiteral("C%1").arg(c + 1), EDT_C[c]);
        if (!v)
            return true;
        digitada.fatores[std::size_t(c)] = v->isNull() ? kFatorAusente : int(std::min<qlonglong>(v->toLongLong(), 1000000));
    }

    // The luminaire's other complete rows (not the stored version of this one).
    std::vector<LinhaFatores> outras;
    const auto luminaria = LeCodigo(EDT_CODIGO_LUMINARIA->text());
    if (completa && luminaria) {
        const auto lidas = LeFatoresLuminaria(Dados().Conexao(), *luminaria);
        const QVariant chave = EstadoAtual() == Estado::Editando ? RegistroAtual().value(0) : QVariant();
        if (lidas)
            for (const LinhaFatoresArmazenada &a : *lidas)
                if (a.completa && !(chave.isValid() && !chave.isNull() && a.codigo == chave.toLongLong()))
                    outras.push_back(a.linha);
    }
    const std::vector<CelulaImplausivel> falhas = ChecaLinhaNova(outras, digitada);
    if (falhas.empty())
        return true;
    for (const CelulaImplausivel &c : falhas)
        if (c.linha == int(outras.size()))
            MarcaImplausivel(c.coluna, c.motivo);
    if (Confirma(QStringLiteral("Fatores fora do esperado (em vermelho):\n%1\n\nConfirma gravação do registro assim mesmo ?")
                     .arg(TextoImplausiveis(falhas))))
        return true;
    for (QLineEdit *e : EDT_C)
        if (!e->styleSheet().isEmpty()) {
            e->setFocus(Qt::OtherFocusReason);
            break;
        }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Import

void TManIes::BTN_IMPORTAR_FOTOMETRIAClick()
{
    if (EstadoAtual() != Estado::Consultando)
        return;
    const auto escolhida = LeFotometriaEscolhida(vEscolheFotometria, QStringLiteral("Nada foi gravado."));
    if (!escolhida)
        return;
    const QString &caminho = escolhida->caminho;
    const QString luminaria = LinhaAtual() >= 0 ? EDT_CODIGO_LUMINARIA->text() : QString();
    TFrmImportaFotometria janela(Dados().Conexao(), caminho, escolhida->fotometria, luminaria, this);
    if (janela.exec() != QDialog::Accepted || !janela.Resumo())
        return;

    // The list as stored now: the imported luminaire's rows, as a search for its code shows them.
    LeTabela(int(janela.Luminaria()));
    AtualizaBotao();
    const ResumoImportacao r = *janela.Resumo();
    Mensagem(QStringLiteral("Fatores da luminária %1 gravados: %2 combinação(ões) substituída(s), %3 incluída(s).")
                 .arg(janela.Luminaria())
                 .arg(r.substituidas)
                 .arg(r.incluidas));
}
