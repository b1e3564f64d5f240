#include "ui/maintenance/man_luminaria.h"

#include "ui/common/funcoes.h"
#include "ui/common/imagem.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

TManLuminaria *ManLuminaria = nullptr;

namespace {
const QString kMsgAtiva = QStringLiteral("Infome <S> para Sim ou <N> para Não");
} // namespace

TManLuminaria::TManLuminaria(QWidget *parent) : TFrmManutencao(TabelaLuminarias(), parent)
{
    setObjectName(QStringLiteral("ManLuminaria"));
    setWindowTitle(QStringLiteral("Manutenção de Luminárias"));
    vTplDados.Gerador = QStringLiteral("GEN_TB_LUMINARIA_ID");
    MontaTela();

    vEscolheArquivo = [this] {
        if (OPD_SELECAO_ARQUIVO->exec() != QDialog::Accepted || OPD_SELECAO_ARQUIVO->selectedFiles().isEmpty())
            return QString();
        return OPD_SELECAO_ARQUIVO->selectedFiles().first();
    };

    LigaCampo(QStringLiteral("ID"), EDT_CODIGO_LUMINARIA);
    LigaCampo(QStringLiteral("DESLUM"), EDT_DESCRICAO);
    LigaCampo(QStringLiteral("QTDLAM"), EDT_QTD_LAMPADA);
    LigaCampo(QStringLiteral("COMPLAM"), EDT_COMPRIMENTO);
    LigaCampo(QStringLiteral("LARGLAM"), EDT_LARGURA);
    LigaCampo(QStringLiteral("FLXLAM"), EDT_FLX_LUMINOSO);
    LigaCampo(QStringLiteral("CODSAP"), EDT_CODIGO_SAPIENS);
    LigaCampo(QStringLiteral("TIPLAM"), EDT_TIPO_LAMPADA);
    LigaCampo(QStringLiteral("ATIVA"), EDT_ATIVA);
    const QList<std::tuple<QString, TVistaImagem *, QPushButton *>> imagens{
        {QStringLiteral("IMGLUM"), IMG_LUMINARIA, BTN_IMG_LUMINARIA}, {QStringLiteral("IMGAMB"), IMG_AMBIENTE, BTN_IMG_AMBIENTE},
        {QStringLiteral("APLICACAO"), IMG_APLICACAO, BTN_IMG_APLICACAO}, {QStringLiteral("IMGCUR"), IMG_CURVA, BTN_IMG_CURVA},
        {QStringLiteral("IMG3D"), IMG_3D, BTN_IMG_3D}};
    for (const auto &[campo, vista, botao] : imagens) {
        LigaImagem(campo, vista);
        connect(botao, &QPushButton::clicked, this, [this, campo = campo] { CarregaImagem(campo); });
    }

    DefineGrade({
        {IndiceCampo(QStringLiteral("ID")), QStringLiteral("Luminária")},
        {IndiceCampo(QStringLiteral("QTDLAM")), QStringLiteral("Qtde.Lâmpada")},
        {IndiceCampo(QStringLiteral("FLXLAM")), QStringLiteral("Fluxo Luminoso")},
        {IndiceCampo(QStringLiteral("CODSAP")), QStringLiteral("Código Sapiens")},
        {IndiceCampo(QStringLiteral("TIPLAM")), QStringLiteral("Tipo Lâmpada")},
        {IndiceCampo(QStringLiteral("ATIVA")), QStringLiteral("Ativa")},
        {IndiceCampo(QStringLiteral("LARGLAM")), QStringLiteral("Largura (MT)")},
        {IndiceCampo(QStringLiteral("COMPLAM")), QStringLiteral("Comprimento (MT)")},
    });
    Modelo()->DefineFonte(FonteCampos(false));
}

void TManLuminaria::BTN_INCLUIRClick()
{
    TFrmManutencao::BTN_INCLUIRClick();
    if (EstadoAtual() == Estado::Inserindo)
        EDT_DESCRICAO->setFocus(Qt::OtherFocusReason);
}

void TManLuminaria::BTN_EDITARClick()
{
    TFrmManutencao::BTN_EDITARClick();
    if (EstadoAtual() == Estado::Editando)
        EDT_DESCRICAO->setFocus(Qt::OtherFocusReason);
}

void TManLuminaria::DTS_StateChange()
{
    TFrmManutencao::DTS_StateChange();
    const bool alterando = EstadoAtual() == Estado::Inserindo || EstadoAtual() == Estado::Editando;
    for (QPushButton *b : {BTN_IMG_LUMINARIA, BTN_IMG_AMBIENTE, BTN_IMG_APLICACAO, BTN_IMG_CURVA, BTN_IMG_3D})
        if (b)
            b->setEnabled(alterando);
}

// A new luminaire gets the highest code plus one; the generator still advances.
bool TManLuminaria::CDS_BeforePost(Registro &novo)
{
    if (!TFrmManutencao::CDS_BeforePost(novo))
        return false;
    if (EstadoAtual() != Estado::Inserindo)
        return true;
    const auto r = ProximoCodigoLuminaria(Dados().Conexao());
    if (!r) {
        Mensagem(QStringLiteral("Não foi possível gerar o código da luminária: %1").arg(r.Motivo()));
        return false;
    }
    novo[0] = QVariant(qlonglong(*r));
    return true;
}

void TManLuminaria::CarregaImagem(const QString &campo)
{
    if (EstadoAtual() != Estado::Inserindo && EstadoAtual() != Estado::Editando)
        return;
    const QString caminho = vEscolheArquivo ? vEscolheArquivo() : QString();
    if (caminho.isEmpty())
        return;
    const auto lida = LeArquivoComoBmp(caminho);
    if (!lida) {
        Mensagem(lida.Motivo());
        return;
    }
    DefineImagem(campo, *lida);
}

void TManLuminaria::CampoSaiu(QWidget *campo)
{
    if (campo == EDT_ATIVA)
        EDT_ATIVAExit();
}

void TManLuminaria::EDT_ATIVAExit()
{
    if (EstadoAtual() != Estado::Inserindo && EstadoAtual() != Estado::Editando)
        return;
    const QString t = EDT_ATIVA->currentText();
    if (t == QLatin1String("S") || t == QLatin1String("N"))
        return;
    Mensagem(kMsgAtiva);
    EDT_ATIVA->setFocus(Qt::OtherFocusReason);
}

// Gravar takes no focus, so the exit check may never have run: a flag typed as anything but
// S or N is refused here too. Left empty it stays unstated (the column allows it).
bool TManLuminaria::ChecaRegistro()
{
    const QString t = EDT_ATIVA->currentText();
    if (t.isEmpty() || t == QLatin1String("S") || t == QLatin1String("N"))
        return true;
    return Recusa(kMsgAtiva, EDT_ATIVA);
}
