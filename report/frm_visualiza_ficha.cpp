#include "report/frm_visualiza_ficha.h"

#include "report/desenho_ficha.h"
#include "report/pdf_ficha.h"
#include "report/relatorio.h"
#include "ui/common/construcao.h"
#include "ui/common/funcoes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString EscolhePorDialogo(QWidget *pai, const QString &sugestao)
{
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Exportar para PDF"), sugestao,
                                        QStringLiteral("Arquivo PDF (*.pdf)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace

TFrmVisualizaFicha::TFrmVisualizaFicha(const ModeloFicha &modelo, const TCdsDados &registro, QWidget *parent)
    : TFrmVisualizaFicha(DocumentoFicha(modelo, registro), parent)
{
}

TFrmVisualizaFicha::TFrmVisualizaFicha(DocumentoRelatorio documento, QWidget *parent)
    : QDialog(parent), EscolheArquivo(EscolhePorDialogo), vDocumento(std::move(documento)),
      vImpressora(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("FrmVisualizaFicha"));
    setWindowTitle(QStringLiteral("Visualização - ") + vDocumento.titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(true);
    // The default printer (QPrinter's own choice), laid out as the template says.
    vImpressora.setPageLayout(vDocumento.layout);
    vImpressora.setFullPage(true);
    vImpressora.setDocName(vDocumento.titulo);

    vPrevia = new QPrintPreviewWidget(&vImpressora, this);
    vPrevia->setObjectName(QStringLiteral("PRV_FICHA"));
    connect(vPrevia, &QPrintPreviewWidget::paintRequested, this, &TFrmVisualizaFicha::DesenhaNaImpressora);
    connect(vPrevia, &QPrintPreviewWidget::previewChanged, this, &TFrmVisualizaFicha::AtualizaNavegacao);

    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("BarraFicha"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle *s = style();
    // Commands show their names; zoom and page buttons only their pictures (the name as a tip).
    bool soFigura = false;
    auto acao = [&](const QString &nome, const QString &texto, QStyle::StandardPixmap icone, auto alvo,
                    const QKeySequence &atalho = {}) {
        QAction *a = barra->addAction(s->standardIcon(icone), texto);
        a->setObjectName(nome);
        a->setShortcut(atalho);
        a->setToolTip(texto);
        connect(a, &QAction::triggered, this, alvo);
        if (auto *botao = qobject_cast<QToolButton *>(barra->widgetForAction(a)); botao && soFigura)
            botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return a;
    };
    acao(QStringLiteral("ACT_IMPRIMIR"), QStringLiteral("Imprimir"), QStyle::SP_DialogOkButton,
         &TFrmVisualizaFicha::Imprime, QKeySequence::Print);
    acao(QStringLiteral("ACT_EXPORTAR_PDF"), QStringLiteral("Exportar PDF"), QStyle::SP_DialogSaveButton,
         &TFrmVisualizaFicha::ExportaPdfEscolhido, QKeySequence::Save);
    acao(QStringLiteral("ACT_CONFIGURAR"), QStringLiteral("Configurar página"), QStyle::SP_FileDialogDetailedView,
         &TFrmVisualizaFicha::ConfiguraPagina);
    barra->addSeparator();
    soFigura = true;
    acao(QStringLiteral("ACT_REDUZIR"), QStringLiteral("Reduzir"), QStyle::SP_ArrowDown,
         [this] { vPrevia->zoomOut(); AtualizaNavegacao(); }, QKeySequence::ZoomOut);
    vZoom = new QLabel(this);
    vZoom->setObjectName(QStringLiteral("LBL_ZOOM"));
    vZoom->setMinimumWidth(48);
    vZoom->setAlignment(Qt::AlignCenter);
    barra->addWidget(vZoom);
    acao(QStringLiteral("ACT_AMPLIAR"), QStringLiteral("Ampliar"), QStyle::SP_ArrowUp,
         [this] { vPrevia->zoomIn(); AtualizaNavegacao(); }, QKeySequence::ZoomIn);
    acao(QStringLiteral("ACT_100"), QStringLiteral("Tamanho real (100 %)"), QStyle::SP_FileDialogContentsView, [this] {
        vPrevia->setZoomMode(QPrintPreviewWidget::CustomZoom);
        vPrevia->setZoomFactor(1.0);
        AtualizaNavegacao();
    });
    acao(QStringLiteral("ACT_LARGURA"), QStringLiteral("Largura da página"), QStyle::SP_TitleBarMaxButton,
         [this] { vPrevia->fitToWidth(); AtualizaNavegacao(); });
    acao(QStringLiteral("ACT_PAGINA_INTEIRA"), QStringLiteral("Página inteira"), QStyle::SP_TitleBarNormalButton,
         [this] { vPrevia->fitInView(); AtualizaNavegacao(); });
    barra->addSeparator();
    vPrimeira = acao(QStringLiteral("ACT_PRIMEIRA"), QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward,
                     [this] { vPrevia->setCurrentPage(1); AtualizaNavegacao(); });
    vAnterior = acao(QStringLiteral("ACT_ANTERIOR"), QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward,
                     [this] { vPrevia->setCurrentPage(vPrevia->currentPage() - 1); AtualizaNavegacao(); });
    vPagina = new QLabel(this);
    vPagina->setObjectName(QStringLiteral("LBL_PAGINA"));
    vPagina->setMinimumWidth(48);
    vPagina->setAlignment(Qt::AlignCenter);
    barra->addWidget(vPagina);
    vProxima = acao(QStringLiteral("ACT_PROXIMA"), QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward,
                    [this] { vPrevia->setCurrentPage(vPrevia->currentPage() + 1); AtualizaNavegacao(); });
    vUltima = acao(QStringLiteral("ACT_ULTIMA"), QStringLiteral("Última"), QStyle::SP_MediaSkipForward,
                   [this] { vPrevia->setCurrentPage(vPrevia->pageCount()); AtualizaNavegacao(); });
    barra->addSeparator();
    soFigura = false;
    acao(QStringLiteral("ACT_FECHAR"), QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(vPrevia, 1);

    vPrevia->updatePreview();
    // Within the screen, frame and title bar included, on a 1024 x 768 screen too.
    resize(TamanhoNaTela(QSize(1000, 760), parent));
    AjustaZoomInicial();
}

void TFrmVisualizaFicha::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    AjustaZoomInicial();
}

void TFrmVisualizaFicha::AjustaZoomInicial()
{
    // Real size where the page's width fits the window, else the whole width of the page.
    vPrevia->fitToWidth();
    if (vPrevia->zoomFactor() > 1.0 || vPrevia->zoomFactor() <= 0.0) {
        vPrevia->setZoomMode(QPrintPreviewWidget::CustomZoom);
        vPrevia->setZoomFactor(1.0);
    }
    AtualizaNavegacao();
}

void TFrmVisualizaFicha::DesenhaNaImpressora(QPrinter *impressora)
{
    QPainter p(impressora);
    if (!p.isActive())
        return;
    // The drawing counts from the sheet's corner; a printer left in page mode paints from its margins.
    if (!impressora->fullPage()) {
        const QRectF papel = impressora->paperRect(QPrinter::DevicePixel);
        const QRectF pagina = impressora->pageRect(QPrinter::DevicePixel);
        p.translate(papel.topLeft() - pagina.topLeft());
    }
    vDocumento.desenha(p, *impressora, impressora->pageLayout(), impressora->logicalDpiX(), impressora->logicalDpiY());
}

void TFrmVisualizaFicha::AtualizaNavegacao()
{
    const int total = vPrevia->pageCount();
    const int atual = vPrevia->currentPage();
    vPrimeira->setEnabled(atual > 1);
    vAnterior->setEnabled(atual > 1);
    vProxima->setEnabled(atual < total);
    vUltima->setEnabled(atual < total);
    vPagina->setText(QStringLiteral("%1 / %2").arg(atual).arg(total));
    vZoom->setText(QStringLiteral("%1 %").arg(qRound(vPrevia->zoomFactor() * 100)));
}

void TFrmVisualizaFicha::Imprime()
{
    QPrintDialog dialogo(&vImpressora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    DesenhaNaImpressora(&vImpressora);
    vPrevia->updatePreview();
}

void TFrmVisualizaFicha::ConfiguraPagina()
{
    QPageSetupDialog dialogo(&vImpressora, this);
    dialogo.setWindowTitle(QStringLiteral("Configurar página"));
    if (dialogo.exec() == QDialog::Accepted) {
        vImpressora.setFullPage(true);
        vPrevia->updatePreview();
        AtualizaNavegacao();
    }
}

void TFrmVisualizaFicha::ExportaPdfEscolhido()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QDir::homePath();
    QString caminho = EscolheArquivo(this, QDir(pasta).filePath(vDocumento.arquivoSugerido));
    if (caminho.isEmpty())
        return;
    if (!caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        caminho += QLatin1String(".pdf");
    ExportaPdf(caminho);
}

bool TFrmVisualizaFicha::ExportaPdf(const QString &caminho)
{
    QProgressDialog progresso(QStringLiteral("Exportando para PDF..."), QString(), 0, 3, this);
    progresso.setWindowTitle(QStringLiteral("Exportar PDF"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    progresso.setValue(0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QPageLayout layout = vImpressora.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    const auto pdf = GeraPdfRelatorio(vDocumento, layout);
    progresso.setValue(2);
    if (!pdf) {
        progresso.reset();
        Mensagem(QStringLiteral("Não foi possível gerar o PDF: %1.").arg(pdf.Motivo()));
        return false;
    }
    const auto gravado = GravaArquivoPdf(caminho, *pdf);
    progresso.setValue(3);
    if (!gravado) {
        Mensagem(gravado.Motivo());
        return false;
    }
    return true;
}
