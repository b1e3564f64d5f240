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
#include "ui/common/imagem.h"
#include "ui/main/campos.h"
#include "ui/main/fbusca.h"
#include "ui/main/figuras_principal.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/painel_ambiente.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Tfmain *fmain = nullptr;

namespace {
const QColor kCorResultado(255, 0, 0);
const QColor kCorDesatualizado(150, 150, 150);

// A field's value as the results see it: "8", "8,0" and "8,00" are one value.
QString ValorComparavel(const QString &texto)
{
    const auto v = LeDecimal(texto);
    return v ? QString::number(*v, 'g', 17) : texto.trimmed();
}
} // namespace

// ---- Construction ----------------------------------------------------------

Tfmain::Tfmain(QWidget *parent) : QMainWindow(parent)
{
    MontaTela(); // fmain_tela.cpp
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
    // Any input the results depend on, compared at once with those the results were computed from.
    for (QLineEdit *e : {static_cast<QLineEdit *>(Edlargura), static_cast<QLineEdit *>(Edcomprimento),
                         static_cast<QLineEdit *>(Edaltura), static_cast<QLineEdit *>(Edplantrab),
                         static_cast<QLineEdit *>(Edaltinst), Ediluminacao, static_cast<QLineEdit *>(EDT_LINHA),
                         static_cast<QLineEdit *>(EDT_COLUNA)})
        connect(e, &QLineEdit::textChanged, this, &Tfmain::AtualizaValidade);
    for (QComboBox *cb : {cbcondamb, cbteto, cbparede, cbplantrab})
        connect(cb, &QComboBox::currentTextChanged, this, &Tfmain::AtualizaValidade);
    connect(CHK_ROTACAO, &QCheckBox::toggled, this, &Tfmain::AtualizaValidade);
    connect(qApp, &QApplication::focusChanged, this, &Tfmain::AoMudarFoco);
    qApp->installEventFilter(this);

    MontaProjeto(); // fmain_projeto.cpp
    FormCreate();
}

Tfmain::~Tfmain()
{
    // Qt drops the connection only in ~QObject; the widgets hidden by ~QWidget before that would
    // still call AoMudarFoco on a window that is no longer a Tfmain.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Likewise the controls' own signals: a field losing the focus as ~QWidget hides the window
    // formats its text, and the stale check would run on members already gone.
    for (QObject *filho : findChildren<QObject *>())
        disconnect(filho, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    if (fmain == this)
        fmain = nullptr;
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
    IniciaProjeto(); // fmain_projeto.cpp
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
    if (vTemResultado)
        d.Memorial = vMemorial;
    d.Desatualizado = vDesatualizado;
    GeraFichaTecnica(d, this);
}

void Tfmain::AcessaManutencao()
{
    AcessaMenuManutencao();
}

// ---- Keyboard ----------------------------------------------------------------

bool Tfmain::eventFilter(QObject *o, QEvent *e)
{
    // Alt+P calculates at once (Qt's mnemonic waits out an animated click first); the button
    // then looks pressed for a moment.
    if (o == BTN_CALCULA && e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(e)->isAmbiguous()) {
        BTN_CALCULA->click();
        BTN_CALCULA->setDown(true);
        QTimer::singleShot(100, BTN_CALCULA, [b = BTN_CALCULA] { b->setDown(false); });
        return true;
    }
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
        if (PodeDescartarProjeto() && Confirma(QStringLiteral("Deseja sair do sistema?"))) {
            vSaidaConfirmada = true;
            close();
        }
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
    IMG_LUMINARIA->DefineImagem(l.imagemLuminaria);
    IMG_CURVA->DefineImagem(l.imagemCurva);
    for (QLabel *r : {LBL_CODIGO, LBL_DESCRICAO, LBL_FLUXO, LBL_QTDE, LBL_LARGURA, LBL_COMPRIMENTO})
        r->show();
    AtualizaValidade();
}

void Tfmain::RemoveLuminaria()
{
    for (QLabel *r : {LBL_CODIGO, LBL_DESCRICAO, LBL_FLUXO, LBL_QTDE, LBL_LARGURA, LBL_COMPRIMENTO}) {
        r->hide();
        r->setText(QString());
    }
    AtualizaValidade();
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
    d.FatorUT = LBL_FATOR_UT->text();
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
        LBL_METODO_INDICE->setText(LBL_INDICE->text());
        LBL_METODO_FATOR_UT->setText(LBL_FATOR_UT->text());
        LBL_METODO_DEPRECIACAO->setText(FormataDecimal(r.FatorDepreciacao));
    }
    if (x.temGrade) {
        EDT_LINHA->setText(FormataInteiroMilhar(r.Linhas));
        EDT_COLUNA->setText(FormataInteiroMilhar(r.Colunas));
    }
    if (x.temQtdeLampadas) {
        QTDE_LAMP->setText(FormataInteiro(r.QtdeLampadas));
        LBL_METODO_LAMPADAS->setText(QTDE_LAMP->text());
    }
    if (x.temDistribuicao) {
        lbresult_numlum->setText(FormataInteiro(r.NumLuminarias));
        LBL_COMP_LUM_DISTRIB->setText(FormataMilhar(r.DistCompLum));
        LBL_LARG_LUM_DISTRIB->setText(FormataMilhar(r.DistLargLum));
        LBL_COMP_DISTANCIA_PAREDE->setText(FormataMilhar(r.DistCompParede));
        LBL_LARG_DISTANCIA_PAREDE->setText(FormataMilhar(r.DistLargParede));
        LBL_ILUMINANCIA_OBTIDA->setText(FormataInteiroMilhar(r.IluminanciaObtida) + QStringLiteral(" lx"));
        // One short line each; the whole sentences (as the report prints them) for the tooltip
        // and screen readers.
        const QStringList avisos = AvisosResultadoCurtos(r);
        LBL_AVISOS->setText(avisos.join(QLatin1Char('\n')));
        LBL_AVISOS->setToolTip(AvisosResultado(r).join(QLatin1Char('\n')));
        LBL_AVISOS->setAccessibleDescription(LBL_AVISOS->toolTip());
        LBL_AVISOS->setVisible(!avisos.isEmpty());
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
    const DadosCalculo d = LeDadosCalculo();
    const ExecucaoCalculo r = ::CalculaDados(d, tipo, LeitorCavidade(ConexaoPrograma()),
                                             PnlAmbiente->contentsRect().size());
    MostraResultados(r);
    GuardaResultado(d, r, tipo);
    if (r.falha)
        MostraFalha(*r.falha);
}

// The memorial's figures follow what the window shows: the method's from the full calculation,
// the grid's from the last calculation that laid one out. A full calculation that lays out its
// grid is what the results are measured against from then on; a re-layout only for the grid.
void Tfmain::GuardaResultado(const DadosCalculo &d, const ExecucaoCalculo &x, ::TipoCalculo tipo)
{
    const ResultadoCalculo &r = x.resultado;
    ResultadoCalculo &m = vMemorial.resultado;
    if (x.temIndiceFator) {
        m.Indice = r.Indice;
        m.FatorUT = r.FatorUT;
        m.Coluna = r.Coluna;
        m.FatorDepreciacao = r.FatorDepreciacao;
        m.LampadasCalculadas = r.LampadasCalculadas;
    }
    if (x.temQtdeLampadas)
        m.QtdeLampadas = r.QtdeLampadas;
    if (x.temDistribuicao) {
        m.NumLuminarias = r.NumLuminarias;
        m.Linhas = r.Linhas;
        m.Colunas = r.Colunas;
        m.DistCompLum = r.DistCompLum;
        m.DistLargLum = r.DistLargLum;
        m.DistCompParede = r.DistCompParede;
        m.DistLargParede = r.DistLargParede;
        m.NaoCabeComprimento = r.NaoCabeComprimento;
        m.NaoCabeLargura = r.NaoCabeLargura;
        m.IluminanciaObtida = r.IluminanciaObtida;
        m.IluminanciaPedida = r.IluminanciaPedida;
        m.FluxoInstalado = r.FluxoInstalado;
        vMemorial.Largura = LeDecimal(d.Largura).value_or(0);
        vMemorial.Comprimento = LeDecimal(d.Comprimento).value_or(0);
        vMemorial.LarguraLuminaria = LeDecimal(d.LarguraLuminaria).value_or(0);
        vMemorial.ComprimentoLuminaria = LeDecimal(d.ComprimentoLuminaria).value_or(0);
        vMemorial.FluxoLampada = LeDecimal(d.FluxoLampada).value_or(0);
        vMemorial.LampadasPorLuminaria = LeDecimal(d.LampadasPorLuminaria).value_or(0);
        vMemorial.Rotacao = d.Rotacao;
        vMemorial.CodigoLuminaria = d.CodigoLuminaria;
        vMemorial.DataHora = QDateTime::currentDateTime();
        if (tipo == ::TipoCalculo::Geral) {
            vAssinaturaCalculo = AssinaturaCalculo();
            vTemResultado = true;
        }
        vAssinaturaGrade = AssinaturaGrade();
    }
    AtualizaValidade();
}

QStringList Tfmain::AssinaturaCalculo() const
{
    const DadosCalculo d = LeDadosCalculo();
    QStringList a;
    for (const QString *numero : {&d.Largura, &d.Comprimento, &d.Altura, &d.PlanoTrabalho, &d.AlturaInstalacao,
                                  &d.Iluminancia, &d.FluxoLampada, &d.LampadasPorLuminaria, &d.LarguraLuminaria,
                                  &d.ComprimentoLuminaria})
        a << ValorComparavel(*numero);
    return a << d.Teto.trimmed() << d.Parede.trimmed() << d.Plano.trimmed() << d.CondicaoAmbiente
             << QString::number(d.FatorDepreciacao, 'g', 17) << d.CodigoLuminaria.trimmed();
}

QStringList Tfmain::AssinaturaGrade() const
{
    return {ValorComparavel(EDT_LINHA->text()), ValorComparavel(EDT_COLUNA->text()),
            CHK_ROTACAO->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
}

void Tfmain::AtualizaValidade()
{
    DefineDesatualizado(vTemResultado
                        && (AssinaturaCalculo() != vAssinaturaCalculo || AssinaturaGrade() != vAssinaturaGrade));
    AtualizaModificado();
}

void Tfmain::DefineDesatualizado(bool desatualizado)
{
    if (desatualizado == vDesatualizado)
        return;
    vDesatualizado = desatualizado;
    for (QLabel *l : std::as_const(vValoresResultado)) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, desatualizado ? kCorDesatualizado : kCorResultado);
        l->setPalette(p);
    }
    LBL_DESATUALIZADO->setVisible(desatualizado);
    PnlAmbiente->DefineDesatualizado(desatualizado);
}
