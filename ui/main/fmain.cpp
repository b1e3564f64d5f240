#include "ui/main/fmain.h"

#include "calc/atividades.h"
#include "calc/numeros.h"
#include "calc/refletancias.h"
#include "data/cavidade.h"
#include "data/consultas_principal.h"
#include "data/dm_dados.h"
#include "report/finfoteclum.h"
#include "report/relatorio.h"
#include "ui/maintenance/frm_acessa_menu.h"
#include "ui/common/funcoes.h"
#include "ui/main/campos.h"
#include "ui/main/fbusca.h"
#include "ui/main/figuras_principal.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/painel_ambiente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

Tfmain *fmain = nullptr;

namespace {

const QColor kAzul(0, 0, 255);
const QColor kVermelho(255, 0, 0);

// Only the part of a hint before its first bar is shown (as the tooltip).
void DefineDica(QWidget *w, const QString &dica)
{
    w->setToolTip(dica.section(QLatin1Char('|'), 0, 0));
}

QFont Fonte(const QString &familia, int pontos, bool negrito = false, bool italico = false)
{
    QFont f(familia);
    f.setPointSize(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

QLabel *Rotulo(const QString &texto, QWidget *pai, bool negrito = false)
{
    auto *l = new QLabel(texto, pai);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A header bar over a part of the window.
QLabel *Cabecalho(const QString &texto, const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFixedHeight(20);
    l->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-weight: bold; padding-left: 2px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a6fb0, stop:1 #1d4680); }"));
    return l;
}

// An input of the column: blue bold text.
void EstiloEntrada(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::Text, kAzul);
    p.setColor(QPalette::Inactive, QPalette::Text, kAzul);
    p.setColor(QPalette::Active, QPalette::ButtonText, kAzul);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, kAzul);
    w->setPalette(p);
}

// A result or luminaire value: its text is its accessible name, its caption the description.
QLabel *Valor(const QString &nome, const QString &texto, const QString &legenda, const QFont &fonte, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFont(fonte);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kVermelho);
    l->setPalette(p);
    l->setAccessibleDescription(legenda);
    return l;
}

void Nomeia(QWidget *w, const QString &nome, const QString &legenda)
{
    w->setObjectName(nome);
    w->setAccessibleName(legenda);
}

} // namespace

// ---- Construction ----------------------------------------------------------

Tfmain::Tfmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmain"));
    setWindowTitle(QStringLiteral("Norvik  Veltra 1.1"));
    setFont(Fonte(QStringLiteral("Tahoma"), 8));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    MontaTela();
    vCamposNumericos = {Ediluminacao, Edlargura, Edcomprimento, Edaltura, Edplantrab, Edaltinst, EDT_LINHA, EDT_COLUNA};
    vEntradas = {
        {Entrada::NomeAmbiente, Ednomamb},   {Entrada::Largura, Edlargura},
        {Entrada::Comprimento, Edcomprimento}, {Entrada::Altura, Edaltura},
        {Entrada::PlanoTrabalho, Edplantrab}, {Entrada::AlturaInstalacao, Edaltinst},
        {Entrada::CondicaoAmbiente, cbcondamb}, {Entrada::TipoAmbiente, cntipoamb},
        {Entrada::Teto, cbteto},             {Entrada::Parede, cbparede},
        {Entrada::Plano, cbplantrab},        {Entrada::Atividade, cenivilum},
        {Entrada::Iluminancia, Ediluminacao}, {Entrada::Linhas, EDT_LINHA},
        {Entrada::Colunas, EDT_COLUNA},      {Entrada::Rotacao, CHK_ROTACAO},
    };

    vOrdemTab = {Ednomamb, Edlargura, Edcomprimento, Edaltura, Edplantrab, Edaltinst, cbcondamb, cntipoamb,
                 cbteto,   cbparede,  cbplantrab,    cenivilum, Ediluminacao, EDT_LINHA, EDT_COLUNA, CHK_ROTACAO};
    for (int i = 0; i + 1 < vOrdemTab.size(); ++i)
        setTabOrder(vOrdemTab[i], vOrdemTab[i + 1]);

    Habilitar_Niv_Ilum = new QAction(this);
    Habilitar_Niv_Ilum->setObjectName(QStringLiteral("Habilitar_Niv_Ilum"));
    connect(Habilitar_Niv_Ilum, &QAction::triggered, this, &Tfmain::Habilitar_Niv_IlumExecute);

    // Events of the controls.
    connect(BTN_CALCULA, &QPushButton::clicked, this, [this] { CalculaDados(QStringLiteral("G")); });
    connect(CHK_ROTACAO, &QCheckBox::clicked, this, [this] { CalculaDados(QStringLiteral("P")); });
    connect(BTN_SELECAO_LUMINARIA, &QToolButton::clicked, this, &Tfmain::SelecaoLuminaria);
    connect(JvBitmapButton2, &QToolButton::clicked, this, &Tfmain::AbreInformacaoTecnica);
    connect(JvBitmapButton3, &QToolButton::clicked, this, &Tfmain::GeraRelatorio);
    connect(cenivilumBotao, &QToolButton::clicked, this, &Tfmain::cenivilumButtonClick);
    connect(cenivilum, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t == vAtividadeAnterior)
            return;
        vAtividadeAnterior = t;
        Habilitar_Niv_Ilum->trigger();
    });
    connect(cbcondamb, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { vFatorDepreciacao = FatorDepreciacaoDe(t, vFatorDepreciacao); });
    connect(cntipoamb, &QComboBox::currentIndexChanged, this, [this] { CarregaLuminaria(cntipoamb->currentText()); });
    connect(qApp, &QApplication::focusChanged, this, &Tfmain::AoMudarFoco);
    qApp->installEventFilter(this);

    FormCreate();
}

Tfmain::~Tfmain()
{
    qApp->removeEventFilter(this);
    if (fmain == this)
        fmain = nullptr;
}

void Tfmain::MontaTela()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("PNL_PRINCIPAL"));
    setCentralWidget(central);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *banner = new TFaixaTitulo(TFaixaTitulo::Estilo::Banner, central);
    banner->setObjectName(QStringLiteral("IMG_BANNER"));
    banner->setFixedHeight(90);
    v->addWidget(banner);

    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    v->addLayout(corpo, 1);
    corpo->addWidget(MontaColunaEntrada());

    auto *direita = new QWidget(central);
    direita->setObjectName(QStringLiteral("PNL_DIREITA"));
    auto *vd = new QVBoxLayout(direita);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->setSpacing(0);
    vd->addWidget(Cabecalho(QStringLiteral(" Informações da luminária/Opções do sistema"),
                            QStringLiteral("LBL_TITULO_LUMINARIA"), direita));
    vd->addWidget(MontaFaixaLuminaria());

    SPL_RESULTADO = new QSplitter(Qt::Horizontal, direita);
    SPL_RESULTADO->setObjectName(QStringLiteral("SPL_RESULTADO"));
    SPL_RESULTADO->setChildrenCollapsible(false);
    SPL_RESULTADO->setHandleWidth(5);

    PNL_AREA = new QFrame(SPL_RESULTADO);
    PNL_AREA->setObjectName(QStringLiteral("PNL_AREA"));
    auto *va = new QVBoxLayout(PNL_AREA);
    va->setContentsMargins(0, 0, 0, 0);
    va->setSpacing(0);
    va->addWidget(Cabecalho(QStringLiteral(" Distribuição das luminárias no ambiente"), QStringLiteral("LBL_TITULO_AREA"),
                            PNL_AREA));
    PnlAmbiente = new TPainelAmbiente(PNL_AREA);
    PnlAmbiente->setAccessibleName(QStringLiteral("Distribuição das luminárias no ambiente"));
    va->addWidget(PnlAmbiente, 1);

    SPL_RESULTADO->addWidget(PNL_AREA);
    SPL_RESULTADO->addWidget(MontaResultado());
    SPL_RESULTADO->setStretchFactor(0, 1);
    SPL_RESULTADO->setStretchFactor(1, 0);
    SPL_RESULTADO->setSizes({800, 207});
    vd->addWidget(SPL_RESULTADO, 1);
    corpo->addWidget(direita, 1);
}

QWidget *Tfmain::MontaColunaEntrada()
{
    auto *col = new QFrame(this);
    col->setObjectName(QStringLiteral("PNL_ENTRADA"));
    col->setFixedWidth(225);
    col->setStyleSheet(QStringLiteral(
        "#PNL_ENTRADA { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #fbfbfb, stop:1 #c9c9c9); }"));
    auto *g = new QGridLayout(col);
    g->setContentsMargins(9, 6, 9, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(1);
    int linha = 0;

    auto titulo = [&](const QString &texto) {
        auto *l = Rotulo(texto, col, true);
        g->addWidget(l, linha++, 0, 1, 2);
        g->setRowMinimumHeight(linha - 1, 22);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    };
    auto legenda = [&](const QString &texto, QWidget *campo, int coluna = 0, int largura = 2) {
        auto *l = Rotulo(texto, col);
        l->setBuddy(campo);
        campo->setAccessibleName(texto);
        g->addWidget(l, linha, coluna, 1, largura);
        return l;
    };
    auto campo = [&](QWidget *w, int coluna = 0, int largura = 2) {
        EstiloEntrada(w);
        w->setFixedHeight(21);
        g->addWidget(w, linha, coluna, 1, largura);
    };

    titulo(QStringLiteral("AMBIENTE"));
    Ednomamb = new QLineEdit(col);
    Ednomamb->setObjectName(QStringLiteral("Ednomamb"));
    Ednomamb->setValidator(new TMaiusculas(Ednomamb));
    DefineDica(Ednomamb, QStringLiteral("Veltra|Informe o nome do ambiente|0"));
    legenda(QStringLiteral("Nome do ambiente"), Ednomamb);
    ++linha;
    campo(Ednomamb);
    ++linha;

    auto numero = [&](TCampoCalculadora *&membro, const QString &nome, const QString &texto, bool inteira) {
        membro = new TCampoCalculadora(TCampoCalculadora::Formato::DuasCasas, col);
        membro->setObjectName(nome);
        legenda(texto, membro);
        ++linha;
        campo(membro, 0, inteira ? 2 : 1);
        ++linha;
    };
    numero(Edlargura, QStringLiteral("Edlargura"), QStringLiteral("Largura (m)"), false);
    DefineDica(Edlargura, QStringLiteral("Veltra|Informe a largura do ambiente|0"));
    numero(Edcomprimento, QStringLiteral("Edcomprimento"), QStringLiteral("Comprimento (m)"), false);
    numero(Edaltura, QStringLiteral("Edaltura"), QStringLiteral("Altura (m)"), false);
    numero(Edplantrab, QStringLiteral("Edplantrab"), QStringLiteral("Plano de trabalho (m)"), false);
    numero(Edaltinst, QStringLiteral("Edaltinst"), QStringLiteral("Altura de instalação (m)"), true);

    titulo(QStringLiteral("CORES/REFLETÂNCIA"));
    cbcondamb = new QComboBox(col);
    cbcondamb->setObjectName(QStringLiteral("cbcondamb"));
    cbcondamb->addItems(CondicoesAmbiente());
    legenda(QStringLiteral("Ambiente - Fator de Depreciação"), cbcondamb);
    ++linha;
    campo(cbcondamb);
    ++linha;
    cntipoamb = new QComboBox(col);
    cntipoamb->setObjectName(QStringLiteral("cntipoamb"));
    cntipoamb->addItems(TiposAmbiente());
    legenda(QStringLiteral("Tipo de ambiente"), cntipoamb);
    ++linha;
    campo(cntipoamb);
    ++linha;

    auto refletancia = [&](QComboBox *&membro, const QString &nome) {
        membro = new QComboBox(col);
        membro->setObjectName(nome);
        membro->setEnabled(false);
        membro->setInsertPolicy(QComboBox::NoInsert);
    };
    refletancia(cbteto, QStringLiteral("cbteto"));
    refletancia(cbparede, QStringLiteral("cbparede"));
    refletancia(cbplantrab, QStringLiteral("cbplantrab"));
    legenda(QStringLiteral("Teto"), cbteto, 0, 1);
    legenda(QStringLiteral("Parede"), cbparede, 1, 1);
    ++linha;
    campo(cbteto, 0, 1);
    campo(cbparede, 1, 1);
    ++linha;
    legenda(QStringLiteral("Piso"), cbplantrab, 0, 1);
    ++linha;
    campo(cbplantrab, 0, 1);
    ++linha;

    titulo(QStringLiteral("ILUMINAÇÃO"));
    cenivilum = new TCampoInicio(col);
    cenivilum->setObjectName(QStringLiteral("cenivilum"));
    cenivilum->setAlignment(Qt::AlignCenter);
    cenivilumBotao = new QToolButton(cenivilum);
    cenivilumBotao->setObjectName(QStringLiteral("cenivilumBotao"));
    cenivilumBotao->setIcon(FiguraReticencias());
    cenivilumBotao->setFocusPolicy(Qt::NoFocus);
    cenivilumBotao->setCursor(Qt::ArrowCursor);
    cenivilumBotao->setAccessibleName(QStringLiteral("Escolher o tipo de atividade"));
    cenivilumBotao->setFixedSize(19, 17);
    cenivilum->setTextMargins(0, 0, 20, 0);
    {
        auto *h = new QHBoxLayout(cenivilum);
        h->setContentsMargins(0, 1, 1, 1);
        h->addStretch(1);
        h->addWidget(cenivilumBotao);
    }
    legenda(QStringLiteral("Tipo de atividade"), cenivilum);
    ++linha;
    campo(cenivilum);
    ++linha;

    Ediluminacao = new QLineEdit(col);
    Ediluminacao->setObjectName(QStringLiteral("Ediluminacao"));
    Ediluminacao->setAlignment(Qt::AlignCenter);
    Ediluminacao->setEnabled(false);
    legenda(QStringLiteral("Nível de iluminação"), Ediluminacao);
    ++linha;
    campo(Ediluminacao, 0, 1);
    {
        QPalette p = Ediluminacao->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 255, 255));
        Ediluminacao->setPalette(p);
    }
    g->addWidget(Rotulo(QStringLiteral("lux"), col), linha, 1);
    ++linha;

    BTN_CALCULA = new QPushButton(QStringLiteral("&Processa Cálculo"), col);
    Nomeia(BTN_CALCULA, QStringLiteral("BTN_CALCULA"), QStringLiteral("Processa Cálculo"));
    BTN_CALCULA->setFlat(true);
    BTN_CALCULA->setIcon(FiguraCalcula());
    BTN_CALCULA->setIconSize(QSize(28, 28));
    BTN_CALCULA->setFocusPolicy(Qt::NoFocus);
    BTN_CALCULA->setCursor(Qt::PointingHandCursor);
    BTN_CALCULA->setFont(Fonte(QStringLiteral("Verdana"), 9, true));
    BTN_CALCULA->setMinimumHeight(40);
    BTN_CALCULA->setStyleSheet(QStringLiteral(
        "QPushButton { color: #12356b; border: 1px solid #8a9bb5; border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f3); }"
        "QPushButton:hover { background: #eef4fc; } QPushButton:pressed { background: #c9d7ec; }"));
    DefineDica(BTN_CALCULA, QStringLiteral("Pressione as teclas ALT + P  ou clique no botão  para calcular os dados"));
    g->setRowMinimumHeight(linha, 8);
    ++linha;
    g->addWidget(BTN_CALCULA, linha++, 0, 1, 2);

    // Never shown: the values the calculation writes and the report may read.
    auto *oculto = new QFrame(col);
    oculto->setObjectName(QStringLiteral("PNL_OCULTO"));
    auto *go = new QGridLayout(oculto);
    const QFont fv = Fonte(QStringLiteral("Verdana"), 8, true, true);
    go->addWidget(Rotulo(QStringLiteral("Índice do Recinto"), oculto), 0, 0);
    go->addWidget(LBL_INDICE = Valor(QStringLiteral("LBL_INDICE"), QStringLiteral("0"),
                                     QStringLiteral("Índice do Recinto"), fv, oculto), 0, 1);
    go->addWidget(Rotulo(QStringLiteral("Fator UT"), oculto), 1, 0);
    go->addWidget(LBL_FATOR_UT = Valor(QStringLiteral("LBL_FATOR_UT"), QStringLiteral("0"), QStringLiteral("Fator UT"),
                                       fv, oculto), 1, 1);
    go->addWidget(Rotulo(QStringLiteral("Qtde Lâmpadas"), oculto), 2, 0);
    go->addWidget(QTDE_LAMP = Valor(QStringLiteral("QTDE_LAMP"), QStringLiteral("0"), QStringLiteral("Qtde Lâmpadas"),
                                    fv, oculto), 2, 1);
    oculto->hide();
    g->addWidget(oculto, linha++, 0, 1, 2);
    g->setRowStretch(linha, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return col;
}

QWidget *Tfmain::MontaFaixaLuminaria()
{
    auto *faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("PNL_LUMINARIA"));
    faixa->setFixedHeight(251);
    auto *h = new QHBoxLayout(faixa);
    h->setContentsMargins(8, 4, 4, 4);
    h->setSpacing(6);

    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(2);
    auto *botoes = new QGridLayout;
    botoes->setHorizontalSpacing(8);
    botoes->setVerticalSpacing(4);
    auto botao = [&](QToolButton *&membro, const QString &nome, const QIcon &figura, const QString &l1,
                     const QString &l2, int linha) {
        membro = new QToolButton(faixa);
        Nomeia(membro, nome, l1 + QLatin1Char(' ') + l2);
        membro->setIcon(figura);
        membro->setIconSize(QSize(48, 42));
        membro->setFixedSize(60, 51);
        membro->setAutoRaise(true);
        membro->setFocusPolicy(Qt::NoFocus);
        membro->setCursor(Qt::PointingHandCursor);
        botoes->addWidget(membro, linha, 0, 2, 1);
        auto *a = Rotulo(l1, faixa);
        auto *b = Rotulo(l2, faixa);
        a->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        b->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        botoes->addWidget(a, linha, 1);
        botoes->addWidget(b, linha + 1, 1);
    };
    botao(BTN_SELECAO_LUMINARIA, QStringLiteral("BTN_SELECAO_LUMINARIA"), FiguraSelecaoLuminaria(),
          QStringLiteral("Escolha a luminária a ser usada para o cálculo"), QStringLiteral("clicando neste botão."), 0);
    botao(JvBitmapButton2, QStringLiteral("JvBitmapButton2"), FiguraInformacao(),
          QStringLiteral("Veja as informações técnicas da luminária escolhida"),
          QStringLiteral("bem como imagens da mesma clicando neste botão."), 2);
    botao(JvBitmapButton3, QStringLiteral("JvBitmapButton3"), FiguraRelatorio(),
          QStringLiteral("Gere o laudo em PDF com os cálculos gerados para"),
          QStringLiteral("a luminária e o ambiente informado."), 4);
    botoes->setColumnStretch(2, 1);
    esquerda->addLayout(botoes);
    esquerda->addSpacing(6);

    const QFont fv = Fonte(QStringLiteral("Tahoma"), 8, true);
    auto valor = [&](QLabel *&membro, const QString &nome, const QString &legenda) {
        membro = Valor(nome, QStringLiteral("(...)"), legenda, fv, faixa);
        membro->hide();
        return membro;
    };
    auto linhaLum = [&](std::initializer_list<QWidget *> ws, bool estica = false) {
        auto *l = new QHBoxLayout;
        l->setSpacing(4);
        for (QWidget *w : ws)
            l->addWidget(w);
        if (estica)
            l->setStretch(int(ws.size()) - 1, 1);
        else
            l->addStretch(1);
        esquerda->addLayout(l);
    };
    QLabel *lLum = Rotulo(QStringLiteral("Luminária:"), faixa, true);
    valor(LBL_CODIGO, QStringLiteral("LBL_CODIGO"), QStringLiteral("Luminária"));
    valor(LBL_DESCRICAO, QStringLiteral("LBL_DESCRICAO"), QStringLiteral("Descrição da luminária"));
    LBL_DESCRICAO->setTextFormat(Qt::PlainText);
    linhaLum({lLum, LBL_CODIGO, LBL_DESCRICAO}, true);
    QLabel *lFluxo = Rotulo(QStringLiteral("Fluxo Luminoso:"), faixa, true);
    valor(LBL_FLUXO, QStringLiteral("LBL_FLUXO"), QStringLiteral("Fluxo Luminoso"));
    QLabel *lQtde = Rotulo(QStringLiteral("Qtde. Lâmpadas:"), faixa, true);
    valor(LBL_QTDE, QStringLiteral("LBL_QTDE"), QStringLiteral("Qtde. Lâmpadas"));
    linhaLum({lFluxo, LBL_FLUXO, new QLabel(QStringLiteral("   "), faixa), lQtde, LBL_QTDE});
    QLabel *lLarg = Rotulo(QStringLiteral("Largura (m):"), faixa, true);
    valor(LBL_LARGURA, QStringLiteral("LBL_LARGURA"), QStringLiteral("Largura (m)"));
    QLabel *lComp = Rotulo(QStringLiteral("Comprimento (m):"), faixa, true);
    valor(LBL_COMPRIMENTO, QStringLiteral("LBL_COMPRIMENTO"), QStringLiteral("Comprimento (m)"));
    linhaLum({lLarg, LBL_LARGURA, new QLabel(QStringLiteral("   "), faixa), lComp, LBL_COMPRIMENTO});
    for (QLabel *l : {LBL_CODIGO, LBL_FLUXO, LBL_QTDE, LBL_LARGURA, LBL_COMPRIMENTO, LBL_DESCRICAO}) {
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    LBL_DESCRICAO->setMinimumWidth(10);
    LBL_DESCRICAO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LBL_CODIGO->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    esquerda->addStretch(1);
    h->addLayout(esquerda, 1);

    auto figura = [&](TQuadroFigura *&membro, const QString &nome, const QString &legenda) {
        membro = new TQuadroFigura(faixa);
        Nomeia(membro, nome, legenda);
        // 241 where the screen allows; on a 1024-pixel screen they give way to the texts.
        membro->DefineLado(241, 150);
        h->addWidget(membro, 0, Qt::AlignTop);
    };
    figura(IMG_LUMINARIA, QStringLiteral("IMG_LUMINARIA"), QStringLiteral("Imagem da luminária"));
    figura(IMG_CURVA, QStringLiteral("IMG_CURVA"), QStringLiteral("Curva fotométrica da luminária"));
    return faixa;
}

QWidget *Tfmain::MontaResultado()
{
    PNL_RESULTADO = new QFrame(this);
    PNL_RESULTADO->setObjectName(QStringLiteral("PNL_RESULTADO"));
    PNL_RESULTADO->setFrameShape(QFrame::NoFrame);
    auto *v = new QVBoxLayout(PNL_RESULTADO);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Cabecalho(QStringLiteral("Resultado"), QStringLiteral("LBL_TITULO_RESULTADO"), PNL_RESULTADO));
    auto *corpo = new QWidget(PNL_RESULTADO);
    auto *c = new QVBoxLayout(corpo);
    c->setContentsMargins(8, 8, 6, 8);
    c->setSpacing(3);
    v->addWidget(corpo, 1);

    const QFont fl = Fonte(QStringLiteral("Verdana"), 8, true);
    const QFont fv = Fonte(QStringLiteral("Verdana"), 10, true, true);
    const QFont fn = Fonte(QStringLiteral("Verdana"), 7);
    auto legenda = [&](const QString &texto) {
        auto *l = new QLabel(texto, corpo);
        l->setFont(fl);
        l->setWordWrap(true);
        c->addWidget(l);
        return l;
    };
    auto nota = [&](const QString &texto) {
        auto *l = new QLabel(texto, corpo);
        l->setFont(fn);
        c->addWidget(l);
    };
    auto par = [&](QLabel *&comp, const QString &nComp, QLabel *&larg, const QString &nLarg, const QString &grupo) {
        auto *caixa = new QFrame(corpo);
        caixa->setFrameShape(QFrame::StyledPanel);
        auto *g = new QGridLayout(caixa);
        g->setContentsMargins(6, 2, 6, 4);
        g->setVerticalSpacing(0);
        const QString titulo = QStringLiteral("Comprimento             Largura    ");
        auto *t = new QLabel(titulo, caixa);
        t->setFont(fn);
        g->addWidget(t, 0, 0, 1, 3);
        comp = Valor(nComp, QStringLiteral("0"), grupo + QStringLiteral(" - Comprimento"), fv, caixa);
        larg = Valor(nLarg, QStringLiteral("0"), grupo + QStringLiteral(" - Largura"), fv, caixa);
        g->addWidget(comp, 1, 0);
        g->addWidget(larg, 1, 1);
        // Each value under its word of the title, however wide the splitter makes the panel.
        g->setHorizontalSpacing(0);
        g->setColumnMinimumWidth(0, t->fontMetrics().horizontalAdvance(titulo.left(titulo.indexOf(QLatin1String("Largura")))));
        g->setColumnStretch(2, 1);
        c->addWidget(caixa);
    };

    legenda(QStringLiteral("Número de luminárias"));
    lbresult_numlum = Valor(QStringLiteral("lbresult_numlum"), QStringLiteral("0"), QStringLiteral("Número de luminárias"),
                            Fonte(QStringLiteral("Verdana"), 14, true, true), corpo);
    c->addWidget(lbresult_numlum);
    c->addSpacing(6);
    legenda(QStringLiteral("Distância  entre luminárias"));
    nota(QStringLiteral(" (eixo a eixo em \"m\")"));
    par(LBL_COMP_LUM_DISTRIB, QStringLiteral("LBL_COMP_LUM_DISTRIB"), LBL_LARG_LUM_DISTRIB,
        QStringLiteral("LBL_LARG_LUM_DISTRIB"), QStringLiteral("Distância entre luminárias"));
    c->addSpacing(6);
    legenda(QStringLiteral("Distância parede x luminária"));
    nota(QStringLiteral("(parede a eixo em \"m\")"));
    par(LBL_COMP_DISTANCIA_PAREDE, QStringLiteral("LBL_COMP_DISTANCIA_PAREDE"), LBL_LARG_DISTANCIA_PAREDE,
        QStringLiteral("LBL_LARG_DISTANCIA_PAREDE"), QStringLiteral("Distância parede x luminária"));
    c->addSpacing(8);
    legenda(QStringLiteral("Informe posicionamento"));

    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(6);
    auto posicao = [&](TCampoCalculadora *&membro, const QString &nome, const QString &texto, int linha) {
        auto *l = new QLabel(texto, corpo);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kAzul);
        l->setPalette(p);
        l->setFont(fl);
        membro = new TCampoCalculadora(TCampoCalculadora::Formato::Inteiro, corpo);
        membro->setObjectName(nome);
        membro->setFixedWidth(70);
        EstiloEntrada(membro);
        l->setBuddy(membro);
        membro->setAccessibleName(texto);
        grade->addWidget(l, linha, 0);
        grade->addWidget(membro, linha, 1);
    };
    posicao(EDT_LINHA, QStringLiteral("EDT_LINHA"), QStringLiteral("Linhas:"), 0);
    posicao(EDT_COLUNA, QStringLiteral("EDT_COLUNA"), QStringLiteral("Colunas:"), 1);
    grade->setColumnStretch(2, 1);
    c->addLayout(grade);
    CHK_ROTACAO = new QCheckBox(QStringLiteral("Gira em 90° Graus"), corpo);
    Nomeia(CHK_ROTACAO, QStringLiteral("CHK_ROTACAO"), QStringLiteral("Gira em 90° Graus"));
    CHK_ROTACAO->setCursor(Qt::PointingHandCursor);
    CHK_ROTACAO->setFont(fl);
    c->addWidget(CHK_ROTACAO);
    c->addStretch(1);
    return PNL_RESULTADO;
}

// ---- Life ----------------------------------------------------------------

void Tfmain::FormCreate()
{
    vFatorDepreciacao = 0.8;
}

void Tfmain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!vMostrada) {
        vMostrada = true;
        FormShow();
    }
}

void Tfmain::FormShow()
{
    CarregaLuminaria(cntipoamb->currentText());
    CriaPainel();
    Ednomamb->setFocus();
}

// ---- Hooks ------------------------------------------------------------------

void Tfmain::AbreInformacaoTecnica()
{
    InformacoesTecnicasLuminaria(LBL_CODIGO->text(), this);
}

// The report prints what the window shows now, as it shows it.
void Tfmain::GeraRelatorio()
{
    // A field still being edited is printed as it will show once left ("12,50", not "12,5").
    DadosRelatorio d;
    d.NomeAmbiente = Ednomamb->text();
    d.Largura = Edlargura->TextoExibido();
    d.Comprimento = Edcomprimento->TextoExibido();
    d.Altura = Edaltura->TextoExibido();
    d.AlturaInstalacao = Edaltinst->TextoExibido();
    d.PlanoTrabalho = Edplantrab->TextoExibido();
    d.IndiceTeto = cbteto->currentText();
    d.IndiceParede = cbparede->currentText();
    d.IndicePiso = cbplantrab->currentText();
    d.FatorPerda = cbcondamb->currentText();
    d.FluxoLuminoso = LBL_FLUXO->text();
    d.ModeloLuminaria = LBL_DESCRICAO->text();
    d.QtdeLuminaria = lbresult_numlum->text();
    d.Iluminancia = Ediluminacao->text();
    d.DistLargLum = LBL_LARG_LUM_DISTRIB->text();
    d.DistCompLum = LBL_COMP_LUM_DISTRIB->text();
    d.DistLargLumParede = LBL_LARG_DISTANCIA_PAREDE->text();
    d.DistCompLumParede = LBL_COMP_DISTANCIA_PAREDE->text();
    d.CodigoLuminaria = LBL_CODIGO->text();
    d.Linhas = EDT_LINHA->TextoExibido();
    d.Colunas = EDT_COLUNA->TextoExibido();
    GeraFichaTecnica(d, this);
}

void Tfmain::AcessaManutencao()
{
    AcessaMenuManutencao();
}

// ---- Keyboard ----------------------------------------------------------------

bool Tfmain::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || w->window() != this || !isEnabled())
        return false;
    // Once per key: at its first delivery (to the focused control), not again as it bubbles up.
    QWidget *foco = focusWidget();
    if (foco ? w != foco : w != this)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    return FormKeyDown(w, k) || FormKeyPress(k);
}

bool Tfmain::FormKeyDown(QObject *alvo, QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Escape:
        if (Confirma(QStringLiteral("Deseja sair do sistema?")))
            close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const bool naAtividade = alvo == cenivilum;
        MoveFoco(+1);
        if (naAtividade)
            cenivilumKeyDown(k);
        return true; // the Enter character itself is discarded
    }
    case Qt::Key_Up:
        MoveFoco(-1);
        return true;
    case Qt::Key_Down:
        MoveFoco(+1);
        return true;
    case Qt::Key_F11:
        AcessaManutencao();
        return true;
    default:
        return false;
    }
}

bool Tfmain::FormKeyPress(QKeyEvent *k)
{
    QWidget *foco = CampoDe(focusWidget());
    if (!foco || !vCamposNumericos.contains(foco))
        return false;
    // Commands and editing keys are no characters.
    if (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return false;
    default:
        break;
    }
    const QString t = k->text();
    if (t.isEmpty())
        return false;
    for (const QChar ch : t)
        if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && ch != QLatin1Char(','))
            return true;
    return false;
}

void Tfmain::MoveFoco(int direcao)
{
    const int n = int(vOrdemTab.size());
    int i = int(vOrdemTab.indexOf(CampoDe(focusWidget())));
    if (i < 0)
        i = direcao > 0 ? -1 : n;
    for (int passo = 1; passo <= n; ++passo) {
        QWidget *w = vOrdemTab[((i + direcao * passo) % n + n) % n];
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(direcao > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void Tfmain::cenivilumKeyDown(QKeyEvent *k)
{
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && cenivilum->text().trimmed().isEmpty())
        cenivilumButtonClick();
}

void Tfmain::cenivilumButtonClick()
{
    if (const auto atividade = Tfbusca::Escolhe(this))
        EscreveAtividade(QString::number(atividade->lux), atividade->nome);
    activateWindow(); // the focus the guide's choice set shows now
}

void Tfmain::Habilitar_Niv_IlumExecute()
{
    // Focus moved by the action is no leaving of a field by the user.
    QScopedValueRollback guarda(vTratandoFoco, true);
    const QString t = cenivilum->text();
    if (AtividadeComIluminanciaDigitada(t)) {
        Ediluminacao->setEnabled(true);
        Ediluminacao->setFocus();
        // The "0" is a placeholder: what the user types replaces it.
        Ediluminacao->selectAll();
    } else {
        cenivilum->setFocus();
        Ediluminacao->setEnabled(false);
    }
}

void Tfmain::EscreveAtividade(const QString &lux, const QString &atividade)
{
    Ediluminacao->setText(lux);
    if (Ediluminacao->isEnabled())
        Ediluminacao->selectAll();
    if (cenivilum->text() != atividade)
        cenivilum->setText(atividade);
}

// ---- Leaving and entering fields ------------------------------------------------

QWidget *Tfmain::CampoDe(QWidget *w) const
{
    for (; w && w != this; w = w->parentWidget())
        if (vOrdemTab.contains(w))
            return w;
    return nullptr;
}

void Tfmain::AoMudarFoco(QWidget *antes, QWidget *agora)
{
    // Only a move between two controls of this window is a leaving; another window
    // taking or giving back the focus is not.
    if (vTratandoFoco || !antes || !agora || antes->window() != this || agora->window() != this)
        return;
    QWidget *saindo = CampoDe(antes);
    QWidget *entrando = CampoDe(agora);
    if (saindo == entrando)
        return;
    QScopedValueRollback guarda(vTratandoFoco, true);
    if (saindo && !SaiDoCampo(saindo))
        return;
    if (entrando)
        EntraNoCampo(entrando);
}

bool Tfmain::MostraFalha(const Falha &f)
{
    QScopedValueRollback guarda(vTratandoFoco, true);
    Mensagem(f.mensagem);
    if (QWidget *w = ControleDe(f.entrada))
        w->setFocus();
    if (f.abrePesquisa)
        SelecaoLuminaria();
    return false;
}

QWidget *Tfmain::ControleDe(Entrada entrada) const
{
    for (const auto &[e, w] : vEntradas)
        if (e == entrada)
            return w;
    return nullptr;
}

Entrada Tfmain::EntradaDe(const QWidget *controle) const
{
    for (const auto &[e, w] : vEntradas)
        if (w == controle)
            return e;
    return Entrada::Nenhuma;
}

bool Tfmain::SaiDoCampo(QWidget *campo)
{
    if (campo == cntipoamb)
        return CarregaLuminaria(cntipoamb->currentText());
    if (campo == cbteto) {
        if (!SaiDaRefletancia(cbteto, QStringLiteral("Informe o indíce de teto")))
            return false;
        return AtualizaCombo(cbteto->currentText());
    }
    if (campo == cbparede)
        return SaiDaRefletancia(cbparede, QStringLiteral("Informe o indíce de parede"));
    if (campo == cbplantrab)
        return SaiDaRefletancia(cbplantrab, QStringLiteral("Informe o indíce do plano"));

    const DadosCalculo d = LeDadosCalculo();
    if (const auto f = ChecaSaidaCampo(d, EntradaDe(campo))) {
        MostraFalha(*f);
        // The illuminance's message moves no focus: the field can be left.
        return f->entrada == Entrada::Nenhuma;
    }
    if (campo == Ednomamb && !HaLuminaria()) {
        SelecaoLuminaria();
        (HaLuminaria() ? static_cast<QWidget *>(Edlargura) : Ednomamb)->setFocus();
        return false;
    }
    return true;
}

void Tfmain::EntraNoCampo(QWidget *campo)
{
    if (campo == cntipoamb || campo == cbteto)
        CarregaLuminaria(cntipoamb->currentText());
}

bool Tfmain::SaiDaRefletancia(QComboBox *cb, const QString &mensagem)
{
    if (!cb->currentText().trimmed().isEmpty())
        return true;
    return MostraFalha(Falha::Em(EntradaDe(cb), mensagem));
}

// ---- Luminaire and reflectances ----------------------------------------------------

bool Tfmain::HaLuminaria() const
{
    return HaLuminariaSelecionada(LBL_CODIGO->text());
}

void Tfmain::AdicionaOrdenado(QComboBox *cb, const QString &valor)
{
    if (cb->findText(valor, Qt::MatchExactly) >= 0)
        return;
    int i = 0;
    while (i < cb->count() && QString::compare(cb->itemText(i), valor) < 0)
        ++i;
    cb->insertItem(i, valor);
}

void Tfmain::ModoPreDefinido(QComboBox *cb, const QString &valor)
{
    cb->setEditable(true);
    cb->clear();
    cb->setEditText(valor);
    cb->setEnabled(false);
}

void Tfmain::ModoTabela(QComboBox *cb)
{
    cb->setEditable(false);
    cb->setEnabled(true);
}

bool Tfmain::CarregaLuminaria(const QString &Tipo)
{
    const QList<QComboBox *> campos = {cbteto, cbparede, cbplantrab};
    for (QComboBox *cb : campos) {
        cb->clear();
        if (cb->isEditable())
            cb->setEditText(QString());
    }
    if (Tipo != kTipoAmbienteTabela) {
        const Refletancias r = RefletanciasDoTipo(Tipo);
        ModoPreDefinido(cbteto, r.Teto);
        ModoPreDefinido(cbparede, r.Parede);
        ModoPreDefinido(cbplantrab, r.Plano);
        return true;
    }
    if (!HaLuminaria())
        return false;
    for (QComboBox *cb : campos)
        ModoTabela(cb);
    const auto r = QRY_AMB_(ConexaoPrograma(), LBL_CODIGO->text().trimmed());
    if (!r)
        return MostraFalha(Falha::Em(Entrada::Nenhuma, r.Motivo()));
    if (r->isEmpty())
        return MostraFalha(
            Falha::Em(Entrada::TipoAmbiente, QStringLiteral("Não existe IES para a luminária selecionada")));
    for (const auto &l : *r) {
        AdicionaOrdenado(cbteto, l.TETO);
        AdicionaOrdenado(cbparede, l.PAREDE);
        AdicionaOrdenado(cbplantrab, l.PLATRB);
    }
    for (QComboBox *cb : campos)
        cb->setCurrentIndex(-1);
    return true;
}

bool Tfmain::AtualizaCombo(const QString &Tipo)
{
    if (cntipoamb->currentText() != kTipoAmbienteTabela)
        return true;
    const auto r = QRY_VALOR_(ConexaoPrograma(), Tipo, LBL_CODIGO->text().trimmed());
    if (!r)
        return MostraFalha(Falha::Em(Entrada::Nenhuma, r.Motivo()));
    if (r->isEmpty())
        return MostraFalha(Falha::Em(
            Entrada::Teto, QStringLiteral("Não existem valores correspondentes ao teto e luminária selecionados")));
    cbparede->clear();
    cbplantrab->clear();
    for (const auto &l : *r) {
        AdicionaOrdenado(cbparede, l.PAREDE);
        AdicionaOrdenado(cbplantrab, l.PLATRB);
    }
    cbparede->setCurrentIndex(-1);
    cbplantrab->setCurrentIndex(-1);
    return true;
}

void Tfmain::SelecaoLuminaria()
{
    const EscolhaLuminaria escolha = TFrmPesquisaLuminaria::Escolhe(this);
    if (escolha.tipo == EscolhaLuminaria::Tipo::Luminaria)
        AplicaLuminaria(escolha.luminaria);
    else if (escolha.tipo == EscolhaLuminaria::Tipo::Nenhuma)
        RemoveLuminaria();
    activateWindow();
    CarregaLuminaria(cntipoamb->currentText());
}

void Tfmain::AplicaLuminaria(const LuminariaEscolhida &l)
{
    LBL_CODIGO->setText(l.codigo);
    LBL_DESCRICAO->setText(l.descricao);
    LBL_FLUXO->setText(l.fluxo);
    LBL_QTDE->setText(l.qtde);
    LBL_LARGURA->setText(l.largura);
    LBL_COMPRIMENTO->setText(l.comprimento);
    IMG_LUMINARIA->DefineFigura(l.imagemLuminaria);
    IMG_CURVA->DefineFigura(l.imagemCurva);
    for (QLabel *r : {LBL_CODIGO, LBL_DESCRICAO, LBL_FLUXO, LBL_QTDE, LBL_LARGURA, LBL_COMPRIMENTO})
        r->show();
}

void Tfmain::RemoveLuminaria()
{
    for (QLabel *r : {LBL_CODIGO, LBL_DESCRICAO, LBL_FLUXO, LBL_QTDE, LBL_LARGURA, LBL_COMPRIMENTO}) {
        r->hide();
        r->setText(QString());
    }
}

// ---- Calculation ------------------------------------------------------------------

DadosCalculo Tfmain::LeDadosCalculo() const
{
    DadosCalculo d;
    d.NomeAmbiente = Ednomamb->text();
    d.Largura = Edlargura->text();
    d.Comprimento = Edcomprimento->text();
    d.Altura = Edaltura->text();
    d.PlanoTrabalho = Edplantrab->text();
    d.AlturaInstalacao = Edaltinst->text();
    d.Teto = cbteto->currentText();
    d.Parede = cbparede->currentText();
    d.Plano = cbplantrab->currentText();
    d.CondicaoAmbiente = cbcondamb->currentText();
    d.FatorDepreciacao = vFatorDepreciacao;
    d.Iluminancia = Ediluminacao->text();
    d.CodigoLuminaria = LBL_CODIGO->text();
    d.FluxoLampada = LBL_FLUXO->text();
    d.LampadasPorLuminaria = LBL_QTDE->text();
    d.LarguraLuminaria = LBL_LARGURA->text();
    d.ComprimentoLuminaria = LBL_COMPRIMENTO->text();
    d.Linhas = EDT_LINHA->text();
    d.Colunas = EDT_COLUNA->text();
    d.Rotacao = CHK_ROTACAO->isChecked();
    d.NumLuminarias = lbresult_numlum->text();
    return d;
}

void Tfmain::CriaPainel()
{
    PnlAmbiente->CriaPainel();
}

void Tfmain::MostraResultados(const ExecucaoCalculo &x)
{
    const ResultadoCalculo &r = x.resultado;
    if (x.temIndiceFator) {
        LBL_INDICE->setText(FormataDecimal(r.Indice));
        LBL_FATOR_UT->setText(FormataDecimal(r.FatorUT));
    }
    if (x.temGrade) {
        EDT_LINHA->setText(FormataInteiroMilhar(r.Linhas));
        EDT_COLUNA->setText(FormataInteiroMilhar(r.Colunas));
    }
    if (x.temQtdeLampadas)
        QTDE_LAMP->setText(FormataInteiro(r.QtdeLampadas));
    if (x.temDistribuicao) {
        lbresult_numlum->setText(FormataInteiro(r.NumLuminarias));
        LBL_COMP_LUM_DISTRIB->setText(FormataDuasCasas(r.DistCompLum));
        LBL_LARG_LUM_DISTRIB->setText(FormataDuasCasas(r.DistLargLum));
        LBL_COMP_DISTANCIA_PAREDE->setText(FormataDuasCasas(r.DistCompParede));
        LBL_LARG_DISTANCIA_PAREDE->setText(FormataDuasCasas(r.DistLargParede));
        CriaPainel();
        PnlAmbiente->DefineDesenho(x.desenho);
    }
}

void Tfmain::CalculaDados(const QString &TipoCalculo)
{
    ::TipoCalculo tipo;
    if (TipoCalculo == QLatin1String("G"))
        tipo = ::TipoCalculo::Geral;
    else if (TipoCalculo == QLatin1String("P"))
        tipo = ::TipoCalculo::Posicionamento;
    else
        return;
    const ExecucaoCalculo r = ::CalculaDados(LeDadosCalculo(), tipo, LeitorCavidade(ConexaoPrograma()),
                                             PnlAmbiente->contentsRect().size());
    MostraResultados(r);
    if (r.falha)
        MostraFalha(*r.falha);
}
