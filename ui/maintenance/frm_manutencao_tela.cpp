// The maintenance form's screen: panels, buttons, the data area and the grid, in the shared look.
// What they do is in frm_manutencao.cpp.
#include "ui/common/construcao.h"
#include "ui/maintenance/frm_manutencao.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton *BotaoComando(QWidget *pai, const char *nome, const QString &rotulo, QStyle::StandardPixmap figura,
                          int esquerda, int largura)
{
    auto *b = new QPushButton(pai->style()->standardIcon(figura), rotulo, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(esquerda, 4, largura, 30);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(FonteVerdana(13, true));
    b->setAutoDefault(false);
    return b;
}

} // namespace

void TFrmManutencao::MontaTela()
{
    setFont(FonteCampos(false));
    setSizeGripEnabled(true);
    resize(1087, 651);

    PNL_BOX = MolduraFina(this, QStringLiteral("PNL_BOX"));
    auto *caixa = new QVBoxLayout(PNL_BOX);
    caixa->setContentsMargins(1, 1, 1, 1);
    caixa->setSpacing(0);

    auto *titulo = new TTiraTitulo(PNL_BOX, QStringLiteral("PNL_TITULO"), QString(), FonteVerdana(19), Qt::black,
                                   Qt::white, QPoint(7, 5));
    titulo->setFixedHeight(34);
    PNL_TITULO = titulo;
    LBL_TITULO = titulo->Titulo();

    PNL_BOTAO = PainelColorido(PNL_BOX, QStringLiteral("PNL_BOTAO"), Qt::white);
    PNL_BOTAO->setFixedHeight(40);
    BTN_INCLUIR = BotaoComando(PNL_BOTAO, "BTN_INCLUIR", QStringLiteral("&Incluir"), QStyle::SP_FileIcon, 7, 89);
    BTN_EDITAR = BotaoComando(PNL_BOTAO, "BTN_EDITAR", QStringLiteral("&Editar"), QStyle::SP_FileDialogDetailedView, 102, 89);
    BTN_EXCLUIR = BotaoComando(PNL_BOTAO, "BTN_EXCLUIR", QStringLiteral("E&xcluir"), QStyle::SP_TrashIcon, 197, 96);
    BTN_CANCELAR = BotaoComando(PNL_BOTAO, "BTN_CANCELAR", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton, 302, 105);
    BTN_GRAVAR = BotaoComando(PNL_BOTAO, "BTN_GRAVAR", QStringLiteral("&Gravar"), QStyle::SP_DialogSaveButton, 413, 89);
    BTN_PESQUISAR = BotaoComando(PNL_BOTAO, "BTN_PESQUISAR", QStringLiteral("&Pesquisar"), QStyle::SP_FileDialogContentsView, 508, 105);
    BTN_SAIR = BotaoComando(PNL_BOTAO, "BTN_SAIR", QStringLiteral("&Sair"), QStyle::SP_DialogCloseButton, 636, 93);
    PNL_STATUS = new QLabel(PNL_BOTAO);
    PNL_STATUS->setObjectName(QStringLiteral("PNL_STATUS"));
    PNL_STATUS->resize(kLarguraStatus, 25);
    PNL_STATUS->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PNL_STATUS->setAlignment(Qt::AlignCenter);
    PNL_STATUS->setFont(FonteVerdana(13, true));
    PNL_STATUS->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,255,136); color: red; }"));
    PNL_BOTAO->setMinimumWidth(kEsquerdaStatus + kLarguraStatus + 8); // every button and the state word

    PNL_PESQUISA = PainelColorido(PNL_BOX, QStringLiteral("PNL_PESQUISA"), QColor(206, 255, 206));
    PNL_PESQUISA->setFixedHeight(34);
    LBL_PESQUISA = new QLabel(QStringLiteral("Informe o Código para Pesquisa"), PNL_PESQUISA);
    LBL_PESQUISA->setObjectName(QStringLiteral("LBL_PESQUISA"));
    LBL_PESQUISA->setFont(FonteVerdana(13, true));
    LBL_PESQUISA->move(7, 8);
    EDT_PESQUISA = new QLineEdit(PNL_PESQUISA);
    EDT_PESQUISA->setObjectName(QStringLiteral("EDT_PESQUISA"));
    EDT_PESQUISA->setGeometry(246, 3, 94, 26);
    // The ellipsis is part of the look; the search runs on Enter.
    EDT_PESQUISA->addAction(style()->standardIcon(QStyle::SP_ArrowRight), QLineEdit::TrailingPosition);

    PNL_STOP = PainelColorido(PNL_BOX, QStringLiteral("PNL_STOP"), Qt::black);
    PNL_STOP->setFixedHeight(2);
    PNL_STOP->setFocusPolicy(Qt::TabFocus);

    PNL_DADOS = PainelColorido(PNL_BOX, QStringLiteral("PNL_DADOS"), QColor(229, 229, 229));
    auto *dados = new QVBoxLayout(PNL_DADOS);
    dados->setContentsMargins(0, 0, 0, 0);
    SCR_DADOS_ = new QScrollArea(PNL_DADOS);
    SCR_DADOS_->setObjectName(QStringLiteral("SCR_DADOS_"));
    SCR_DADOS_->setFocusPolicy(Qt::ClickFocus);
    SCR_DADOS_->setFrameShape(QFrame::NoFrame);
    SCR_DADOS_->setWidgetResizable(true);
    AreaDados = PainelColorido(nullptr, QStringLiteral("AreaDados"), QColor(206, 255, 206));
    SCR_DADOS_->setWidget(AreaDados);
    dados->addWidget(SCR_DADOS_);
    PNL_CODIGO = PainelColorido(AreaDados, QStringLiteral("PNL_CODIGO"), QColor(206, 255, 206));
    PNL_CODIGO->setGeometry(0, 0, 1, 4); // as wide as the area (eventFilter)

    PNL_GRID = PainelColorido(PNL_BOX, QStringLiteral("PNL_GRID"), Qt::white);
    PNL_GRID->setFixedHeight(143);
    auto *grade = new QVBoxLayout(PNL_GRID);
    grade->setContentsMargins(0, 0, 0, 0);
    DBG_DADOS = new QTableView(PNL_GRID);
    DBG_DADOS->setObjectName(QStringLiteral("DBG_DADOS"));
    EstiloGrade(DBG_DADOS);
    DBG_DADOS->setShowGrid(true);
    DBG_DADOS->verticalHeader()->setFixedWidth(12);
    DBG_DADOS->horizontalHeader()->setHighlightSections(false);
    grade->addWidget(DBG_DADOS);

    caixa->addWidget(PNL_TITULO);
    caixa->addWidget(PNL_BOTAO);
    caixa->addWidget(PNL_PESQUISA);
    caixa->addWidget(PNL_STOP);
    caixa->addWidget(PNL_DADOS, 1);
    caixa->addWidget(PNL_GRID);

    PNL_PESQUISA->setVisible(false);
    PNL_PESQUISA->setEnabled(false);
    EDT_PESQUISA->setEnabled(false);
    BTN_PESQUISAR->setEnabled(false);
}

QFont TFrmManutencao::FonteCampos(bool negrito)
{
    return FonteVerdana(13, negrito);
}

QLabel *TFrmManutencao::Rotulo(QWidget *pai, const QString &texto, int x, int y)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(FonteCampos(true));
    l->move(x, y);
    return l;
}

QLineEdit *TFrmManutencao::Campo(QWidget *pai, const QString &nome, int x, int y, int largura, int maximo)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setGeometry(x, y, largura, 22);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}
