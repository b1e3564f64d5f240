// A project of 500 rooms on a temporary sample catalogue: opening it with the recalculation of
// every room (goal: under 1 s, before the window shows the first), saving it (goal: under
// 200 ms), each the median of a few runs, and its report, from the command to the preview's
// first page painted (goal: under 2 s), printed beside its goal.
#include "bench/metas.h"
#include "bench/pintura.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/recalculo_projeto.h"
#include "report/frm_visualiza_ficha.h"
#include "report/quadro_projeto.h"
#include "report/relatorio.h"
#include "tests/support/apoio.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kAmbientes = 500;

// Rooms of every size, type and luminaire of the sample, each calculated once.
Projeto Predio(const QSqlDatabase &conexao)
{
    const QStringList tipos = {QStringLiteral("Claro"), QStringLiteral("Médio"), QStringLiteral("Escuro")};
    const QList<QStringList> refletancias = {{"80", "70", "20"}, {"70", "50", "20"}, {"30", "10", "20"}};
    QList<Ambiente> ambientes;
    for (int i = 0; i < kAmbientes; ++i) {
        EntradasAmbiente e;
        e.NomeAmbiente = QStringLiteral("SALA %1").arg(i + 1);
        e.Largura = FormataMilhar(3 + i % 17);
        e.Comprimento = FormataMilhar(4 + i % 23 * 1.5);
        e.Altura = QStringLiteral("3,00");
        e.PlanoTrabalho = QStringLiteral("0,80");
        e.AlturaInstalacao = QStringLiteral("3,00");
        e.TipoAmbiente = tipos[i % 3];
        e.Teto = refletancias[i % 3][0];
        e.Parede = refletancias[i % 3][1];
        e.Plano = refletancias[i % 3][2];
        e.Iluminancia = QString::number(150 + i % 6 * 100);
        e.Luminaria.Codigo = QString::number(1 + i % 14);
        e.Rotacao = i % 2;
        Ambiente a;
        a.entradas = e;
        a.figuras = FigurasAmbiente{}; // calculated below
        ambientes << a;
    }
    Projeto p;
    p.DefineAmbientes(ambientes);
    if (const auto r = RecalculaProjeto(p, conexao); !r)
        std::fprintf(stderr, "%s\n", qPrintable(r.Motivo()));
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    // The sample catalogue draws its pictures: a headless GUI application is enough.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    QTemporaryDir pasta;
    if (!banco.Valido() || !pasta.isValid()) {
        std::fprintf(stderr, "catálogo temporário: %s\n", qPrintable(banco.Erro()));
        return 1;
    }
    const QString arquivo = pasta.filePath(QStringLiteral("predio.veltra"));
    const Projeto predio = Predio(banco.Conexao());
    int calculados = 0;
    for (const Ambiente &a : predio.Ambientes())
        calculados += a.figuras && a.figuras->temDistribuicao;
    if (const auto r = SalvaProjeto(predio, arquivo); !r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.Motivo()));
        return 1;
    }

    bool falhou = false;
    const double abre = apoio::MedianaNs(5, [&] {
        auto p = AbreProjeto(arquivo);
        falhou = falhou || !p || !RecalculaProjeto(*p, banco.Conexao()) || p->Modificado();
    }) / 1e6;
    const double salva = apoio::MedianaNs(5, [&] { falhou = falhou || !SalvaProjeto(predio, arquivo); }) / 1e6;
    if (falhou) {
        std::fprintf(stderr, "abrir, recalcular ou salvar falhou\n");
        return 1;
    }

    // The report as the window's command makes it: the document, then the preview until its
    // first page is painted.
    const QString modelo = apoio::PastaFonte() + QStringLiteral("/report/FichaTecnica.fr3");
    int paginas = 0;
    QElapsedTimer t;
    t.start();
    double documento = 0, construida = 0;
    {
        const auto doc = DocumentoProjeto(predio, modelo);
        if (!doc) {
            std::fprintf(stderr, "relatório: %s\n", qPrintable(doc.Motivo()));
            return 1;
        }
        documento = t.nsecsElapsed() / 1e6;
        TFrmVisualizaFicha janela(*doc);
        construida = t.nsecsElapsed() / 1e6;
        QGraphicsView *vista = janela.Previa()->findChild<QGraphicsView *>();
        bench::Pintura pintura(vista ? vista->viewport() : nullptr);
        janela.show();
        pintura.Espera();
        paginas = janela.Previa()->pageCount();
    }
    const double previa = t.nsecsElapsed() / 1e6;

    std::printf("projeto de %d ambientes (%d calculados até o fim), arquivo de %.0f KB; relatório de %d páginas\n",
                kAmbientes, calculados, QFileInfo(arquivo).size() / 1024.0, paginas);
    bench::Metas metas;
    metas.Abaixo("abrir e recalcular 500 ambientes (mediana)", abre, 1000, "ms");
    metas.Abaixo("salvar 500 ambientes (mediana)", salva, 200, "ms");
    bench::Metas::Mostra("relatório: documento montado", documento, "ms");
    bench::Metas::Mostra("relatório: páginas da prévia desenhadas", construida, "ms");
    metas.Abaixo("relatório de 500 ambientes até a prévia pintada", previa, 2000, "ms");
    return metas.Fim();
}
