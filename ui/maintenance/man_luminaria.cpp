#include "ui/maintenance/man_luminaria.h"

#include "ui/common/funcoes.h"
#include "ui/maintenance/imagem_bmp.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

TManLuminaria *ManLuminaria = nullptr;

namespace {

const QString kMsgAtiva = QStringLiteral("Infome <S> para Sim ou <N> para Não");

// Every typed letter becomes upper case.
class TMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

} // namespace

TManLuminaria::TManLuminaria(QWidget *parent) : TFrmManutencao(TabelaLuminarias(), parent)
{
    setObjectName(QStringLiteral("ManLuminaria"));
    setWindowTitle(QStringLiteral("Manutenção de Luminárias"));
    vTplDados.Gerador = QStringLiteral("GEN_TB_LUMINARIA_ID");

    QWidget *a = AreaDados;
    const int x = 132;
    Rotulo(a, QStringLiteral("Luminária"), 6, 12);
    EDT_CODIGO_LUMINARIA = Campo(a, "EDT_CODIGO_LUMINARIA", x, 9, 72, 0);
    EDT_CODIGO_LUMINARIA->setEnabled(false); // the code is never typed
    Rotulo(a, QStringLiteral("Descrição"), 6, 39);
    EDT_DESCRICAO = Campo(a, "EDT_DESCRICAO", x, 36, 802, 200);
    EDT_DESCRICAO->setValidator(new TMaiusculas(EDT_DESCRICAO));
    Rotulo(a, QStringLiteral("Qtde. Lâmpada"), 6, 73);
    EDT_QTD_LAMPADA = Campo(a, "EDT_QTD_LAMPADA", x, 70, 30, 2);
    Rotulo(a, QStringLiteral("Comprimento"), 6, 103);
    EDT_COMPRIMENTO = Campo(a, "EDT_COMPRIMENTO", x, 100, 69, 0);
    EDT_COMPRIMENTO->setAlignment(Qt::AlignRight);
    Rotulo(a, QStringLiteral("m"), x + 75, 103);
    Rotulo(a, QStringLiteral("Largura"), 6, 133);
    EDT_LARGURA = Campo(a, "EDT_LARGURA", x, 130, 69, 0);
    EDT_LARGURA->setAlignment(Qt::AlignRight);
    Rotulo(a, QStringLiteral("m"), x + 75, 133);
    Rotulo(a, QStringLiteral("Fluxo Luminoso"), 6, 163);
    EDT_FLX_LUMINOSO = Campo(a, "EDT_FLX_LUMINOSO", x, 160, 53, 5);
    Rotulo(a, QStringLiteral("Código Sapiens"), 6, 193);
    EDT_CODIGO_SAPIENS = Campo(a, "EDT_CODIGO_SAPIENS", x, 190, 100, 11);
    Rotulo(a, QStringLiteral("Tipo Lâmpada"), 6, 223);
    EDT_TIPO_LAMPADA = Campo(a, "EDT_TIPO_LAMPADA", x, 220, 20, 1);

    // The pictures stand 60 pixels left of the design's places, so that the three of the top
    // row are whole on a 1024-pixel screen.
    const QPoint esquerda(-60, 0);
    BTN_IMG_LUMINARIA = CaixaImagem(QStringLiteral(" Luminária "), "IMG_LUMINARIA", "BTN_IMG_LUMINARIA",
                                    QStringLiteral("IMGLUM"), QPoint(408, 63) + esquerda, QPoint(446, 187) + esquerda,
                                    IMG_LUMINARIA);
    BTN_IMG_AMBIENTE = CaixaImagem(QStringLiteral("Ambiente"), "IMG_AMBIENTE", "BTN_IMG_AMBIENTE",
                                   QStringLiteral("IMGAMB"), QPoint(622, 63) + esquerda, QPoint(655, 187) + esquerda,
                                   IMG_AMBIENTE);
    BTN_IMG_APLICACAO = CaixaImagem(QStringLiteral(" Aplicação "), "IMG_APLICACAO", "BTN_IMG_APLICACAO",
                                    QStringLiteral("APLICACAO"), QPoint(836, 62) + esquerda,
                                    QPoint(870, 187) + esquerda, IMG_APLICACAO);
    BTN_IMG_CURVA = CaixaImagem(QStringLiteral(" Curva "), "IMG_CURVA", "BTN_IMG_CURVA", QStringLiteral("IMGCUR"),
                                QPoint(408, 218) + esquerda, QPoint(446, 342) + esquerda, IMG_CURVA);
    BTN_IMG_3D = CaixaImagem(QStringLiteral(" 3D "), "IMG_3D", "BTN_IMG_3D", QStringLiteral("IMG3D"),
                             QPoint(623, 217) + esquerda, QPoint(655, 342) + esquerda, IMG_3D);

    Rotulo(a, QStringLiteral("Ativa"), 6, 253);
    EDT_ATIVA = new QComboBox(a);
    EDT_ATIVA->setObjectName(QStringLiteral("EDT_ATIVA"));
    EDT_ATIVA->setEditable(true);
    EDT_ATIVA->setInsertPolicy(QComboBox::NoInsert);
    EDT_ATIVA->addItems({QStringLiteral("S"), QStringLiteral("N")});
    EDT_ATIVA->setGeometry(x, 250, 45, 22);
    EDT_ATIVA->lineEdit()->setMaxLength(1);
    EDT_ATIVA->lineEdit()->setValidator(new TMaiusculas(EDT_ATIVA));
    EDT_ATIVA->setEditText(QString());

    OPD_SELECAO_ARQUIVO = new QFileDialog(this, QStringLiteral("Selecione Imagem para exibição"));
    OPD_SELECAO_ARQUIVO->setObjectName(QStringLiteral("OPD_SELECAO_ARQUIVO"));
    OPD_SELECAO_ARQUIVO->setFileMode(QFileDialog::ExistingFile);
    // Other pictures are accepted too; they are stored converted to BMP.
    OPD_SELECAO_ARQUIVO->setNameFilters({QStringLiteral("Arquivos de Imagem BMP (*.bmp)"),
                                         QStringLiteral("Outras imagens (*.png *.jpg *.jpeg *.gif)")});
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

QPushButton *TManLuminaria::CaixaImagem(const QString &titulo, const char *vista, const char *botao,
                                        const QString &campo, QPoint caixa, QPoint posBotao, QLabel *&img)
{
    auto *g = new QGroupBox(titulo, AreaDados);
    g->setGeometry(QRect(caixa, QSize(210, 120)));
    g->setFocusPolicy(Qt::NoFocus);
    img = new QLabel(g);
    img->setObjectName(QString::fromLatin1(vista));
    img->setGeometry(4, 22, 202, 94); // inside the frame, clear of the caption
    img->setAlignment(Qt::AlignCenter);
    img->setFocusPolicy(Qt::NoFocus);
    LigaImagem(campo, img);
    auto *b = new QPushButton(QStringLiteral("Carregar Imagem"), AreaDados);
    b->setObjectName(QString::fromLatin1(botao));
    b->setGeometry(QRect(posBotao, QSize(145, 25)));
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false);
    connect(b, &QPushButton::clicked, this, [this, campo] { CarregaImagem(campo); });
    return b;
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
