#include "ui/maintenance/frm_manutencao.h"

#include "calc/numeros.h"
#include "ui/common/construcao.h"
#include "ui/common/funcoes.h"
#include "ui/common/imagem.h"
#include "ui/common/limite_texto.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// TFrmManutencao

namespace {

bool EhControleEdicao(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w);
}

QString TextoDe(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return {};
}

void PoeTexto(QWidget *w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(t);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(t);
}

} // namespace

TFrmManutencao::TFrmManutencao(TabelaManutencao tabela, QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow(), Qt::Window)
{
    vDados = std::make_unique<TManutencaoDados>(ConexaoPrograma(), std::move(tabela));
    vTplDados.Gerador = vDados->Tabela().gerador;
    vModelo = new TModeloLinhas(this);
    vModelo->DefineFonte(FonteCampos(true));
    vModelo->DefineChave(0); // a row saved here is not listed again when the scroll reaches it
    MontaTela();
    DBG_DADOS->setModel(vModelo);
    PNL_BOTAO->installEventFilter(this); // keeps PNL_STATUS at the right edge
    AreaDados->installEventFilter(this); // keeps PNL_CODIGO as wide as the area

    connect(BTN_INCLUIR, &QPushButton::clicked, this, &TFrmManutencao::BTN_INCLUIRClick);
    connect(BTN_EDITAR, &QPushButton::clicked, this, &TFrmManutencao::BTN_EDITARClick);
    connect(BTN_EXCLUIR, &QPushButton::clicked, this, &TFrmManutencao::BTN_EXCLUIRClick);
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &TFrmManutencao::BTN_CANCELARClick);
    connect(BTN_GRAVAR, &QPushButton::clicked, this, &TFrmManutencao::BTN_GRAVARClick);
    connect(BTN_PESQUISAR, &QPushButton::clicked, this, &TFrmManutencao::BTN_PESQUISARClick);
    connect(BTN_SAIR, &QPushButton::clicked, this, &TFrmManutencao::BTN_SAIRClick);
    connect(DBG_DADOS->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                LinhaMudou(atual.isValid() ? atual.row() : -1, anterior.isValid() ? anterior.row() : -1);
            });
}

TFrmManutencao::~TFrmManutencao() = default;

QString TFrmManutencao::PalavraEstado() const
{
    return PNL_STATUS->text();
}

int TFrmManutencao::LinhaAtual() const
{
    const QModelIndex i = DBG_DADOS->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFrmManutencao::LigaCampo(const QString &campo, QWidget *controle, bool primeiroCampo)
{
    const int i = IndiceCampo(campo);
    Q_ASSERT(i >= 0);
    vCampos.append({i, controle, primeiroCampo});
    auto marca = [this] {
        if (vEstado == Estado::Inserindo || vEstado == Estado::Editando)
            vModificado = true;
    };
    if (auto *e = qobject_cast<QLineEdit *>(controle)) {
        connect(e, &QLineEdit::textEdited, this, marca);
        // The column's size for a text, the field's own width for a number.
        const CampoTabela &c = vDados->Tabela().campos[i];
        const int limite = c.tipo == TipoCampo::Texto && c.tamanho > 0 ? c.tamanho : e->maxLength();
        if (limite < 32767)
            LimitaTexto(e, limite);
    }
    else if (auto *c = qobject_cast<QComboBox *>(controle)) {
        connect(c, &QComboBox::currentTextChanged, this, marca);
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, marca);
    }
}

void TFrmManutencao::LigaImagem(const QString &campo, TVistaImagem *vista)
{
    vImagens.append({IndiceCampo(campo), vista});
}

void TFrmManutencao::DefineGrade(const QList<ColunaGrade> &colunas)
{
    QList<ColunaLinhas> doModelo;
    for (const ColunaGrade &c : colunas) {
        const CampoTabela campo = vDados->Tabela().campos[c.campo];
        ColunaLinhas l{campo.nome, c.titulo, c.campo};
        l.formata = [campo](const QVariant &v) { return FormataValor(campo, v); };
        l.alinhamento = (campo.tipo == TipoCampo::Texto ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        doModelo << l;
    }
    vModelo->DefineColunas(doModelo);
    const QFontMetrics fm(FonteVerdana(13, true));
    // Never narrower than the title, so every title reads whole.
    for (int c = 0; c < colunas.size(); ++c)
        DBG_DADOS->setColumnWidth(c, std::max(colunas[c].largura > 0 ? colunas[c].largura * fm.averageCharWidth() + 12 : 90,
                                              fm.horizontalAdvance(colunas[c].titulo) + 16));
}

// ---------------------------------------------------------------------------------------------
// Opening, state and buttons

// The first show opens the window at its designed size where the screen has room for it,
// else at what the screen's free area holds (frame included); the data area and the grid
// scroll. QDialog then centres it inside that area.
void TFrmManutencao::setVisible(bool visivel)
{
    if (visivel && !vDimensionado) {
        vDimensionado = true;
        // The data area scrolls only when the window is smaller than the fields it holds.
        QRect conteudo;
        for (QWidget *w : AreaDados->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w != PNL_CODIGO)
                conteudo |= w->geometry();
        AreaDados->setMinimumSize(conteudo.right() + 8, conteudo.bottom() + 8);
        const QWidget *referencia = parentWidget() ? parentWidget()->window() : this;
        resize(TamanhoNaTela(size(), referencia).expandedTo(minimumSizeHint()));
    }
    QDialog::setVisible(visivel);
    if (!visivel && vAberto) {
        // Closed: the rows go (a form kept for the next opening reads them again then).
        vAberto = false;
        vMovendo = true;
        vModelo->Libera();
        vMovendo = false;
        vRegistro.clear();
        vOriginal.clear();
        vEstado = Estado::Fechado;
    }
}

void TFrmManutencao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!vFiltrosInstalados)
        InstalaFiltros();
    if (!vAberto) {
        vAberto = true;
        FormShow();
    }
}

void TFrmManutencao::InstalaFiltros()
{
    vFiltrosInstalados = true;
    // The window sees every key first.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Focus runs: data fields, search field, PNL_STOP, grid.
    QList<QWidget *> ordem;
    for (const Ligacao &l : vCampos)
        ordem << l.controle;
    ordem << EDT_PESQUISA << PNL_STOP << DBG_DADOS;
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

void TFrmManutencao::FormShow()
{
    LBL_TITULO->setText(windowTitle());
    LBL_TITULO->adjustSize();
    LeTabela(std::nullopt);
    AtualizaBotao();
}

void TFrmManutencao::LeTabela(std::optional<int> filtro)
{
    // The first rows at once, the rest as the grid scrolls.
    auto cursor = vDados->AbreRegistros(filtro);
    vMovendo = true;
    Resultado<> lidas;
    if (cursor) {
        std::shared_ptr<CursorLeitura> c = *cursor;
        lidas = vModelo->Abre([c](int n) { return c->Proximas(n); });
    } else {
        vModelo->Libera();
        lidas = Erro{cursor.Motivo()};
    }
    vMovendo = false;
    if (!lidas)
        Mensagem(QStringLiteral("Não foi possível ler a tabela: %1").arg(lidas.Motivo()));
    DefineEstado(Estado::Consultando);
    SelecionaLinha(vModelo->Quantidade() > 0 ? 0 : -1);
    if (vModelo->Quantidade() == 0)
        MostraLinha(-1);
}

void TFrmManutencao::SelecionaLinha(int linha)
{
    if (linha < 0) {
        DBG_DADOS->selectionModel()->clearCurrentIndex();
        DBG_DADOS->clearSelection();
        return;
    }
    const QModelIndex i = vModelo->index(linha, 0);
    DBG_DADOS->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DBG_DADOS->scrollTo(i);
}

void TFrmManutencao::MostraLinha(int linha)
{
    const int n = vDados->Tabela().campos.size();
    vRegistro.clear();
    if (linha >= 0 && linha < vModelo->Quantidade()) {
        vRegistro = vModelo->Linha(linha);
        if (!vImagens.isEmpty()) {
            auto completo = vDados->ComImagens(vRegistro);
            if (completo)
                vRegistro = std::move(*completo);
            else
                Mensagem(QStringLiteral("Não foi possível ler as imagens: %1").arg(completo.Motivo()));
        }
    }
    while (vRegistro.size() < n)
        vRegistro << QVariant();
    MostraRegistro();
    DTS_DataChange();
}

void TFrmManutencao::MostraRegistro()
{
    const auto &campos = vDados->Tabela().campos;
    for (const Ligacao &l : vCampos)
        PoeTexto(l.controle, FormataValor(campos[l.campo], vRegistro.value(l.campo)));
    for (const auto &[campo, vista] : vImagens)
        vista->DefineImagem(LeImagemArmazenada(vRegistro.value(campo).toByteArray()));
}

void TFrmManutencao::DefineEstado(Estado e)
{
    vEstado = e;
    HabilitaEdicao(e == Estado::Inserindo || e == Estado::Editando);
    DTS_StateChange();
}

void TFrmManutencao::HabilitaEdicao(bool edita)
{
    // Typing never starts a change: fields refuse input while the list is browsed.
    for (const Ligacao &l : vCampos) {
        if (auto *e = qobject_cast<QLineEdit *>(l.controle))
            e->setReadOnly(!edita);
        else if (auto *c = qobject_cast<QComboBox *>(l.controle))
            c->setEnabled(edita);
    }
}

void TFrmManutencao::DTS_StateChange()
{
    AtualizaBotao();
}

void TFrmManutencao::AtualizaBotao()
{
    QString palavra;
    switch (vEstado) {
    case Estado::Fechado:
        return;
    case Estado::Consultando: {
        const bool temLinha = vModelo->Quantidade() > 0;
        BTN_INCLUIR->setEnabled(true);
        BTN_EDITAR->setEnabled(temLinha);
        BTN_EXCLUIR->setEnabled(temLinha);
        BTN_CANCELAR->setEnabled(false);
        BTN_GRAVAR->setEnabled(false);
        palavra = QStringLiteral("Consultando");
        break;
    }
    case Estado::Inserindo:
    case Estado::Editando:
        BTN_INCLUIR->setEnabled(false);
        BTN_EDITAR->setEnabled(false);
        BTN_EXCLUIR->setEnabled(false);
        BTN_CANCELAR->setEnabled(true);
        BTN_GRAVAR->setEnabled(true);
        palavra = vEstado == Estado::Inserindo ? QStringLiteral("Inserindo") : QStringLiteral("Editando");
        break;
    }
    // The search is offered while browsing.
    BTN_PESQUISAR->setEnabled(vEstado == Estado::Consultando);
    PNL_STATUS->setText(palavra);
}

void TFrmManutencao::Ativa(bool habilita)
{
    PNL_PESQUISA->setVisible(habilita);
    PNL_PESQUISA->setEnabled(habilita);
    EDT_PESQUISA->setEnabled(habilita);
}

void TFrmManutencao::ComponenteFocus()
{
    if (!qobject_cast<QAbstractScrollArea *>(focusWidget()))
        return;
    QList<QWidget *> candidatos{EDT_PESQUISA};
    for (const Ligacao &l : vCampos)
        if (l.primeiro && qobject_cast<QLineEdit *>(l.controle))
            candidatos << l.controle;
    for (QWidget *w : candidatos)
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool TFrmManutencao::GeraCodigoPk()
{
    const auto r = ProximoValorGerador(vDados->Conexao(), vTplDados.Gerador);
    if (!r) {
        Mensagem(QStringLiteral("Não foi possível gerar o código do registro: %1").arg(r.Motivo()));
        return false;
    }
    if (vRegistro.isEmpty())
        vRegistro << QVariant();
    vRegistro[0] = QVariant(qlonglong(*r));
    return true;
}

void TFrmManutencao::IniciaAlteracao(bool inserindo)
{
    Ativa(false);
    if (inserindo) {
        vRegistro = Registro(vDados->Tabela().campos.size(), QVariant());
        vOriginal = vRegistro;
        MostraRegistro();
    } else {
        // The change starts from the row as stored: nothing shown while browsing carries over.
        vOriginal = vRegistro;
        MostraRegistro();
        DTS_DataChange();
    }
    vModificado = false;
    DefineEstado(inserindo ? Estado::Inserindo : Estado::Editando);
    PNL_DADOS->setEnabled(true);
    SCR_DADOS_->show();
    SCR_DADOS_->setFocus(Qt::OtherFocusReason);
    ComponenteFocus();
}

void TFrmManutencao::BTN_INCLUIRClick()
{
    if (vEstado != Estado::Consultando)
        return;
    IniciaAlteracao(true);
}

void TFrmManutencao::BTN_EDITARClick()
{
    if (vEstado != Estado::Consultando || LinhaAtual() < 0)
        return;
    IniciaAlteracao(false);
}

void TFrmManutencao::Abandona()
{
    vModificado = false;
    DefineEstado(Estado::Consultando);
    MostraLinha(LinhaAtual());
}

void TFrmManutencao::BTN_CANCELARClick()
{
    Ativa(true);
    EDT_PESQUISA->setFocus(Qt::OtherFocusReason);
    if (vEstado == Estado::Inserindo || vEstado == Estado::Editando)
        Abandona();
}

void TFrmManutencao::BTN_GRAVARClick()
{
    if (vEstado == Estado::Inserindo || vEstado == Estado::Editando) {
        if (Confirma(QStringLiteral("Confirma gravação do registro ?")))
            SalvaRegistro();
        else
            Abandona();
    }
    Ativa(false);
    AtualizaBotao();
}

bool TFrmManutencao::Recusa(const QString &mensagem, QWidget *controle)
{
    Mensagem(mensagem);
    if (controle && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFrmManutencao::CDS_BeforePost(Registro &novo)
{
    if (vEstado != Estado::Inserindo)
        return true;
    if (!GeraCodigoPk())
        return false;
    novo[0] = vRegistro[0];
    return true;
}

// Saves the row under change. A refusal is told and the row stays under change, as typed.
bool TFrmManutencao::SalvaRegistro()
{
    if (vEstado != Estado::Inserindo && vEstado != Estado::Editando)
        return false;
    if (!ChecaRegistro())
        return false;
    Registro novo = vRegistro;
    const auto &campos = vDados->Tabela().campos;
    for (const Ligacao &l : vCampos) {
        if (l.campo == 0)
            continue; // the key is never typed
        const auto v = ConverteTexto(campos[l.campo], TextoDe(l.controle));
        if (!v)
            return Recusa(v.Motivo(), l.controle);
        novo[l.campo] = *v;
    }
    const bool inserindo = vEstado == Estado::Inserindo;
    if (!CDS_BeforePost(novo))
        return false;
    const auto gravado = inserindo ? vDados->Insere(novo) : vDados->Altera(vOriginal, novo);
    if (!gravado) {
        Mensagem(gravado.Motivo());
        return false;
    }
    vRegistro = novo;
    vModificado = false;
    vMovendo = true;
    if (inserindo)
        vModelo->Acrescenta(SemImagens(vDados->Tabela(), novo));
    else
        vModelo->Substitui(LinhaAtual(), SemImagens(vDados->Tabela(), novo));
    vMovendo = false;
    DefineEstado(Estado::Consultando);
    if (inserindo)
        SelecionaLinha(vModelo->Quantidade() - 1);
    MostraRegistro();
    DTS_DataChange(); // what describes the row follows what was stored
    AtualizaBotao();
    return true;
}

void TFrmManutencao::BTN_EXCLUIRClick()
{
    if (vEstado != Estado::Consultando || LinhaAtual() < 0)
        return;
    if (!Confirma(QStringLiteral("Confirma exclusão do registro ?")))
        return;
    Exclui();
}

void TFrmManutencao::Exclui()
{
    const int linha = LinhaAtual();
    if (const auto excluido = vDados->Exclui(vModelo->Linha(linha).value(0)); !excluido) {
        // Still stored, so it stays in the list.
        Mensagem(excluido.Motivo());
        AtualizaBotao();
        return;
    }
    vModelo->Remove(linha);
    if (vModelo->Quantidade() == 0)
        MostraLinha(-1);
    else
        SelecionaLinha(std::min(linha, vModelo->Quantidade() - 1));
    AtualizaBotao();
}

void TFrmManutencao::BTN_PESQUISARClick()
{
    Ativa(true);
    EDT_PESQUISA->setFocus(Qt::OtherFocusReason);
}

void TFrmManutencao::BTN_SAIRClick()
{
    close();
}

void TFrmManutencao::EDT_PESQUISAKeyDown()
{
    if (vEstado != Estado::Consultando)
        return;
    const QString codigo = EDT_PESQUISA->text().trimmed();
    if (codigo.isEmpty()) {
        LeTabela(std::nullopt);
    } else {
        // A text that is no code finds no row.
        const auto valor = LeCodigo(codigo);
        if (valor) {
            LeTabela(*valor);
        } else {
            vModelo->Redefine({});
            MostraLinha(-1);
        }
        if (vModelo->Quantidade() == 0)
            Mensagem(QStringLiteral("Código não encontrado"));
    }
    AtualizaBotao();
    if (PNL_PESQUISA->isVisible() && EDT_PESQUISA->isEnabled())
        EDT_PESQUISA->setFocus(Qt::OtherFocusReason);
}

// Another row chosen while one is under change: saved when a field changed, else abandoned.
void TFrmManutencao::LinhaMudou(int atual, int anterior)
{
    if (vMovendo)
        return;
    if (vEstado == Estado::Inserindo || vEstado == Estado::Editando) {
        if (vModificado) {
            // An edit is written to the row it came from, not to the one just chosen.
            vMovendo = true;
            SelecionaLinha(anterior);
            vMovendo = false;
            const bool salvo = SalvaRegistro();
            if (!salvo)
                return;
            vMovendo = true;
            SelecionaLinha(atual);
            vMovendo = false;
        } else {
            DefineEstado(Estado::Consultando);
        }
    }
    MostraLinha(atual);
}

// A click on the grid (a cell or a row number) while a row is under change leaves that row
// only once it is saved: the click does nothing when an exit check kept the focus in its field
// (its message was shown) or when the save is refused. Deciding before the grid acts keeps the
// grid's selection on the row under change.
bool TFrmManutencao::ClickNaGradeRecusado(QEvent *e)
{
    if (vEstado != Estado::Inserindo && vEstado != Estado::Editando)
        return false;
    if (e->type() == QEvent::MouseMove)
        return static_cast<QMouseEvent *>(e)->buttons() != Qt::NoButton; // no drag-selecting
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return false;
    // The press gave the grid the focus first; an exit check that refused took it back.
    if (focusWidget() != DBG_DADOS)
        return true;
    // Cells and row numbers share their heights.
    const int alvo = DBG_DADOS->rowAt(static_cast<QMouseEvent *>(e)->position().toPoint().y());
    if (alvo < 0 || alvo == LinhaAtual() || !vModificado)
        return false;
    return !SalvaRegistro();
}

void TFrmManutencao::PNL_STOPEnter()
{
    if (vEstado == Estado::Inserindo || vEstado == Estado::Editando)
        BTN_GRAVARClick();
}

// ---------------------------------------------------------------------------------------------
// Closing and keys

bool TFrmManutencao::PodeFechar()
{
    if (vEstado == Estado::Inserindo || vEstado == Estado::Editando) {
        if (Confirma(QStringLiteral("Transação pendente, confirma finalização do processo ?"))) {
            Abandona();
            AtualizaBotao();
        }
        return false;
    }
    return true;
}

void TFrmManutencao::closeEvent(QCloseEvent *e)
{
    if (!PodeFechar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFrmManutencao::reject()
{
    if (!PodeFechar())
        return;
    QDialog::reject();
}

bool TFrmManutencao::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == PNL_BOTAO && e->type() == QEvent::Resize)
        PNL_STATUS->move(std::max(kEsquerdaStatus, PNL_BOTAO->width() - kLarguraStatus - 8), 7);
    if (obj == AreaDados && e->type() == QEvent::Resize)
        PNL_CODIGO->resize(AreaDados->width(), PNL_CODIGO->height());
    auto *w = qobject_cast<QWidget *>(obj);
    if (!w || w->window() != this)
        return QDialog::eventFilter(obj, e);

    if (e->type() == QEvent::FocusIn && obj == PNL_STOP) {
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::OtherFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (PNL_STOP->hasFocus())
                    PNL_STOPEnter();
            });
    }
    if (e->type() == QEvent::FocusOut && EhControleEdicao(w)
        && std::any_of(vCampos.cbegin(), vCampos.cend(), [w](const Ligacao &l) { return l.controle == w; })) {
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        // Only a move inside the window: a dialog taking the focus is no exit.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible())
            CampoSaiu(w);
    }
    if ((obj == DBG_DADOS->viewport() || obj == DBG_DADOS->verticalHeader()->viewport()) && ClickNaGradeRecusado(e))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return QDialog::eventFilter(obj, e);
        const bool naGrade = obj == DBG_DADOS || obj == DBG_DADOS->viewport();
        switch (k->key()) {
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (obj == EDT_PESQUISA) {
                EDT_PESQUISAKeyDown();
                return true;
            }
            focusNextChild();
            return true;
        case Qt::Key_Up:
            if (naGrade)
                break;
            focusPreviousChild();
            return true;
        case Qt::Key_Down:
            if (naGrade)
                break;
            focusNextChild();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmManutencao::DefineImagem(const QString &campo, const QByteArray &bmp)
{
    const int i = IndiceCampo(campo);
    if (i < 0 || (vEstado != Estado::Inserindo && vEstado != Estado::Editando))
        return;
    vRegistro[i] = QVariant(bmp);
    vModificado = true;
    // Only this picture: the fields keep what the user typed (the record holds the stored values
    // until the save reads the fields).
    for (const auto &[c, vista] : vImagens)
        if (c == i)
            vista->DefineImagem(LeImagemArmazenada(bmp));
}
