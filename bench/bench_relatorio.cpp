// Prints the median times of the calculation report on a temporary sample catalogue:
// filling the record and reading the template, the report from the preview window's creation
// to its pages painted, and exporting the PDF (goal for each of the last two: under 100 ms).
// With an argument, also writes the PDF there (to look at it).
#include "bench/metas.h"
#include "bench/pintura.h"
#include "report/desenho_ficha.h"
#include "report/frm_visualiza_ficha.h"
#include "report/pdf_ficha.h"
#include "report/relatorio.h"
#include "tests/support/apoio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QTimer>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Median in milliseconds.
template <typename F>
double MedianaMs(int vezes, F &&f)
{
    return apoio::MedianaNs(vezes, f) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    if (!banco.Valido()) {
        std::fprintf(stderr, "catálogo: %s\n", qPrintable(banco.Erro()));
        return 1;
    }
    const QString modelo = CaminhoModeloFicha(apoio::PastaFonte() + QStringLiteral("/report"));
    const DadosRelatorio d = apoio::FichaExemplo();
    ModeloFicha m;
    if (auto f = PreparaFichaTecnica(d, modelo, m)) {
        std::fprintf(stderr, "%s\n", qPrintable(f->mensagem));
        return 1;
    }

    const double prepara = MedianaMs(50, [&] { PreparaFichaTecnica(d, modelo, m); });
    // The report built into the preview window, shown, until the preview's pages are painted.
    int paginas = 0;
    const double previa = MedianaMs(20, [&] {
        TFrmVisualizaFicha janela(m, CDS_DADOS_());
        QGraphicsView *vista = janela.Previa()->findChild<QGraphicsView *>();
        bench::Pintura pintura(vista ? vista->viewport() : nullptr);
        janela.show();
        if (!pintura.Espera(5000))
            std::abort();
        paginas = janela.Previa()->pageCount();
    });
    QTemporaryDir pasta;
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : pasta.filePath("Ficha Tecnica.pdf");
    qsizetype tamanho = 0;
    const double exporta = MedianaMs(20, [&] {
        const auto pdf = GeraPdfFicha(m, CDS_DADOS_(), LayoutFicha(m));
        if (!pdf || !GravaArquivoPdf(destino, *pdf))
            std::abort();
        tamanho = pdf->size();
    });
    bench::Metas metas;
    std::printf("catálogo: amostra; relatório de %d página(s)\n", paginas);
    bench::Metas::Mostra("registro e modelo (mediana)", prepara, "ms");
    metas.Abaixo("relatório até a prévia pintada (mediana)", previa, 100, "ms");
    metas.Abaixo(qPrintable(QStringLiteral("PDF exportado, %1 bytes (mediana)").arg(tamanho)), exporta, 100, "ms");
    return metas.Fim();
}
