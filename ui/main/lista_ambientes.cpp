#include "ui/main/lista_ambientes.h"

#include "calc/numeros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QToolButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(19, 19);
    return b;
}
int LarguraPara(int larguraJanela)
{
    return std::clamp(104 + (larguraJanela - 1024) / 5, 104, 220);
}
} // namespace

bool TListaAmbientes::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == parent() && e->type() == QEvent::Resize)
        updateGeometry();
    return QFrame::eventFilter(obj, e);
}

QSize TListaAmbientes::sizeHint() const
{
    return {LarguraPara(parentWidget() ? parentWidget()->width() : 0), QFrame::sizeHint().height()};
}

TListaAmbientes::TListaAmbientes(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PNL_AMBIENTES"));
    // Wider with the window (its preferred width), never narrower than at 1024 x 768: room
    // names read whole where there is room, and the window's least size stays as it was.
    setMinimumWidth(LarguraPara(0));
    setMaximumWidth(LarguraPara(1 << 20));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (parent)
        parent->installEventFilter(this);
    setStyleSheet(QStringLiteral("#PNL_AMBIENTES { background: #ececec; border-right: 1px solid #b5b5b5; }"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(3, 4, 3, 4);
    v->setSpacing(3);

    BTN_PROJETO = new QToolButton(this);
    BTN_PROJETO->setObjectName(QStringLiteral("BTN_PROJETO"));
    BTN_PROJETO->setText(QStringLiteral("Projeto"));
    BTN_PROJETO->setToolTip(QStringLiteral("Novo, abrir e salvar projetos"));
    BTN_PROJETO->setAccessibleName(QStringLiteral("Projeto"));
    BTN_PROJETO->setPopupMode(QToolButton::InstantPopup);
    BTN_PROJETO->setFocusPolicy(Qt::NoFocus);
    BTN_PROJETO->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BTN_PROJETO->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    {
        QFont f = BTN_PROJETO->font();
        f.setBold(true);
        BTN_PROJETO->setFont(f);
    }
    v->addWidget(BTN_PROJETO);

    auto *titulo = new QLabel(QStringLiteral("Ambientes"), this);
    {
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
    }
    v->addWidget(titulo);

    LST_AMBIENTES = new QListWidget(this);
    LST_AMBIENTES->setObjectName(QStringLiteral("LST_AMBIENTES"));
    LST_AMBIENTES->setAccessibleName(QStringLiteral("Ambientes do projeto"));
    // No focus: choosing a room is no leaving of the field being typed (whose exit checks
    // would stop the choice halfway).
    LST_AMBIENTES->setFocusPolicy(Qt::NoFocus);
    LST_AMBIENTES->setSelectionMode(QAbstractItemView::SingleSelection);
    LST_AMBIENTES->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LST_AMBIENTES->setTextElideMode(Qt::ElideRight);
    LST_AMBIENTES->setUniformItemSizes(true);
    LST_AMBIENTES->setIconSize(QSize(10, 10));
    v->addWidget(LST_AMBIENTES, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(1);
    BTN_AMB_ADICIONA = Botao(this, "BTN_AMB_ADICIONA", QStringLiteral("+"), QStringLiteral("Novo ambiente"));
    BTN_AMB_DUPLICA = Botao(this, "BTN_AMB_DUPLICA", QStringLiteral("2×"), QStringLiteral("Duplicar o ambiente"));
    BTN_AMB_EXCLUI = Botao(this, "BTN_AMB_EXCLUI", QStringLiteral("−"), QStringLiteral("Excluir o ambiente"));
    BTN_AMB_SOBE = Botao(this, "BTN_AMB_SOBE", QString(), QStringLiteral("Mover o ambiente para cima"));
    BTN_AMB_SOBE->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    BTN_AMB_DESCE = Botao(this, "BTN_AMB_DESCE", QString(), QStringLiteral("Mover o ambiente para baixo"));
    BTN_AMB_DESCE->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    for (QToolButton *b : {BTN_AMB_ADICIONA, BTN_AMB_DUPLICA, BTN_AMB_EXCLUI, BTN_AMB_SOBE, BTN_AMB_DESCE})
        botoes->addWidget(b);
    botoes->addStretch(1);
    v->addLayout(botoes);

    LBL_AMB_MARCAS = new QLabel(this);
    LBL_AMB_MARCAS->setObjectName(QStringLiteral("LBL_AMB_MARCAS"));
    LBL_AMB_MARCAS->setAccessibleName(QStringLiteral("Marcas do ambiente"));
    LBL_AMB_MARCAS->setTextFormat(Qt::PlainText);
    LBL_AMB_MARCAS->setWordWrap(true);
    LBL_AMB_MARCAS->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; background: #fff1d6; padding: 2px; }"));
    {
        QFont f = LBL_AMB_MARCAS->font();
        f.setPointSize(7);
        LBL_AMB_MARCAS->setFont(f);
    }
    LBL_AMB_MARCAS->hide();
    v->addWidget(LBL_AMB_MARCAS);

    connect(LST_AMBIENTES, &QListWidget::currentRowChanged, this, [this](int i) {
        AtualizaBotoes();
        if (!vMostrando && i >= 0)
            emit Escolhido(i);
    });
    connect(BTN_AMB_ADICIONA, &QToolButton::clicked, this, &TListaAmbientes::Adiciona);
    connect(BTN_AMB_DUPLICA, &QToolButton::clicked, this, &TListaAmbientes::Duplica);
    connect(BTN_AMB_EXCLUI, &QToolButton::clicked, this, &TListaAmbientes::Exclui);
    connect(BTN_AMB_SOBE, &QToolButton::clicked, this, [this] { emit Move(-1); });
    connect(BTN_AMB_DESCE, &QToolButton::clicked, this, [this] { emit Move(+1); });
}

QString TListaAmbientes::TextoAmbiente(qsizetype i, const QString &nome)
{
    const QString n = nome.trimmed().isEmpty() ? QStringLiteral("(sem nome)") : nome.trimmed();
    return QStringLiteral("%1. %2").arg(i + 1).arg(n);
}

QString TListaAmbientes::TextoFiguras(const std::optional<FigurasAmbiente> &f)
{
    if (!f)
        return QStringLiteral("não calculado");
    if (!f->temDistribuicao)
        return f->falha.isEmpty() ? QStringLiteral("sem resultado") : f->falha;
    const ResultadoCalculo &r = f->resultado;
    return QStringLiteral("%1 luminárias (%2 x %3), %4 lx")
        .arg(FormataInteiroMilhar(r.NumLuminarias), FormataInteiroMilhar(r.Linhas), FormataInteiroMilhar(r.Colunas),
             FormataInteiroMilhar(r.IluminanciaObtida));
}

QString TListaAmbientes::TextoMarcas(const Ambiente &a)
{
    if (!a.Marcado())
        return {};
    QStringList linhas = a.Avisos();
    linhas << QStringLiteral("Antes: ") + TextoFiguras(a.figurasSalvas);
    linhas << QStringLiteral("Agora: ") + TextoFiguras(a.figuras);
    return linhas.join(QLatin1Char('\n'));
}

void TListaAmbientes::MostraAmbientes(const QList<Ambiente> &ambientes, qsizetype atual)
{
    QScopedValueRollback guarda(vMostrando, true);
    LST_AMBIENTES->clear();
    for (qsizetype i = 0; i < ambientes.size(); ++i) {
        const Ambiente &a = ambientes[i];
        auto *item = new QListWidgetItem(TextoAmbiente(i, a.entradas.NomeAmbiente), LST_AMBIENTES);
        if (a.Marcado()) {
            item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setToolTip(TextoMarcas(a));
        } else {
            item->setToolTip(item->text());
        }
    }
    LST_AMBIENTES->setCurrentRow(int(atual));
    const QString marcas = atual >= 0 && atual < ambientes.size() ? TextoMarcas(ambientes[atual]) : QString();
    LBL_AMB_MARCAS->setText(marcas);
    LBL_AMB_MARCAS->setVisible(!marcas.isEmpty());
    AtualizaBotoes();
}

void TListaAmbientes::DefineNome(qsizetype i, const QString &nome)
{
    if (QListWidgetItem *item = LST_AMBIENTES->item(int(i)))
        item->setText(TextoAmbiente(i, nome));
}

void TListaAmbientes::AtualizaBotoes()
{
    const int n = LST_AMBIENTES->count(), i = LST_AMBIENTES->currentRow();
    BTN_AMB_EXCLUI->setEnabled(n > 1);
    BTN_AMB_SOBE->setEnabled(i > 0);
    BTN_AMB_DESCE->setEnabled(i >= 0 && i + 1 < n);
    BTN_AMB_ADICIONA->setEnabled(n < kMaisAmbientes);
    BTN_AMB_DUPLICA->setEnabled(n < kMaisAmbientes);
}
