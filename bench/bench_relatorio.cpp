// Prints the median times of the calculation report on a temporary sample catalogue:
// filling the record and reading the template, building the report into the preview, and
// exporting the PDF (goal for each of the last two: under 100 ms).
// With an argument, also writes the PDF there (to look at it).
#include "report/desenho_ficha.h"
#include "report/frm_visualiza_ficha.h"
#include "report/pdf_ficha.h"
#include "report/relatorio.h"
#include "tests/support/apoio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <typename F>
double MedianaMs(int vezes, F &&f)
{
    std::vector<qint64> ns;
    QElapsedTimer t;
    for (int i = 0; i < vezes; ++i) {
        t.start();
        f();
        ns.push_back(t.nsecsElapsed());
    }
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return ns[ns.size() / 2] / 1e6;
}

DadosRelatorio Sala()
{
    DadosRelatorio d;
    d.NomeAmbiente = "ESCRITÓRIO GERÊNCIA";
    d.Largura = "8,00";
    d.Comprimento = "10,00";
    d.Altura = "3,00";
    d.AlturaInstalacao = "3,00";
    d.PlanoTrabalho = "0,80";
    d.IndiceTeto = "80";
    d.IndiceParede = "50";
    d.IndicePiso = "10";
    d.FatorPerda = "Médio";
    d.FluxoLuminoso = "2.700";
    d.ModeloLuminaria = "CALHA EMBUTIR ALETADA 2X32W T8";
    d.QtdeLuminaria = "12";
    d.Iluminancia = "500";
    d.DistLargLum = "2,67";
    d.DistCompLum = "2,50";
    d.DistLargLumParede = "1,33";
    d.DistCompLumParede = "1,25";
    d.CodigoLuminaria = "1";
    d.Linhas = "3";
    d.Colunas = "4";
    return d;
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
    const DadosRelatorio d = Sala();
    ModeloFicha m;
    if (auto f = PreparaFichaTecnica(d, modelo, m)) {
        std::fprintf(stderr, "%s\n", qPrintable(f->mensagem));
        return 1;
    }

    const double prepara = MedianaMs(50, [&] { PreparaFichaTecnica(d, modelo, m); });
    const double previa = MedianaMs(20, [&] {
        TFrmVisualizaFicha janela(m, CDS_DADOS_());
        if (janela.Previa()->pageCount() != 1)
            std::abort();
    });
    QTemporaryDir pasta;
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : pasta.filePath("Ficha Tecnica.pdf");
    qsizetype tamanho = 0;
    const double exporta = MedianaMs(20, [&] {
        const auto pdf = GeraPdfFicha(m, CDS_DADOS_(), LayoutFicha(m));
        if (!pdf || GravaArquivoPdf(destino, *pdf))
            std::abort();
        tamanho = pdf->size();
    });
    std::printf("record and template:    %8.2f ms\n", prepara);
    std::printf("report into preview:    %8.2f ms  (goal < 100 ms)\n", previa);
    std::printf("PDF export (%lld bytes): %8.2f ms  (goal < 100 ms)\n", (long long)tamanho, exporta);
    return 0;
}
