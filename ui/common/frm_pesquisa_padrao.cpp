#include "ui/common/frm_pesquisa_padrao.h"

#include "data/manutencao.h"
#include "ui/common/construcao.h"
#include "ui/common/funcoes.h"
#include "ui/common/modelo_linhas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <algorithm>

TFrmPesquisaPadrao *FrmPesquisaPadrao = nullptr;

namespace {
// The rows are read into memory in slices short enough that a key typed meanwhile waits
// for at most one of them.
constexpr int kLinhasPorLeitura = 250;
constexpr int kLinhasPorFatia = 1000;
constexpr qint64 kMsPorFatia = 8;
} // namespace

TFrmPesquisaPadrao::TFrmPesquisaPadrao(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmPesquisaPadrao"));
    setFixedSize(972, 378);
    QFrame *moldura = MolduraFina(this, QStringLiteral("PNL_MOLDURA"));

    PNL_TITULO = new TTiraTitulo(moldura, QStringLiteral("PNL_TITULO"), QStringLiteral("Consulta"), FonteVerdana(16, true),
                                 QColor(128, 128, 128), Qt::black, QPoint(9, 7));
    PNL_TITULO->setGeometry(1, 1, 970, 38);

    // Its own light colour: the frame's black must not show behind "Busca".
    PNL_BUSCA = PainelColorido(moldura, QStringLiteral("PNL_BUSCA"), QColor(240, 240, 240), QRect(1, 39, 970, 42));
    QPalette textoBusca = PNL_BUSCA->palette();
    textoBusca.setColor(QPalette::WindowText, Qt::black);
    PNL_BUSCA->setPalette(textoBusca);
    auto *busca = new QLabel(QStringLiteral("Busca"), PNL_BUSCA);
    busca->setObjectName(QStringLiteral("LBL_BUSCA"));
    busca->setFont(FonteVerdana(16, true));
    busca->move(5, 11);
    EDT_PESQUISA = new QLineEdit(PNL_BUSCA);
    EDT_PESQUISA->setObjectName(QStringLiteral("EDT_PESQUISA"));
    EDT_PESQUISA->setGeometry(63, 6, 684, 28);
    EDT_PESQUISA->setFont(FonteVerdana(17, false));

    vModelo = new TModeloLinhas(this);
    vModelo->AoOrdenar = [this](int, Qt::SortOrder) {
        vTextoLido = QString(); // another order: read again
        if (const auto r = LeLinhas(); !r)
            Mensagem(QStringLiteral("Não foi possível consultar: %1").arg(r.Motivo()));
    };
    DBG_ = new QTableView(moldura);
    DBG_->setObjectName(QStringLiteral("DBG_"));
    DBG_->setGeometry(1, 81, 970, 296);
    DBG_->setModel(vModelo);
    DBG_->setFont(FonteVerdana(13, false));
    EstiloGrade(DBG_);
    DBG_->verticalHeader()->setMinimumWidth(24);
    DBG_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette g = DBG_->palette();
    g.setColor(QPalette::Window, QColor(240, 240, 240)); // the corner between the scroll bars, not the frame's black
    DBG_->setPalette(g);
    // Unsorted until a title is clicked: the database's order.
    DBG_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The view tells the model which title was clicked; the database orders.
    DBG_->setSortingEnabled(true);

    vLeituraIndice = new QTimer(this);
    vLeituraIndice->setInterval(0);
    connect(vLeituraIndice, &QTimer::timeout, this, &TFrmPesquisaPadrao::LeFatiaIndice);

    setTabOrder(EDT_PESQUISA, DBG_);
    for (QWidget *w : {static_cast<QWidget *>(EDT_PESQUISA), static_cast<QWidget *>(DBG_), DBG_->viewport()})
        w->installEventFilter(this);
    connect(EDT_PESQUISA, &QLineEdit::textChanged, this, &TFrmPesquisaPadrao::EDT_PESQUISAChange);
    connect(DBG_, &QTableView::doubleClicked, this, [this](const QModelIndex &) { Aceita(); });
}

QString TFrmPesquisaPadrao::Escolhe(const Consulta &consulta, QWidget *dono)
{
    FrmPesquisaPadrao = new TFrmPesquisaPadrao(dono ? dono : QApplication::activeWindow());
    QPointer<TFrmPesquisaPadrao> janela(FrmPesquisaPadrao);
    const QString escolha = FrmPesquisaPadrao->Pesquisa(consulta);
    delete janela.data();
    FrmPesquisaPadrao = nullptr;
    return escolha;
}

QString TFrmPesquisaPadrao::Pesquisa(const Consulta &QryPesquisa)
{
    vConsulta = QryPesquisa;
    vAceito = false;
    vAberto = false;
    vModelo->DefineColunas({});
    vModelo->Libera();
    LiberaIndice();
    vTextoLido = QString();
    setWindowModality(Qt::ApplicationModal);
    exec();
    QString escolha;
    const QModelIndex atual = DBG_->currentIndex();
    if (vAceito && vModelo->columnCount() > 0 && atual.isValid()) {
        const QVariant v = vModelo->Valor(atual.row(), 0);
        escolha = v.isNull() ? QString() : v.toString();
    }
    // Closed: the rows in memory go (the model's release hands their pages back).
    LiberaIndice();
    vModelo->Libera();
    return escolha;
}

bool TFrmPesquisaPadrao::IndiceCompleto() const
{
    return vIndice && vIndice->Completo();
}

void TFrmPesquisaPadrao::LiberaIndice()
{
    vLeituraIndice->stop();
    vIndice.reset();
}

void TFrmPesquisaPadrao::LeFatiaIndice()
{
    // A failure leaves the index aside: typing keeps asking the database, which tells.
    if (!vIndice) {
        auto indice = IndiceConsulta::Abre(ConexaoPrograma(), vConsulta, vColunas);
        if (!indice) {
            vLeituraIndice->stop();
            return;
        }
        vIndice = *indice;
    }
    QElapsedTimer relogio;
    relogio.start();
    for (int lidas = 0; lidas < kLinhasPorFatia && relogio.elapsed() < kMsPorFatia; lidas += kLinhasPorLeitura) {
        const auto completo = vIndice->Le(kLinhasPorLeitura);
        if (!completo || *completo) {
            vLeituraIndice->stop();
            if (!completo)
                vIndice.reset();
            return;
        }
    }
}

void TFrmPesquisaPadrao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!vAberto) {
        vAberto = true;
        FormShow();
    }
}

void TFrmPesquisaPadrao::FormShow()
{
    auto colunas = DescreveConsulta(ConexaoPrograma(), vConsulta);
    if (!colunas)
        Mensagem(QStringLiteral("Não foi possível consultar: %1").arg(colunas.Motivo()));
    vColunas = colunas.ValorOu({});
    QList<ColunaLinhas> lista;
    for (int i = 0; i < vColunas.nomes.size(); ++i) {
        ColunaLinhas c{vColunas.nomes[i], vColunas.nomes[i]};
        c.imagem = vColunas.imagem[i];
        for (const CampoConsulta &campo : vConsulta.campos)
            if (campo.nome.compare(vColunas.nomes[i], Qt::CaseInsensitive) == 0)
                c.titulo = campo.TituloExibido();
        lista << c;
    }
    vModelo->DefineColunas(lista);
    if (colunas) {
        if (const auto r = LeLinhas(); !r)
            Mensagem(QStringLiteral("Não foi possível consultar: %1").arg(r.Motivo()));
        else
            vLeituraIndice->start(); // the rest after the first screenful is shown
    }
    // Widths from the first screenful: the rest is read as the grid scrolls.
    DBG_->resizeColumnsToContents();
    for (int c = 0; c < vModelo->columnCount(); ++c)
        DBG_->setColumnWidth(c, std::clamp(DBG_->columnWidth(c), 60, 360));
    EDT_PESQUISA->setFocus(Qt::OtherFocusReason);
}

Resultado<> TFrmPesquisaPadrao::LeLinhas()
{
    if (vColunas.nomes.isEmpty())
        return {};
    // Every row in memory: narrowed there, by AbreConsulta's rule and in its order. A clicked
    // title still orders in the database: the memory holds the rows in the read's order only.
    if (IndiceCompleto() && vModelo->ColunaOrdem() < 0) {
        std::shared_ptr<const IndiceConsulta> indice = vIndice;
        vModelo->MostraIndice([indice](int linha, int campo) { return indice->Valor(linha, campo); },
                              indice->Estreita(EDT_PESQUISA->text()));
        vTextoLido = QString();
        if (vModelo->rowCount() > 0)
            DBG_->setCurrentIndex(vModelo->index(0, 0));
        DBG_->scrollToTop();
        return {};
    }
    const QString texto = EDT_PESQUISA->text().trimmed();
    // More typed after a text whose rows are all in hand: they are narrowed here, with the
    // query's own rule, instead of scanning the table again. Not after a code: its rows come
    // in three groups, and a row changing group would lose its place in the database's order.
    const bool codigo = GrupoConsulta(vColunas, vTextoLido, {vTextoLido}) == 0;
    if (!vTextoLido.isEmpty() && !codigo && texto.startsWith(vTextoLido) && !vModelo->TemMais() && !vModelo->Falha()) {
        const ColunasConsulta colunas = vColunas;
        vModelo->Reagrupa([&](const QVariantList &linha) { return GrupoConsulta(colunas, texto, linha); });
        vTextoLido = texto;
        if (vModelo->rowCount() > 0)
            DBG_->setCurrentIndex(vModelo->index(0, 0));
        DBG_->scrollToTop();
        return {};
    }
    vTextoLido = texto;
    auto cursor = AbreConsulta(ConexaoPrograma(), vConsulta, vColunas, EDT_PESQUISA->text(), vModelo->ColunaOrdem(),
                               vModelo->Ordem() == Qt::DescendingOrder);
    Resultado<> r;
    if (!cursor) {
        vModelo->Libera();
        vTextoLido = QString();
        r = Erro{cursor.Motivo()};
    } else {
        std::shared_ptr<CursorLeitura> c = *cursor;
        r = vModelo->Abre([c](int n) { return c->Proximas(n); });
    }
    if (vModelo->rowCount() > 0)
        DBG_->setCurrentIndex(vModelo->index(0, 0));
    DBG_->scrollToTop();
    return r;
}

void TFrmPesquisaPadrao::EDT_PESQUISAChange(const QString &)
{
    if (const auto r = LeLinhas(); !r)
        Mensagem(QStringLiteral("Não foi possível consultar: %1").arg(r.Motivo()));
}

void TFrmPesquisaPadrao::Aceita()
{
    vAceito = true;
    accept();
}

void TFrmPesquisaPadrao::Abandona()
{
    vAceito = false;
    reject();
}

void TFrmPesquisaPadrao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Abandona();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // only the grid and the search field accept
    QDialog::keyPressEvent(e);
}

// The window sees every key first: Esc leaves wherever the focus is; Enter in the search
// field or the grid accepts the current row.
bool TFrmPesquisaPadrao::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Escape) {
            Abandona();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Aceita();
            return true;
        }
        // Up and down in the search field move through the rows.
        if (obj == EDT_PESQUISA && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
            QApplication::sendEvent(DBG_, e);
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}
