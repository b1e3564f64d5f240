// Tfmain's project: the rooms beside the input column, the room shown stored into the project
// and loaded from it, and the file commands. The window's controls hold the room shown; the
// project holds every other room as it was stored when the user left it.
#include "ui/main/fmain.h"

#include "calc/atividades.h"
#include "calc/numeros.h"
#include "data/cavidade.h"
#include "data/consultas_principal.h"
#include "data/dm_dados.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/recalculo_projeto.h"
#include "report/pdf_ficha.h"
#include "report/frm_visualiza_ficha.h"
#include "report/quadro_projeto.h"
#include "ui/common/funcoes.h"
#include "ui/common/imagem.h"
#include "ui/main/campos.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/lista_ambientes.h"
#include "ui/main/painel_ambiente.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QToolButton>

namespace {
const QString kTituloPrograma = QStringLiteral("Norvik  Veltra 1.1");

QString FiltroProjeto()
{
    return QStringLiteral("Projetos Veltra (*.%1)").arg(QLatin1String(kExtensaoProjeto));
}

// A luminaire label's text as a value: the "(...)" the labels start with is none.
QString ValorRotulo(const QLabel *l)
{
    const QString t = l->text();
    return t == QLatin1String("(...)") ? QString() : t;
}

// Inputs compared as the user sees them: the table fingerprint is no input of the window.
bool MesmasEntradas(EntradasAmbiente a, EntradasAmbiente b)
{
    a.Luminaria.TabelaFator.clear();
    b.Luminaria.TabelaFator.clear();
    return a == b;
}
} // namespace

void Tfmain::MontaProjeto()
{
    auto acao = [this](QAction *&membro, const char *nome, const QString &texto, const QKeySequence &tecla) {
        membro = new QAction(texto, this);
        membro->setObjectName(QLatin1String(nome));
        membro->setShortcut(tecla);
        membro->setShortcutContext(Qt::WindowShortcut);
        addAction(membro);
    };
    acao(ACT_NOVO, "ACT_NOVO", QStringLiteral("&Novo projeto"), QKeySequence(Qt::CTRL | Qt::Key_N));
    acao(ACT_ABRIR, "ACT_ABRIR", QStringLiteral("&Abrir projeto..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    acao(ACT_SALVAR, "ACT_SALVAR", QStringLiteral("&Salvar projeto"), QKeySequence(Qt::CTRL | Qt::Key_S));
    acao(ACT_SALVAR_COMO, "ACT_SALVAR_COMO", QStringLiteral("Salvar projeto &como..."),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ACT_RELATORIO_PROJETO = new QAction(QStringLiteral("&Relatório do projeto..."), this);
    ACT_RELATORIO_PROJETO->setObjectName(QStringLiteral("ACT_RELATORIO_PROJETO"));
    connect(ACT_RELATORIO_PROJETO, &QAction::triggered, this, [this] { GeraRelatorioProjeto(); });
    connect(ACT_NOVO, &QAction::triggered, this, &Tfmain::NovoProjeto);
    connect(ACT_ABRIR, &QAction::triggered, this, &Tfmain::AbrirProjeto);
    connect(ACT_SALVAR, &QAction::triggered, this, &Tfmain::SalvarProjeto);
    connect(ACT_SALVAR_COMO, &QAction::triggered, this, &Tfmain::SalvarProjetoComo);
    auto *menu = new QMenu(PNL_AMBIENTES->BTN_PROJETO);
    menu->setObjectName(QStringLiteral("MNU_PROJETO"));
    menu->addActions({ACT_NOVO, ACT_ABRIR, ACT_SALVAR, ACT_SALVAR_COMO});
    menu->addSeparator();
    menu->addAction(ACT_RELATORIO_PROJETO);
    PNL_AMBIENTES->BTN_PROJETO->setMenu(menu);

    connect(PNL_AMBIENTES, &TListaAmbientes::Escolhido, this, [this](int i) { EscolheAmbiente(i); });
    connect(PNL_AMBIENTES, &TListaAmbientes::Adiciona, this, &Tfmain::AdicionaAmbiente);
    connect(PNL_AMBIENTES, &TListaAmbientes::Duplica, this, &Tfmain::DuplicaAmbiente);
    connect(PNL_AMBIENTES, &TListaAmbientes::Exclui, this, &Tfmain::ExcluiAmbiente);
    connect(PNL_AMBIENTES, &TListaAmbientes::Move, this, &Tfmain::MoveAmbiente);
    // The room name field renames the room in the list as it is typed.
    connect(Ednomamb, &QLineEdit::textChanged, this, [this](const QString &nome) {
        PNL_AMBIENTES->DefineNome(vAtual, nome);
        AtualizaModificado();
    });
    connect(cenivilum, &QLineEdit::textChanged, this, &Tfmain::AtualizaModificado);
    connect(cntipoamb, &QComboBox::currentTextChanged, this, &Tfmain::AtualizaModificado);

    IniciaProjeto();
}

// A new program start: one room, as the window shows it empty, not modified. Called again once
// the window is first shown (its reflectances are filled then); a project opened before that is
// loaded again, over what the first show reset.
void Tfmain::IniciaProjeto()
{
    vEntradasIniciais = EntradasDaTela();
    if (!vProjeto.Arquivo().isEmpty()) {
        CarregaAmbiente(vAtual);
        MostraProjeto();
        return;
    }
    if (vProjeto.Modificado() || vProjeto.Quantidade() != 1)
        return;
    Ambiente vazio;
    vazio.entradas = vEntradasIniciais;
    vProjeto.DefineAmbientes({vazio});
    vProjeto.MarcaSalvo();
    MostraProjeto();
}

EntradasAmbiente Tfmain::EntradasDaTela() const
{
    EntradasAmbiente e;
    e.NomeAmbiente = Ednomamb->text();
    e.Largura = Edlargura->TextoExibido();
    e.Comprimento = Edcomprimento->TextoExibido();
    e.Altura = Edaltura->TextoExibido();
    e.PlanoTrabalho = Edplantrab->TextoExibido();
    e.AlturaInstalacao = Edaltinst->TextoExibido();
    e.CondicaoAmbiente = cbcondamb->currentText();
    e.TipoAmbiente = cntipoamb->currentText();
    e.Teto = cbteto->currentText();
    e.Parede = cbparede->currentText();
    e.Plano = cbplantrab->currentText();
    e.Atividade = cenivilum->text();
    e.Iluminancia = Ediluminacao->text();
    e.Luminaria.Codigo = ValorRotulo(LBL_CODIGO);
    e.Luminaria.Descricao = ValorRotulo(LBL_DESCRICAO);
    e.Luminaria.FluxoLampada = ValorRotulo(LBL_FLUXO);
    e.Luminaria.Lampadas = ValorRotulo(LBL_QTDE);
    e.Luminaria.Largura = ValorRotulo(LBL_LARGURA);
    e.Luminaria.Comprimento = ValorRotulo(LBL_COMPRIMENTO);
    e.Linhas = EDT_LINHA->TextoExibido();
    e.Colunas = EDT_COLUNA->TextoExibido();
    e.Rotacao = CHK_ROTACAO->isChecked();
    return e;
}

void Tfmain::GuardaAmbienteAtual()
{
    if (vAtual < 0 || vAtual >= vProjeto.Quantidade())
        return;
    const Ambiente &antes = vProjeto.AmbienteEm(vAtual);
    Ambiente a = antes; // the marks of an opened file stay with the room
    a.entradas = EntradasDaTela();
    const bool mesmas = MesmasEntradas(a.entradas, antes.entradas);
    // The table's fingerprint, so that opening the file later knows whether it changed.
    LuminariaAmbiente &l = a.entradas.Luminaria;
    if (l.MesmosDados(antes.entradas.Luminaria)) {
        l.TabelaFator = antes.entradas.Luminaria.TabelaFator;
    } else if (HaLuminariaSelecionada(l.Codigo)) {
        CatalogoProjeto catalogo(ConexaoPrograma());
        const auto hoje = catalogo.Luminaria(l.Codigo);
        if (hoje && *hoje && (*hoje)->MesmosDados(l))
            l.TabelaFator = (*hoje)->TabelaFator;
    }
    // The figures: those of the results shown while they are current, none otherwise. They are
    // the room's own calculation, as opening the file will run it again.
    if (!vTemResultado || vDesatualizado)
        a.figuras.reset();
    else if (!mesmas || !antes.figuras)
        a.figuras = FigurasDe(CalculaAmbiente(a.entradas, LeitorCavidade(ConexaoPrograma())));
    vProjeto.DefineAmbiente(vAtual, a);
}

const Projeto &Tfmain::ProjetoAtual()
{
    GuardaAmbienteAtual();
    return vProjeto;
}

void Tfmain::LimpaResultados()
{
    for (QLabel *l : {LBL_INDICE, LBL_FATOR_UT, QTDE_LAMP, LBL_METODO_INDICE, LBL_METODO_FATOR_UT,
                      LBL_METODO_DEPRECIACAO, LBL_METODO_LAMPADAS, lbresult_numlum, LBL_COMP_LUM_DISTRIB,
                      LBL_LARG_LUM_DISTRIB, LBL_COMP_DISTANCIA_PAREDE, LBL_LARG_DISTANCIA_PAREDE})
        l->setText(QStringLiteral("0"));
    LBL_ILUMINANCIA_OBTIDA->setText(QStringLiteral("0 lx"));
    LBL_AVISOS->clear();
    LBL_AVISOS->setToolTip(QString());
    LBL_AVISOS->hide();
    vTemResultado = false;
    vMemorial = {};
    vAssinaturaCalculo.clear();
    vAssinaturaGrade.clear();
    DefineDesatualizado(false);
    CriaPainel();
}

void Tfmain::CarregaAmbiente(qsizetype i)
{
    QScopedValueRollback foco(vTratandoFoco, true);
    QScopedValueRollback carregando(vCarregando, true);
    const Ambiente a = vProjeto.AmbienteEm(i);
    const EntradasAmbiente &e = a.entradas;

    if (HaLuminariaSelecionada(e.Luminaria.Codigo)) {
        LuminariaEscolhida l;
        l.codigo = e.Luminaria.Codigo;
        l.descricao = e.Luminaria.Descricao;
        l.fluxo = e.Luminaria.FluxoLampada;
        l.qtde = e.Luminaria.Lampadas;
        l.largura = e.Luminaria.Largura;
        l.comprimento = e.Luminaria.Comprimento;
        // A picture that cannot be read shows as none; the room still loads.
        if (const auto id = LeCodigo(l.codigo)) {
            if (const auto f = LeFigurasLuminaria(ConexaoPrograma(), *id)) {
                l.imagemLuminaria = LeImagemArmazenada(f->IMGLUM);
                l.imagemCurva = LeImagemArmazenada(f->IMGCUR);
            }
        }
        AplicaLuminaria(l);
    } else {
        RemoveLuminaria();
        IMG_LUMINARIA->DefineImagem({});
        IMG_CURVA->DefineImagem({});
    }
    Ednomamb->setText(e.NomeAmbiente);
    Edlargura->setText(e.Largura);
    Edcomprimento->setText(e.Comprimento);
    Edaltura->setText(e.Altura);
    Edplantrab->setText(e.PlanoTrabalho);
    Edaltinst->setText(e.AlturaInstalacao);
    cbcondamb->setCurrentText(e.CondicaoAmbiente);
    if (cntipoamb->currentText() != e.TipoAmbiente && cntipoamb->findText(e.TipoAmbiente) >= 0)
        cntipoamb->setCurrentText(e.TipoAmbiente); // refills the reflectances
    else
        CarregaLuminaria(cntipoamb->currentText());
    for (const auto &[cb, valor] : {std::pair{cbteto, e.Teto}, {cbparede, e.Parede}, {cbplantrab, e.Plano}}) {
        if (cb->isEditable())
            cb->setEditText(valor);
        else
            cb->setCurrentIndex(cb->findText(valor));
    }
    // The activity without its action (which moves the focus); the illuminance field as the
    // action would leave it.
    vAtividadeAnterior = e.Atividade;
    cenivilum->setText(e.Atividade);
    Ediluminacao->setEnabled(AtividadeComIluminanciaDigitada(e.Atividade));
    Ediluminacao->setText(e.Iluminancia);
    EDT_LINHA->setText(e.Linhas);
    EDT_COLUNA->setText(e.Colunas);
    CHK_ROTACAO->setChecked(e.Rotacao);

    LimpaResultados();
    // A room calculated before is calculated again as it stands; one never calculated stays so.
    if (a.figuras) {
        const ExecucaoCalculo x =
            CalculaAmbiente(e, LeitorCavidade(ConexaoPrograma()), PnlAmbiente->contentsRect().size());
        MostraResultados(x);
        GuardaResultado(LeDadosCalculo(), x, ::TipoCalculo::Geral);
    }
    Ednomamb->setFocus();
}

void Tfmain::MostraProjeto()
{
    PNL_AMBIENTES->MostraAmbientes(vProjeto.Ambientes(), vAtual);
    AtualizaModificado();
}

void Tfmain::AtualizaModificado()
{
    if (vCarregando || vAtual < 0 || vAtual >= vProjeto.Quantidade())
        return;
    const bool modificado =
        vProjeto.Modificado() || !MesmasEntradas(EntradasDaTela(), vProjeto.AmbienteEm(vAtual).entradas);
    // An unnamed project nobody changed keeps the program's own title.
    if (vProjeto.Arquivo().isEmpty() && !modificado)
        setWindowTitle(kTituloPrograma);
    else
        setWindowTitle(vProjeto.Nome() + QStringLiteral("[*] - ") + kTituloPrograma);
    setWindowModified(modificado);
}

void Tfmain::EscolheAmbiente(qsizetype i)
{
    if (i < 0 || i >= vProjeto.Quantidade() || i == vAtual) {
        MostraProjeto();
        return;
    }
    GuardaAmbienteAtual();
    vAtual = i;
    CarregaAmbiente(i);
    MostraProjeto();
}

void Tfmain::AdicionaAmbiente()
{
    GuardaAmbienteAtual();
    Ambiente a;
    a.entradas = vEntradasIniciais;
    if (!vProjeto.Adiciona(a)) {
        Mensagem(QStringLiteral("O projeto já tem o máximo de %1 ambientes").arg(kMaisAmbientes));
        return;
    }
    vAtual = vProjeto.Quantidade() - 1;
    CarregaAmbiente(vAtual);
    MostraProjeto();
}

void Tfmain::DuplicaAmbiente()
{
    GuardaAmbienteAtual();
    if (!vProjeto.Duplica(vAtual)) {
        Mensagem(QStringLiteral("O projeto já tem o máximo de %1 ambientes").arg(kMaisAmbientes));
        return;
    }
    ++vAtual;
    CarregaAmbiente(vAtual);
    MostraProjeto();
}

void Tfmain::ExcluiAmbiente()
{
    if (vProjeto.Quantidade() <= 1)
        return;
    const QString nome = Ednomamb->text().trimmed();
    if (!Confirma(nome.isEmpty() ? QStringLiteral("Deseja excluir o ambiente %1?").arg(vAtual + 1)
                                 : QStringLiteral("Deseja excluir o ambiente \"%1\"?").arg(nome)))
        return;
    vProjeto.Exclui(vAtual);
    vAtual = qMin(vAtual, vProjeto.Quantidade() - 1);
    CarregaAmbiente(vAtual);
    MostraProjeto();
}

void Tfmain::MoveAmbiente(int direcao)
{
    const qsizetype para = vAtual + direcao;
    if (para < 0 || para >= vProjeto.Quantidade())
        return;
    GuardaAmbienteAtual();
    vProjeto.Move(vAtual, para);
    vAtual = para;
    MostraProjeto();
}

bool Tfmain::PodeDescartarProjeto()
{
    GuardaAmbienteAtual();
    if (!vProjeto.Modificado())
        return true;
    const int resposta = Escolhe(
        QStringLiteral("O projeto \"%1\" tem alterações que não foram salvas. Deseja salvá-las?").arg(vProjeto.Nome()),
        {QStringLiteral("Salvar"), QStringLiteral("Descartar"), QStringLiteral("Cancelar")});
    if (resposta == 0)
        return SalvarProjeto();
    return resposta == 1;
}

void Tfmain::NovoProjeto()
{
    if (!PodeDescartarProjeto())
        return;
    Ambiente vazio;
    vazio.entradas = vEntradasIniciais;
    vProjeto = Projeto();
    vProjeto.DefineAmbientes({vazio});
    vAtual = 0;
    CarregaAmbiente(0);
    MostraProjeto();
}

void Tfmain::AbrirProjeto()
{
    if (!PodeDescartarProjeto())
        return;
    const QString pasta = vProjeto.Arquivo().isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : QFileInfo(vProjeto.Arquivo()).absolutePath();
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir projeto"), pasta, FiltroProjeto());
    activateWindow();
    if (!arquivo.isEmpty())
        AbreArquivoProjeto(arquivo);
}

bool Tfmain::AbreArquivoProjeto(const QString &arquivo)
{
    auto aberto = AbreProjeto(arquivo);
    if (!aberto) {
        Mensagem(aberto.Motivo());
        return false;
    }
    Projeto projeto = std::move(*aberto);
    // A catalogue that cannot be read: the rooms as the file holds them, and why.
    if (const auto r = RecalculaProjeto(projeto, ConexaoPrograma()); !r)
        Mensagem(r.Motivo());
    vProjeto = std::move(projeto);
    vAtual = 0;
    CarregaAmbiente(0);
    MostraProjeto();
    QStringList marcados;
    for (qsizetype i = 0; i < vProjeto.Quantidade(); ++i)
        if (vProjeto.AmbienteEm(i).Marcado())
            marcados << TListaAmbientes::TextoAmbiente(i, vProjeto.AmbienteEm(i).entradas.NomeAmbiente);
    if (!marcados.isEmpty())
        Mensagem(QStringLiteral("O catálogo mudou desde que o projeto foi salvo. Ambientes marcados, com os resultados "
                                "anteriores ao lado dos novos: %1")
                     .arg(marcados.join(QStringLiteral(", "))));
    return true;
}

bool Tfmain::SalvarProjeto()
{
    if (vProjeto.Arquivo().isEmpty())
        return SalvarProjetoComo();
    return SalvaProjetoEm(vProjeto.Arquivo());
}

bool Tfmain::SalvarProjetoComo()
{
    const QString sugestao =
        vProjeto.Arquivo().isEmpty()
            ? QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(QStringLiteral("Projeto.%1").arg(QLatin1String(kExtensaoProjeto)))
            : vProjeto.Arquivo();
    QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar projeto como"), sugestao, FiltroProjeto());
    activateWindow();
    if (arquivo.isEmpty())
        return false;
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QLatin1Char('.') + QLatin1String(kExtensaoProjeto);
    return SalvaProjetoEm(arquivo);
}

bool Tfmain::SalvaProjetoEm(const QString &arquivo)
{
    GuardaAmbienteAtual();
    if (const auto r = SalvaProjeto(vProjeto, arquivo); !r) {
        Mensagem(r.Motivo());
        return false;
    }
    vProjeto.DefineArquivo(arquivo);
    vProjeto.MarcaSalvo();
    MostraProjeto();
    return true;
}

void Tfmain::closeEvent(QCloseEvent *e)
{
    // The user closing the window; a close by the program (a signal, a test) asks nothing.
    if (e->spontaneous() && !vSaidaConfirmada && !PodeDescartarProjeto()) {
        e->ignore();
        return;
    }
    vSaidaConfirmada = false;
    QMainWindow::closeEvent(e);
}

void Tfmain::GeraRelatorioProjeto(const QString &caminhoModelo)
{
    // The room shown is printed as it was last calculated; changed inputs are no result yet.
    if (vTemResultado && vDesatualizado) {
        Mensagem(QString::fromUtf8(MsgCalculoDesatualizado));
        return;
    }
    try {
        const auto documento = DocumentoProjeto(ProjetoAtual(), caminhoModelo);
        if (!documento) {
            Mensagem(QStringLiteral("Não foi possível gerar o relatório do projeto: ") + documento.Motivo());
            return;
        }
        TFrmVisualizaFicha previa(*documento, this);
        previa.exec();
    } catch (...) {
        Mensagem(QString::fromUtf8(MsgVisualizacaoIndisponivel));
    }
    activateWindow();
}
