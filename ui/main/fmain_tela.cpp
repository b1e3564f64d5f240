// Tfmain's screen: the controls, their look and their layout. What they do is in fmain.cpp.
#include "ui/main/fmain.h"

#include "calc/refletancias.h"
#include "ui/common/construcao.h"
#include "ui/common/imagem.h"
#include "ui/main/campos.h"
#include "ui/main/figuras_principal.h"
#include "ui/main/lista_ambientes.h"
#include "ui/main/painel_ambiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kAzul(0, 0, 255);
const QColor kVermelho(255, 0, 0);

// Only the part of a hint before its first bar is shown (as the tooltip).
void DefineDica(QWidget *w, const QString &dica)
{
    w->setToolTip(dica.section(QLatin1Char('|'), 0, 0));
}

// The shared builder's faces (with their fallbacks); this window is laid out in points.
QFont EmPontos(QFont fonte, int pontos, bool italico)
{
    fonte.setPointSize(pontos);
    fonte.setItalic(italico);
    return fonte;
}
QFont Verdana(int pontos, bool negrito = false, bool italico = false)
{
    return EmPontos(FonteVerdana(pontos, negrito), pontos, italico);
}
QFont Tahoma(int pontos, bool negrito = false, bool italico = false)
{
    return EmPontos(FonteTahoma(pontos, negrito), pontos, italico);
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

void Tfmain::MontaTela()
{
    setObjectName(QStringLiteral("fmain"));
    setWindowTitle(QStringLiteral("Norvik  Veltra 1.1"));
    setFont(Tahoma(8));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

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
    PNL_AMBIENTES = new TListaAmbientes(central);
    corpo->addWidget(PNL_AMBIENTES);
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

// The input column's grid, row by row: a section title, a caption over its field.
struct Tfmain::ColunaEntrada {
    QFrame *col;
    QGridLayout *g;
    int linha = 0;

    void Titulo(const QString &texto)
    {
        auto *l = Rotulo(texto, col, true);
        g->addWidget(l, linha++, 0, 1, 2);
        g->setRowMinimumHeight(linha - 1, 22);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    QLabel *Legenda(const QString &texto, QWidget *campo, int coluna = 0, int largura = 2)
    {
        auto *l = Rotulo(texto, col);
        l->setBuddy(campo);
        campo->setAccessibleName(texto);
        g->addWidget(l, linha, coluna, 1, largura);
        return l;
    }
    void Campo(QWidget *w, int coluna = 0, int largura = 2)
    {
        EstiloEntrada(w);
        w->setFixedHeight(21);
        g->addWidget(w, linha, coluna, 1, largura);
    }
};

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
    ColunaEntrada c{col, g};
    MontaAmbiente(c);
    MontaRefletancias(c);
    MontaIluminacao(c);
    MontaCalcula(c);
    g->setRowStretch(c.linha, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return col;
}

void Tfmain::MontaAmbiente(ColunaEntrada &c)
{
    c.Titulo(QStringLiteral("AMBIENTE"));
    Ednomamb = new QLineEdit(c.col);
    Ednomamb->setObjectName(QStringLiteral("Ednomamb"));
    Ednomamb->setValidator(new TValidadorMaiusculas(Ednomamb));
    DefineDica(Ednomamb, QStringLiteral("Veltra|Informe o nome do ambiente|0"));
    c.Legenda(QStringLiteral("Nome do ambiente"), Ednomamb);
    ++c.linha;
    c.Campo(Ednomamb);
    ++c.linha;

    auto numero = [&](TCampoCalculadora *&membro, const QString &nome, const QString &texto, bool inteira) {
        membro = new TCampoCalculadora(TCampoCalculadora::Formato::DuasCasas, c.col);
        membro->setObjectName(nome);
        c.Legenda(texto, membro);
        ++c.linha;
        c.Campo(membro, 0, inteira ? 2 : 1);
        ++c.linha;
    };
    numero(Edlargura, QStringLiteral("Edlargura"), QStringLiteral("Largura (m)"), false);
    DefineDica(Edlargura, QStringLiteral("Veltra|Informe a largura do ambiente|0"));
    numero(Edcomprimento, QStringLiteral("Edcomprimento"), QStringLiteral("Comprimento (m)"), false);
    numero(Edaltura, QStringLiteral("Edaltura"), QStringLiteral("Altura (m)"), false);
    numero(Edplantrab, QStringLiteral("Edplantrab"), QStringLiteral("Plano de trabalho (m)"), false);
    numero(Edaltinst, QStringLiteral("Edaltinst"), QStringLiteral("Altura de instalação (m)"), true);

}

void Tfmain::MontaRefletancias(ColunaEntrada &c)
{
    c.Titulo(QStringLiteral("CORES/REFLETÂNCIA"));
    cbcondamb = new QComboBox(c.col);
    cbcondamb->setObjectName(QStringLiteral("cbcondamb"));
    cbcondamb->addItems(CondicoesAmbiente());
    c.Legenda(QStringLiteral("Ambiente - Fator de Depreciação"), cbcondamb);
    ++c.linha;
    c.Campo(cbcondamb);
    ++c.linha;
    cntipoamb = new QComboBox(c.col);
    cntipoamb->setObjectName(QStringLiteral("cntipoamb"));
    cntipoamb->addItems(TiposAmbiente());
    c.Legenda(QStringLiteral("Tipo de ambiente"), cntipoamb);
    ++c.linha;
    c.Campo(cntipoamb);
    ++c.linha;

    auto refletancia = [&](QComboBox *&membro, const QString &nome) {
        membro = new QComboBox(c.col);
        membro->setObjectName(nome);
        membro->setEnabled(false);
        membro->setInsertPolicy(QComboBox::NoInsert);
    };
    refletancia(cbteto, QStringLiteral("cbteto"));
    refletancia(cbparede, QStringLiteral("cbparede"));
    refletancia(cbplantrab, QStringLiteral("cbplantrab"));
    c.Legenda(QStringLiteral("Teto"), cbteto, 0, 1);
    c.Legenda(QStringLiteral("Parede"), cbparede, 1, 1);
    ++c.linha;
    c.Campo(cbteto, 0, 1);
    c.Campo(cbparede, 1, 1);
    ++c.linha;
    c.Legenda(QStringLiteral("Piso"), cbplantrab, 0, 1);
    ++c.linha;
    c.Campo(cbplantrab, 0, 1);
    ++c.linha;

}

void Tfmain::MontaIluminacao(ColunaEntrada &c)
{
    c.Titulo(QStringLiteral("ILUMINAÇÃO"));
    cenivilum = new TCampoInicio(c.col);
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
    c.Legenda(QStringLiteral("Tipo de atividade"), cenivilum);
    ++c.linha;
    c.Campo(cenivilum);
    ++c.linha;

    Ediluminacao = new QLineEdit(c.col);
    Ediluminacao->setObjectName(QStringLiteral("Ediluminacao"));
    Ediluminacao->setAlignment(Qt::AlignCenter);
    Ediluminacao->setEnabled(false);
    c.Legenda(QStringLiteral("Nível de iluminação"), Ediluminacao);
    ++c.linha;
    c.Campo(Ediluminacao, 0, 1);
    {
        QPalette p = Ediluminacao->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 255, 255));
        Ediluminacao->setPalette(p);
    }
    c.g->addWidget(Rotulo(QStringLiteral("lux"), c.col), c.linha, 1);
    ++c.linha;

}

// The button, then the values the calculation writes and the report may read (never shown).
void Tfmain::MontaCalcula(ColunaEntrada &c)
{
    BTN_CALCULA = new QPushButton(QStringLiteral("&Processa Cálculo"), c.col);
    Nomeia(BTN_CALCULA, QStringLiteral("BTN_CALCULA"), QStringLiteral("Processa Cálculo"));
    BTN_CALCULA->setFlat(true);
    BTN_CALCULA->setIcon(FiguraCalcula());
    BTN_CALCULA->setIconSize(QSize(28, 28));
    BTN_CALCULA->setFocusPolicy(Qt::NoFocus);
    BTN_CALCULA->setCursor(Qt::PointingHandCursor);
    BTN_CALCULA->setFont(Verdana(9, true));
    BTN_CALCULA->setMinimumHeight(40);
    BTN_CALCULA->setStyleSheet(QStringLiteral(
        "QPushButton { color: #12356b; border: 1px solid #8a9bb5; border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f3); }"
        "QPushButton:hover { background: #eef4fc; } QPushButton:pressed { background: #c9d7ec; }"));
    DefineDica(BTN_CALCULA, QStringLiteral("Pressione as teclas ALT + P  ou clique no botão  para calcular os dados"));
    c.g->setRowMinimumHeight(c.linha, 8);
    ++c.linha;
    c.g->addWidget(BTN_CALCULA, c.linha++, 0, 1, 2);

    // Never shown: the values the calculation writes and the report may read.
    auto *oculto = new QFrame(c.col);
    oculto->setObjectName(QStringLiteral("PNL_OCULTO"));
    auto *go = new QGridLayout(oculto);
    const QFont fv = Verdana(8, true, true);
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
    c.g->addWidget(oculto, c.linha++, 0, 1, 2);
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

    const QFont fv = Tahoma(8, true);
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

    auto figura = [&](TVistaImagem *&membro, const QString &nome, const QString &legenda) {
        membro = new TVistaImagem(faixa, TVistaImagem::Ajuste::Quadrado);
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
    // Tight: with every warning and the stale note shown the panel still fits a 768-pixel screen.
    c->setContentsMargins(8, 6, 6, 6);
    c->setSpacing(2);
    v->addWidget(corpo, 1);

    const QFont fl = Verdana(8, true);
    const QFont fv = Verdana(10, true, true);
    const QFont fn = Verdana(7);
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

    // Shown while an input changed after the calculation (the values are greyed meanwhile).
    LBL_DESATUALIZADO = new QLabel(QStringLiteral("Dados alterados: recalcule"), corpo);
    LBL_DESATUALIZADO->setObjectName(QStringLiteral("LBL_DESATUALIZADO"));
    LBL_DESATUALIZADO->setFont(Verdana(7, true));
    LBL_DESATUALIZADO->setToolTip(QStringLiteral("Os dados foram alterados depois do cálculo: processe o cálculo novamente"));
    LBL_DESATUALIZADO->setAccessibleDescription(LBL_DESATUALIZADO->toolTip());
    LBL_DESATUALIZADO->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; background: #fff1d6; padding: 1px 3px; }"));
    LBL_DESATUALIZADO->setAccessibleName(QStringLiteral("Resultado desatualizado"));
    LBL_DESATUALIZADO->hide();
    c->addWidget(LBL_DESATUALIZADO);
    legenda(QStringLiteral("Número de luminárias"));
    lbresult_numlum = Valor(QStringLiteral("lbresult_numlum"), QStringLiteral("0"), QStringLiteral("Número de luminárias"),
                            Verdana(14, true, true), corpo);
    auto *obtida = new QHBoxLayout;
    obtida->setSpacing(4);
    auto *lObtida = new QLabel(QStringLiteral("Iluminância obtida:"), corpo);
    lObtida->setFont(fl);
    LBL_ILUMINANCIA_OBTIDA = Valor(QStringLiteral("LBL_ILUMINANCIA_OBTIDA"), QStringLiteral("0 lx"),
                                   QStringLiteral("Iluminância obtida"), fl, corpo);
    LBL_ILUMINANCIA_OBTIDA->setAccessibleName(QStringLiteral("Iluminância obtida"));
    // Under the count rather than beside it: a long count or lux value never widens the panel.
    c->addWidget(lbresult_numlum);
    obtida->addWidget(lObtida);
    obtida->addWidget(LBL_ILUMINANCIA_OBTIDA);
    obtida->addStretch(1);
    c->addLayout(obtida);
    // The method's figures, two to a line under short captions (the full names are what a
    // screen reader announces and what the tooltip shows).
    auto *metodo = new QGridLayout;
    metodo->setHorizontalSpacing(3);
    metodo->setVerticalSpacing(0);
    const QFont fm = Verdana(7, true);
    const QFont fmv = Verdana(7, true, true);
    auto figura = [&](QLabel *&membro, const QString &nome, const QString &curta, const QString &completa, int linha,
                      int coluna) {
        auto *l = new QLabel(curta, corpo);
        l->setFont(fm);
        l->setToolTip(completa);
        membro = Valor(nome, QStringLiteral("0"), completa, fmv, corpo);
        membro->setAccessibleName(completa);
        membro->setToolTip(completa);
        l->setBuddy(membro);
        metodo->addWidget(l, linha, coluna);
        metodo->addWidget(membro, linha, coluna + 1);
    };
    figura(LBL_METODO_INDICE, QStringLiteral("LBL_METODO_INDICE"), QStringLiteral("Índice K:"),
           QStringLiteral("Índice do recinto"), 0, 0);
    figura(LBL_METODO_FATOR_UT, QStringLiteral("LBL_METODO_FATOR_UT"), QStringLiteral("Fator UT:"),
           QStringLiteral("Fator de utilização"), 0, 2);
    figura(LBL_METODO_DEPRECIACAO, QStringLiteral("LBL_METODO_DEPRECIACAO"), QStringLiteral("Depreciação:"),
           QStringLiteral("Fator de depreciação"), 1, 0);
    figura(LBL_METODO_LAMPADAS, QStringLiteral("LBL_METODO_LAMPADAS"), QStringLiteral("Lâmpadas:"),
           QStringLiteral("Número de lâmpadas"), 1, 2);
    metodo->setColumnStretch(1, 1);
    metodo->setColumnStretch(3, 1);
    c->addLayout(metodo);
    // One short line per warning, so that all of them fit the panel however narrow and however
    // low the screen; takes no room while there is nothing to say.
    LBL_AVISOS = Valor(QStringLiteral("LBL_AVISOS"), QString(), QStringLiteral("Avisos do resultado"), fl, corpo);
    LBL_AVISOS->setAccessibleName(QStringLiteral("Avisos do resultado"));
    LBL_AVISOS->setTextFormat(Qt::PlainText);
    LBL_AVISOS->hide();
    c->addWidget(LBL_AVISOS);
    c->addSpacing(3);
    legenda(QStringLiteral("Distância  entre luminárias"));
    nota(QStringLiteral(" (eixo a eixo em \"m\")"));
    par(LBL_COMP_LUM_DISTRIB, QStringLiteral("LBL_COMP_LUM_DISTRIB"), LBL_LARG_LUM_DISTRIB,
        QStringLiteral("LBL_LARG_LUM_DISTRIB"), QStringLiteral("Distância entre luminárias"));
    c->addSpacing(3);
    legenda(QStringLiteral("Distância parede x luminária"));
    nota(QStringLiteral("(parede a eixo em \"m\")"));
    par(LBL_COMP_DISTANCIA_PAREDE, QStringLiteral("LBL_COMP_DISTANCIA_PAREDE"), LBL_LARG_DISTANCIA_PAREDE,
        QStringLiteral("LBL_LARG_DISTANCIA_PAREDE"), QStringLiteral("Distância parede x luminária"));
    c->addSpacing(4);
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
    vValoresResultado = {lbresult_numlum,       LBL_ILUMINANCIA_OBTIDA,    LBL_AVISOS,
                         LBL_METODO_INDICE,     LBL_METODO_FATOR_UT,       LBL_METODO_DEPRECIACAO,
                         LBL_METODO_LAMPADAS,   LBL_COMP_LUM_DISTRIB,      LBL_LARG_LUM_DISTRIB,
                         LBL_COMP_DISTANCIA_PAREDE, LBL_LARG_DISTANCIA_PAREDE};
    return PNL_RESULTADO;
}
