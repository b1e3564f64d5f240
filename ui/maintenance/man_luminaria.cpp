#include "ui/maintenance/man_luminaria.h"

#include "calc/curva_polar.h"
#include "calc/fotometria.h"
#include "calc/numeros.h"
#include "ui/common/funcoes.h"
#include "ui/common/imagem.h"
#include "ui/maintenance/desenho_curva_polar.h"
#include "ui/maintenance/frm_importa_fotometria.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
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

    vEscolheFotometria = [this] { return EscolheArquivoFotometria(this); };
    connect(BTN_IMPORTAR_FOTOMETRIA, &QPushButton::clicked, this, &TManLuminaria::BTN_IMPORTAR_FOTOMETRIAClick);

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
    for (QPushButton *b : {BTN_IMG_LUMINARIA, BTN_IMG_AMBIENTE, BTN_IMG_APLICACAO, BTN_IMG_CURVA, BTN_IMG_3D, BTN_IMPORTAR_FOTOMETRIA})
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

void TManLuminaria::BTN_IMPORTAR_FOTOMETRIAClick()
{
    if ((EstadoAtual() != Estado::Inserindo && EstadoAtual() != Estado::Editando))
        return;
    const auto escolhida = LeFotometriaEscolhida(vEscolheFotometria, QStringLiteral("A luminária não foi alterada."));
    if (!escolhida)
        return;
    const QString &caminho = escolhida->caminho;
    const Fotometria &f = escolhida->fotometria;
    // What the fields hold: up to 2 digits of lamps and 5 of lumens.
    const qint64 fluxo = qint64(std::llround(f.fluxoLampada));
    if (f.lampadas > 99 || fluxo > 99999) {
        Mensagem(QStringLiteral("O arquivo informa %1 lâmpada(s) de %2 lm, mais do que os campos aceitam "
                                "(até 99 lâmpadas e 99.999 lm). A luminária não foi alterada.")
                     .arg(FormataInteiro(f.lampadas), FormataInteiroMilhar(fluxo)));
        return;
    }
    const bool temDimensoes = f.comprimento != 0 || f.largura != 0;
    if (!Confirma(QStringLiteral("Preencher a luminária com os dados de \"%1\" ?\n%2\nLâmpadas: %3\nFluxo por lâmpada: %4\n"
                                 "Dimensões: %5\n\nA curva polar do arquivo (C0-C180 e C90-C270, cd/1000 lm) passa a ser "
                                 "a imagem da curva.")
                      .arg(QFileInfo(caminho).fileName(), f.TextoFabricante(), FormataInteiro(f.lampadas),
                           TextoFluxoLampada(f),
                           temDimensoes ? TextoDimensoes(f) : QStringLiteral("o arquivo não as informa (ficam como estão)"))))
        return;

    EDT_QTD_LAMPADA->setText(FormataInteiro(f.lampadas));
    EDT_FLX_LUMINOSO->setText(FormataInteiro(fluxo));
    if (temDimensoes) {
        // The columns hold metres with two decimals; a round luminaire's diameter is given as a negative width.
        EDT_COMPRIMENTO->setText(FormataMilhar(ArredondaDuasCasas(std::abs(f.comprimento))));
        EDT_LARGURA->setText(FormataMilhar(ArredondaDuasCasas(std::abs(f.largura))));
    }
    MarcaAlterado();
    const QByteArray curva = ImagemComoBmp(DesenhaCurvaPolar(CalculaCurvaPolar(f), f.TextoFabricante()));
    if (curva.isEmpty()) {
        Mensagem(QStringLiteral("Não foi possível desenhar a curva polar; a imagem da curva não foi alterada."));
        return;
    }
    DefineImagem(QStringLiteral("IMGCUR"), curva);
}
