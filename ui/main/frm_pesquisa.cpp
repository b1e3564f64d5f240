#include "ui/main/frm_pesquisa.h"

#include "calc/numeros.h"
#include "data/consultas_principal.h"
#include "data/manutencao.h"
#include "ui/common/construcao.h"
#include "ui/common/funcoes.h"
#include "ui/common/imagem.h"
#include "ui/common/modelo_linhas.h"
#include "ui/main/figuras_principal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

// ---- TFrmPesquisa ------------------------------------------------------------------

TFrmPesquisa::TFrmPesquisa(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmPesquisa"));
    setModal(true);
    MontaTela();

    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                CDS_PESQ_->DefineLinhaMarcada(atual.isValid() ? atual.row() : -1);
                LinhaAtualMudou(atual.isValid() ? atual.row() : -1);
            });
}

void TFrmPesquisa::MontaTela()
{
    QFrame *moldura = MolduraFina(this, QStringLiteral("PNL_MOLDURA"));
    auto *v = new QVBoxLayout(moldura);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(0);

    Panel1 = new QFrame(moldura);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *h1 = new QVBoxLayout(Panel1);
    h1->setContentsMargins(0, 0, 0, 0);
    Image1 = new TFaixaTitulo(TFaixaTitulo::Estilo::Titulo, Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *ht = new QHBoxLayout(Image1);
    ht->setContentsMargins(8, 0, 8, 0);
    LBL_TITULO = new QLabel(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO"), Image1);
    LBL_TITULO->setObjectName(QStringLiteral("LBL_TITULO"));
    QFont ft = FonteVerdana(12, true);
    ft.setPointSize(10);
    LBL_TITULO->setFont(ft);
    ht->addWidget(LBL_TITULO);
    h1->addWidget(Image1);
    v->addWidget(Panel1);

    Panel2 = new QFrame(moldura);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    auto *h2 = new QHBoxLayout(Panel2);
    h2->setContentsMargins(10, 10, 10, 10);
    h2->setSpacing(10);
    CDS_PESQ_ = new TModeloLinhas(this);
    CDS_PESQ_->setObjectName(QStringLiteral("CDS_PESQ_"));
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(CDS_PESQ_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setShowGrid(true);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setWordWrap(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setFixedWidth(16);
    DBGrid1->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    h2->addWidget(DBGrid1);
    v->addWidget(Panel2, 1);
}

QVariant TFrmPesquisa::Campo(int linha, const QString &nome) const
{
    return CDS_PESQ_->Valor(linha, CDS_PESQ_->IndiceColuna(nome));
}

int TFrmPesquisa::LinhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool TFrmPesquisa::FormShow()
{
    // The titles and widths come from the source query's fields, position by position.
    QList<ColunaLinhas> colunas;
    for (const CampoConsulta &c : ConsultaOrigem().campos) {
        ColunaLinhas coluna;
        coluna.nome = c.nome;
        coluna.titulo = c.TituloExibido();
        colunas << coluna;
    }
    CDS_PESQ_->DefineColunas(std::move(colunas));
    auto origem = AbreLinhas();
    if (!origem) {
        Mensagem(origem.Motivo());
        return false;
    }
    if (const auto r = CDS_PESQ_->Abre(std::move(*origem)); !r) {
        CDS_PESQ_->Libera();
        Mensagem(r.Motivo());
        return false;
    }
    CDS_PESQ_->DefineLinhaMarcada(CDS_PESQ_->Quantidade() == 0 ? -1 : 0);
    if (CDS_PESQ_->rowCount() > 0)
        DBGrid1->setCurrentIndex(CDS_PESQ_->index(0, 0));
    else
        LinhaAtualMudou(-1);
    return true;
}

bool TFrmPesquisa::Executa()
{
    if (!FormShow())
        return false;
    CentraSobreDono(this);
    DBGrid1->setFocus();
    exec();
    return true;
}

void TFrmPesquisa::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- TFrmPesquisaLuminaria -------------------------------------------------------------

namespace {
const int kLarguraGrade = 463; // the grid's width where its columns need no more
} // namespace

TFrmPesquisaLuminaria::TFrmPesquisaLuminaria(QWidget *pai) : TFrmPesquisa(pai)
{
    setObjectName(QStringLiteral("FrmPesquisaLuminaria"));
    setAccessibleName(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO"));
    MontaTelaLuminaria();
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
}

void TFrmPesquisaLuminaria::MontaTelaLuminaria()
{
    setFixedSize(981 + 2, 399 + 2);
    QFont f = FonteVerdana(12);
    f.setPointSize(8);
    setFont(f);
    Panel1->setFixedHeight(31);
    QPalette p = Panel2->palette();
    p.setColor(QPalette::Window, QColor(229, 229, 229));
    Panel2->setPalette(p);
    DBGrid1->setFixedWidth(kLarguraGrade);
    DBGrid1->setAccessibleName(QStringLiteral("Luminárias"));
    DBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { padding: 2px; border: 0px; border-right: 1px solid #8a9bb5;"
        " border-bottom: 1px solid #8a9bb5;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9d7ec); }"));

    auto *h = static_cast<QHBoxLayout *>(Panel2->layout());
    auto figura = [&](TVistaImagem *&membro, const QString &nome, const QString &legenda) {
        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(2);
        auto *l = new QLabel(legenda, Panel2);
        coluna->addWidget(l);
        membro = new TVistaImagem(Panel2, TVistaImagem::Ajuste::Quadrado);
        membro->setObjectName(nome);
        membro->setAccessibleName(legenda);
        membro->setFixedSize(241, 241);
        membro->setEnabled(false);
        coluna->addWidget(membro);
        coluna->addStretch(1);
        h->addLayout(coluna);
    };
    figura(IMGLUM, QStringLiteral("IMGLUM"), QStringLiteral("Luminária"));
    figura(IMGCUR, QStringLiteral("IMGCUR"), QStringLiteral("Curva"));
    h->addStretch(1);
}

Consulta TFrmPesquisaLuminaria::ConsultaOrigem() const
{
    // Without the data module there is no catalogue: LeLinhas says so.
    return DmDados ? DmDados->QP_LUMINARIA_ : Consulta{};
}

EscolhaLuminaria TFrmPesquisaLuminaria::Escolhe(QWidget *pai)
{
    TFrmPesquisaLuminaria pesquisa(pai);
    pesquisa.Executa();
    return pesquisa.Escolha();
}

Resultado<std::function<Resultado<QList<QVariantList>>(int)>> TFrmPesquisaLuminaria::AbreLinhas()
{
    // Every field of the source query in its order; the pictures stay unread here.
    const Consulta consulta = ConsultaOrigem();
    const auto falha = [](const QString &causa) {
        return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + causa};
    };
    if (consulta.sql.isEmpty())
        return falha(QStringLiteral("sem conexão com o banco de dados"));
    const auto colunas = DescreveConsulta(ConexaoPrograma(), consulta);
    if (!colunas)
        return falha(colunas.Motivo());
    const auto cursor = AbreConsulta(ConexaoPrograma(), consulta, *colunas, QString());
    if (!cursor)
        return falha(cursor.Motivo());
    std::shared_ptr<CursorLeitura> c = *cursor;
    return std::function<Resultado<QList<QVariantList>>(int)>([c, falha](int n) -> Resultado<QList<QVariantList>> {
        auto r = c->Proximas(n);
        if (!r)
            return falha(r.Motivo());
        return r;
    });
}

bool TFrmPesquisaLuminaria::FormShow()
{
    if (!TFrmPesquisa::FormShow())
        return false;
    for (const char *n : {"IMGLUM", "IMGCUR"})
        DBGrid1->setColumnHidden(CDS_PESQ_->IndiceColuna(QString::fromLatin1(n)), true);
    AjustaLarguras();
    return true;
}

// Every column as wide as its title and its values, the description between 150 and 260;
// the window grows (within the screen) so that the grid shows them all without scrolling,
// giving up description width first where that is enough.
void TFrmPesquisaLuminaria::AjustaLarguras()
{
    const int descricao = CDS_PESQ_->IndiceColuna(QStringLiteral("DESLUM"));
    int colunas = 0;
    for (int c = 0; c < CDS_PESQ_->columnCount(); ++c) {
        if (DBGrid1->isColumnHidden(c))
            continue;
        DBGrid1->resizeColumnToContents(c);
        if (c == descricao)
            DBGrid1->setColumnWidth(c, std::clamp(DBGrid1->columnWidth(c), 150, 260));
        colunas += DBGrid1->columnWidth(c);
    }
    const int moldura = 2 * DBGrid1->frameWidth() + DBGrid1->verticalHeader()->maximumWidth()
                        + DBGrid1->verticalScrollBar()->sizeHint().width();
    const int resto = width() - DBGrid1->maximumWidth(); // frame, margins and the two pictures
    int limite = 4096;
    const QWidget *base = parentWidget() ? parentWidget()->window() : this;
    if (const QScreen *tela = base->screen())
        limite = tela->availableGeometry().width() - resto;
    int grade = colunas + moldura;
    if (grade > limite && descricao >= 0) {
        // Narrower only if that spares the scrolling; a grid that scrolls anyway keeps it readable.
        const int largura = DBGrid1->columnWidth(descricao);
        const int nova = grade - limite <= largura - 150 ? largura - (grade - limite) : std::min(largura, 230);
        DBGrid1->setColumnWidth(descricao, nova);
        grade -= largura - nova;
    }
    grade = std::max(kLarguraGrade, std::min(grade, limite));
    DBGrid1->setFixedWidth(grade);
    setFixedSize(resto + grade, height());
}

Resultado<> TFrmPesquisaLuminaria::LeFiguras(int linha)
{
    if (linha == vLinhaFiguras)
        return {};
    const auto f = LeFigurasLuminaria(ConexaoPrograma(), Campo(linha, QStringLiteral("ID")));
    if (!f)
        return Erro{f.Motivo()};
    vBytesLuminaria = f->IMGLUM;
    vBytesCurva = f->IMGCUR;
    vLinhaFiguras = linha;
    ++vFigurasLidas;
    return {};
}

void TFrmPesquisaLuminaria::LinhaAtualMudou(int linha)
{
    if (linha < 0 || !LeFiguras(linha)) {
        vLinhaFiguras = -1;
        vBytesLuminaria.clear();
        vBytesCurva.clear();
        IMGLUM->DefineImagem({});
        IMGCUR->DefineImagem({});
        return;
    }
    IMGLUM->DefineImagem(LeImagemArmazenada(vBytesLuminaria));
    IMGCUR->DefineImagem(LeImagemArmazenada(vBytesCurva));
}

void TFrmPesquisaLuminaria::CapturaCodigo()
{
    const int linha = LinhaAtual();
    bool ok = false;
    const qlonglong codigo = Campo(linha, QStringLiteral("ID")).toLongLong(&ok);
    if (!ok || codigo <= 0) {
        vEscolha = {EscolhaLuminaria::Tipo::Nenhuma, {}};
        accept();
        return;
    }
    // Everything is read first and answered at once: a failure leaves the choice as it was.
    if (const auto figuras = LeFiguras(linha); !figuras) {
        Mensagem(figuras.Motivo());
        return;
    }
    auto inteiro = [&](const char *campo) {
        const QVariant v = Campo(linha, QString::fromLatin1(campo));
        bool numero = false;
        const qlonglong n = v.toLongLong(&numero);
        return v.isNull() || !numero ? QString() : FormataInteiro(n);
    };
    auto milhar = [&](const char *campo) {
        const QVariant v = Campo(linha, QString::fromLatin1(campo));
        return FormataMilhar(v.isNull() ? 0.0 : v.toDouble());
    };
    LuminariaEscolhida l;
    l.codigo = FormataInteiro(codigo);
    l.descricao = Campo(linha, QStringLiteral("DESLUM")).toString();
    l.fluxo = inteiro("FLXLAM");
    l.qtde = inteiro("QTDLAM");
    l.largura = milhar("LARGLAM");
    l.comprimento = milhar("COMPLAM");
    l.imagemLuminaria = LeImagemArmazenada(vBytesLuminaria);
    l.imagemCurva = LeImagemArmazenada(vBytesCurva);
    vEscolha = {EscolhaLuminaria::Tipo::Luminaria, l};
    accept();
}

bool TFrmPesquisaLuminaria::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            CapturaCodigo();
            return true;
        }
    }
    if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        CapturaCodigo();
        return true;
    }
    return TFrmPesquisa::eventFilter(o, e);
}
