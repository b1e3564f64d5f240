#include "ui/maintenance/frm_importa_fotometria.h"

#include "calc/numeros.h"
#include "data/manutencao.h"
#include "data/dm_dados.h"
#include "ui/common/construcao.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/funcoes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor kFundoImplausivel(255, 190, 190);

QString Lumens(double fluxo)
{
    return FormataInteiroMilhar(qint64(std::llround(fluxo))) + QStringLiteral(" lm");
}

} // namespace

QString EscolheArquivoFotometria(QWidget *pai)
{
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Selecione o arquivo de fotometria"), QString(),
                                        QStringLiteral("Arquivos de fotometria (*.ies *.IES *.ldt *.LDT);;Todos os arquivos (*)"));
}

std::optional<FotometriaEscolhida> LeFotometriaEscolhida(const std::function<QString()> &escolhe, const QString &semEfeito)
{
    const QString caminho = escolhe ? escolhe() : QString();
    if (caminho.isEmpty())
        return std::nullopt;
    LeituraFotometria leitura = LeArquivoFotometria(caminho);
    if (!leitura.Valida()) {
        Mensagem(leitura.erro + QLatin1Char('\n') + semEfeito);
        return std::nullopt;
    }
    return FotometriaEscolhida{caminho, std::move(leitura.fotometria)};
}

QString TextoFluxoLampada(const Fotometria &f)
{
    const QString t = Lumens(f.fluxoLampada);
    return f.absoluta ? t + QStringLiteral(" (fotometria absoluta: o fluxo da própria luminária)") : t;
}

QString TextoDimensoes(const Fotometria &f)
{
    if (f.comprimento == 0 && f.largura == 0 && f.altura == 0)
        return QStringLiteral("não informadas no arquivo");
    const auto m = [](double v) { return FormataMilhar(ArredondaDuasCasas(std::abs(v))) + QStringLiteral(" m"); };
    return QStringLiteral("comprimento %1 × largura %2 × altura %3").arg(m(f.comprimento), m(f.largura), m(f.altura));
}

TFrmImportaFotometria::TFrmImportaFotometria(QSqlDatabase conexao, const QString &arquivo, Fotometria fotometria,
                                             const QString &luminaria, QWidget *parent)
    : QDialog(parent), vConexao(std::move(conexao)), vFotometria(std::move(fotometria)),
      vZonal(CalculaFluxoZonal(vFotometria))
{
    setObjectName(QStringLiteral("FrmImportaFotometria"));
    setWindowTitle(QStringLiteral("Importar fotometria"));
    MontaTela(arquivo);
    EDT_LUMINARIA->setText(luminaria);
    connect(EDT_LUMINARIA, &QLineEdit::editingFinished, this, &TFrmImportaFotometria::AtualizaLuminaria);
    connect(BTN_PESQUISA_LUMINARIA, &QPushButton::clicked, this, [this] {
        if (!DmDados)
            return;
        const QString codigo = AbrePesquisa(DmDados->QP_LUMINARIA_);
        if (codigo.isEmpty())
            return; // left without choosing: the code stays
        EDT_LUMINARIA->setText(codigo);
        AtualizaLuminaria();
    });
    connect(BTN_GRAVAR, &QPushButton::clicked, this, &TFrmImportaFotometria::Grava);
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::reject);
    AtualizaLuminaria();
}

void TFrmImportaFotometria::MontaTela(const QString &arquivo)
{
    setFont(FonteVerdana(12));
    auto *v = new QVBoxLayout(this);
    auto *dados = new QFormLayout;
    dados->setLabelAlignment(Qt::AlignRight);
    const auto valor = [&](const QString &rotulo, const QString &nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nome);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *r = new QLabel(rotulo, this);
        r->setFont(FonteVerdana(12, true));
        dados->addRow(r, l);
        return l;
    };
    const Fotometria &f = vFotometria;
    valor(QStringLiteral("Arquivo:"), QStringLiteral("LBL_ARQUIVO"),
          QStringLiteral("%1 (%2)").arg(QFileInfo(arquivo).fileName(), NomeFormato(f.formato)));
    LBL_FABRICANTE = valor(QStringLiteral("Fabricante:"), QStringLiteral("LBL_FABRICANTE"), f.TextoFabricante());
    LBL_FABRICANTE->setWordWrap(true);
    LBL_LAMPADAS = valor(QStringLiteral("Lâmpadas:"), QStringLiteral("LBL_LAMPADAS"),
                         f.lampada.isEmpty() ? FormataInteiro(f.lampadas)
                                             : QStringLiteral("%1 × %2").arg(FormataInteiro(f.lampadas), f.lampada));
    LBL_FLUXO_LAMPADA = valor(QStringLiteral("Fluxo por lâmpada:"), QStringLiteral("LBL_FLUXO_LAMPADA"), TextoFluxoLampada(f));
    LBL_FLUXO_TOTAL = valor(QStringLiteral("Fluxo total:"), QStringLiteral("LBL_FLUXO_TOTAL"), Lumens(f.FluxoTotal()));
    LBL_DIMENSOES = valor(QStringLiteral("Dimensões:"), QStringLiteral("LBL_DIMENSOES"), TextoDimensoes(f));

    auto *linhaLum = new QHBoxLayout;
    EDT_LUMINARIA = new QLineEdit(this);
    EDT_LUMINARIA->setObjectName(QStringLiteral("EDT_LUMINARIA"));
    EDT_LUMINARIA->setFixedWidth(87);
    EDT_LUMINARIA->setMaxLength(10);
    LBL_DESCRICAO = new QLabel(this);
    LBL_DESCRICAO->setObjectName(QStringLiteral("LBL_DESCRICAO"));
    LBL_DESCRICAO->setFont(FonteVerdana(12, true));
    BTN_PESQUISA_LUMINARIA = new QPushButton(QStringLiteral("..."), this);
    BTN_PESQUISA_LUMINARIA->setObjectName(QStringLiteral("BTN_PESQUISA_LUMINARIA"));
    BTN_PESQUISA_LUMINARIA->setToolTip(QStringLiteral("Pesquisar luminária"));
    BTN_PESQUISA_LUMINARIA->setFixedWidth(32);
    BTN_PESQUISA_LUMINARIA->setAutoDefault(false);
    linhaLum->addWidget(EDT_LUMINARIA);
    linhaLum->addWidget(BTN_PESQUISA_LUMINARIA);
    linhaLum->addWidget(LBL_DESCRICAO, 1);
    auto *rotuloLum = new QLabel(QStringLiteral("Luminária:"), this);
    rotuloLum->setFont(FonteVerdana(12, true));
    dados->addRow(rotuloLum, linhaLum);
    v->addLayout(dados);

    GRD_FATORES = new QTableWidget(this);
    GRD_FATORES->setObjectName(QStringLiteral("GRD_FATORES"));
    QStringList titulos{QStringLiteral("Teto"), QStringLiteral("Parede"), QStringLiteral("Plano")};
    for (int i = 1; i <= 10; ++i)
        titulos << QStringLiteral("C%1").arg(i);
    titulos << QStringLiteral("Na tabela");
    GRD_FATORES->setColumnCount(int(titulos.size()));
    GRD_FATORES->setHorizontalHeaderLabels(titulos);
    GRD_FATORES->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GRD_FATORES->setSelectionMode(QAbstractItemView::NoSelection);
    GRD_FATORES->verticalHeader()->hide();
    GRD_FATORES->verticalHeader()->setDefaultSectionSize(20);
    const QFontMetrics fm(GRD_FATORES->horizontalHeader()->font());
    for (int c = 0; c < 13; ++c)
        GRD_FATORES->setColumnWidth(c, std::max(40, fm.horizontalAdvance(titulos[c]) + 14));
    GRD_FATORES->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(GRD_FATORES, 1);

    LBL_AVISO = new QLabel(this);
    LBL_AVISO->setObjectName(QStringLiteral("LBL_AVISO"));
    LBL_AVISO->setWordWrap(true);
    v->addWidget(LBL_AVISO);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BTN_GRAVAR = new QPushButton(QStringLiteral("&Gravar"), this);
    BTN_GRAVAR->setObjectName(QStringLiteral("BTN_GRAVAR"));
    BTN_CANCELAR = new QPushButton(QStringLiteral("&Cancelar"), this);
    BTN_CANCELAR->setObjectName(QStringLiteral("BTN_CANCELAR"));
    // Enter in the code field reads the luminaire; it never writes.
    for (QPushButton *b : {BTN_GRAVAR, BTN_CANCELAR}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(100);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);

    int largura = 24;
    for (int c = 0; c < 13; ++c)
        largura += GRD_FATORES->columnWidth(c);
    largura += fm.horizontalAdvance(titulos.last()) + 40;
    resize(TamanhoNaTela(QSize(std::max(largura, 700), 640), parentWidget()));
}

void TFrmImportaFotometria::AtualizaLuminaria()
{
    const auto codigo = LeCodigo(EDT_LUMINARIA->text());
    vLuminaria = codigo ? *codigo : 0;
    vLuminariaExiste = false;
    std::vector<LinhaFatoresArmazenada> armazenadas;
    LBL_DESCRICAO->clear();
    if (codigo) {
        const auto descricao = DescricaoLuminaria(vConexao, EDT_LUMINARIA->text());
        const auto lidas = LeFatoresLuminaria(vConexao, *codigo);
        if (!descricao || !lidas)
            LBL_DESCRICAO->setText(QStringLiteral("Não foi possível consultar: %1")
                                       .arg(!descricao ? descricao.Motivo() : lidas.Motivo()));
        else if (!*descricao)
            LBL_DESCRICAO->setText(kMsgLuminariaNaoCadastrada);
        else {
            vLuminariaExiste = true;
            LBL_DESCRICAO->setText(**descricao);
            armazenadas = *lidas;
        }
    }

    // The combinations the luminaire has, in its order, once each; the catalogue's own without.
    std::vector<Refletancias> combinacoes;
    for (const LinhaFatoresArmazenada &a : armazenadas)
        if (a.completa && !ChecaRefletancias(a.linha.refletancias)
            && std::find(combinacoes.begin(), combinacoes.end(), a.linha.refletancias) == combinacoes.end())
            combinacoes.push_back(a.linha.refletancias);
    std::vector<bool> substitui(combinacoes.size(), true);
    if (combinacoes.empty()) {
        combinacoes.assign(kCombinacoesPadrao.begin(), kCombinacoesPadrao.end());
        substitui.assign(combinacoes.size(), false);
    }
    vLinhas.clear();
    for (const Refletancias &r : combinacoes)
        vLinhas.push_back(CalculaLinhaFatores(vZonal, r));

    // Checked as the table will stand: the new rows beside the rows kept.
    std::vector<LinhaFatores> tabela = vLinhas;
    for (const LinhaFatoresArmazenada &a : armazenadas)
        if (a.completa && std::find(combinacoes.begin(), combinacoes.end(), a.linha.refletancias) == combinacoes.end())
            tabela.push_back(a.linha);
    vImplausiveis.clear();
    for (const CelulaImplausivel &c : ChecaPlausibilidade(tabela))
        if (c.linha < int(vLinhas.size()))
            vImplausiveis.push_back(c);
    MostraLinhas(substitui);
}

void TFrmImportaFotometria::MostraLinhas(const std::vector<bool> &substitui)
{
    GRD_FATORES->setRowCount(int(vLinhas.size()));
    const auto celula = [&](int l, int c, const QString &texto) {
        auto *item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GRD_FATORES->setItem(l, c, item);
        return item;
    };
    for (int l = 0; l < int(vLinhas.size()); ++l) {
        const LinhaFatores &linha = vLinhas[std::size_t(l)];
        celula(l, 0, QString::number(linha.refletancias.teto));
        celula(l, 1, QString::number(linha.refletancias.parede));
        celula(l, 2, QString::number(linha.refletancias.plano));
        for (int c = 0; c < 10; ++c)
            celula(l, 3 + c, QString::number(linha.fatores[std::size_t(c)]));
        celula(l, 13, substitui[std::size_t(l)] ? QStringLiteral("substitui") : QStringLiteral("nova"))
            ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (const CelulaImplausivel &c : vImplausiveis) {
        QTableWidgetItem *item = GRD_FATORES->item(c.linha, 3 + c.coluna);
        item->setBackground(kFundoImplausivel);
        item->setToolTip(item->toolTip().isEmpty() ? c.motivo : item->toolTip() + QLatin1Char('\n') + c.motivo);
    }
    QString aviso = vLuminariaExiste
                        ? QStringLiteral("%1 combinações: as da tabela da luminária são substituídas, as demais linhas dela ficam.")
                              .arg(vLinhas.size())
                        : QStringLiteral("Informe o código de uma luminária cadastrada.");
    if (vLuminariaExiste && std::none_of(substitui.begin(), substitui.end(), [](bool b) { return b; }))
        aviso = QStringLiteral("A luminária não tem tabela: as %1 combinações do catálogo serão incluídas.").arg(vLinhas.size());
    if (!vImplausiveis.empty())
        aviso += QStringLiteral("\nEm vermelho, %1 fator(es) fora do esperado (o motivo aparece sobre a célula).")
                     .arg(vImplausiveis.size());
    LBL_AVISO->setText(aviso);
}

void TFrmImportaFotometria::Grava()
{
    AtualizaLuminaria(); // what is written is what the code names now
    if (!vLuminariaExiste) {
        Mensagem(kMsgLuminariaNaoCadastrada);
        EDT_LUMINARIA->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!vImplausiveis.empty()) {
        if (!Confirma(QStringLiteral("Fatores fora do esperado:\n%1\n\nConfirma gravação dos fatores assim mesmo ?")
                          .arg(TextoImplausiveis(vImplausiveis))))
            return;
    }
    const auto gravado = GravaFatoresImportados(vConexao, vLuminaria, vLinhas);
    if (!gravado) {
        Mensagem(gravado.Motivo() + QStringLiteral("\nNada foi gravado."));
        return;
    }
    vResumo = *gravado;
    accept();
}
