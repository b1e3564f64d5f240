// How every list grows with the catalogue: for 100, 1,000, 10,000 ... luminaires (the largest
// by argument, 100,000 by default), each with 16 factor rows, catalogues made by
// veltra-catalogo's own generator (forced writes off; two ~100 KB pictures on the first 1,000
// luminaires, the rest without: a picture is read only for the current row, so more would
// only make the file bigger). Each list is timed from the call to its grid painted, with the
// memory it holds open and after closing; the lookup also per key typed, both while its rows
// are still being read into memory and once they all are.
//   bench_crescimento [MAIOR]
// Goals at the largest size: picker, lookup and luminaire maintenance open under 150 ms;
// factor maintenance under 300 ms and under 100 MB more; narrowing under 50 ms per key.
#include "bench/metas.h"
#include "bench/pintura.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "tools/catalogo/criabanco.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/funcoes.h"
#include "ui/common/modelo_linhas.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/maintenance/man_ies.h"
#include "ui/maintenance/man_luminaria.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using bench::Pintura;

struct Figuras {
    double abre = 0, mbAberto = 0, mbFechado = 0;
};

// A modal list: `abre` shows it and returns when it closes; `grade` finds its grid once shown.
template <class Janela>
Figuras MedeModal(const std::function<void()> &abre, const std::function<QTableView *(Janela *)> &grade,
                  const std::function<void(Janela *)> &depois = {})
{
    Figuras f;
    const double antes = bench::RssMb();
    QElapsedTimer t;
    bool medido = false;
    std::unique_ptr<Pintura> pintura;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *j = qobject_cast<Janela *>(QApplication::activeModalWidget());
        if (!j)
            return;
        if (!pintura)
            pintura = std::make_unique<Pintura>(grade(j)->viewport());
        if (!pintura->Pintou() || medido)
            return;
        medido = true;
        vigia.stop();
        f.abre = t.nsecsElapsed() / 1e6;
        f.mbAberto = bench::RssMb() - antes;
        if (depois)
            depois(j);
        j->reject();
    });
    t.start();
    vigia.start();
    abre();
    pintura.reset();
    QCoreApplication::processEvents();
    f.mbFechado = bench::RssMb() - antes;
    return f;
}

template <class Form>
Figuras MedeManutencao()
{
    Figuras f;
    const double antes = bench::RssMb();
    QElapsedTimer t;
    t.start();
    {
        Form form;
        Pintura p(form.DBG_DADOS->viewport());
        form.show();
        p.Espera();
        f.abre = t.nsecsElapsed() / 1e6;
        f.mbAberto = bench::RssMb() - antes;
        form.close();
    }
    QCoreApplication::processEvents();
    f.mbFechado = bench::RssMb() - antes;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int maior = argc > 1 ? std::max(100, QByteArray(argv[1]).toInt()) : 100000;
    apoio::DialogosRoteirizados dialogos; // a message would otherwise wait for a click
    QWidget dono;
    dono.resize(1366, 768);
    dono.show();

    std::vector<int> tamanhos;
    for (int n = 100; n <= maior; n *= 10)
        tamanhos.push_back(n);
    if (tamanhos.back() != maior)
        tamanhos.push_back(maior);

    // figure name -> size -> value
    std::map<std::string, std::map<int, double>> tabela;
    std::vector<std::string> ordem;
    auto guarda = [&](const std::string &nome, int n, double v) {
        if (!tabela.count(nome))
            ordem.push_back(nome);
        tabela[nome][n] = v;
    };

    std::vector<double> teclasMaior;
    for (int n : tamanhos) {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QString::fromLatin1(TDmDados::NomeArquivoBanco));
        QElapsedTimer t;
        t.start();
        catalogo::OpcoesGrande opcoes;
        opcoes.luminarias = n;
        opcoes.fatores = 16;
        opcoes.figuras = std::min(n, 1000);
        if (auto erro = catalogo::CriaBancoGrande(arquivo, apoio::PastaFonte() + QStringLiteral("/db"), opcoes)) {
            std::fprintf(stderr, "catálogo de %d: %s\n", n, qPrintable(*erro));
            return 1;
        }
        std::printf("catálogo de %d luminárias (%d linhas de fator, figuras em %d) feito em %.1f s, %.0f MB\n", n, n * 16,
                    opcoes.figuras, t.elapsed() / 1000.0, QFileInfo(arquivo).size() / 1048576.0);
        std::fflush(stdout);
        TDmDados dados;
        DmDados = &dados;
        if (!dados.ConectaArquivoFDB([](const QString &m) { std::fprintf(stderr, "%s\n", qPrintable(m)); }, arquivo))
            return 1;

        const Figuras picker = MedeModal<TFrmPesquisaLuminaria>(
            [&] { TFrmPesquisaLuminaria::Escolhe(&dono); }, [](TFrmPesquisaLuminaria *p) { return p->DBGrid1; });
        guarda("seletor abre (ms)", n, picker.abre);
        guarda("seletor aberto (MB a mais)", n, picker.mbAberto);

        // A code typed digit by digit, then a description word by word; each key timed until
        // the grid is painted.
        auto digita = [](TFrmPesquisaPadrao *p, std::vector<double> &teclas) {
            for (const QString &texto : {QStringLiteral("97531"), QStringLiteral("teste 4321 36w")}) {
                p->EDT_PESQUISA->clear();
                for (const QChar ch : texto) {
                    QElapsedTimer k;
                    k.start();
                    QTest::keyClick(p->EDT_PESQUISA, ch.toLatin1());
                    QCoreApplication::processEvents();
                    p->DBG_->viewport()->repaint();
                    teclas.push_back(k.nsecsElapsed() / 1e6);
                }
            }
        };
        // Keys typed at once, while the rows are still being read into memory (the database
        // answers them).
        std::vector<double> antesIndice;
        const Figuras lookup = MedeModal<TFrmPesquisaPadrao>(
            [&] { TFrmPesquisaPadrao::Escolhe(DmDados->QP_LUMINARIA_, &dono); },
            [](TFrmPesquisaPadrao *p) { return p->DBG_; }, [&](TFrmPesquisaPadrao *p) { digita(p, antesIndice); });
        // Keys typed once every row is in memory.
        std::vector<double> teclas;
        double indiceMs = 0, indiceMb = 0;
        const double rssAntes = bench::RssMb();
        const Figuras lookup2 = MedeModal<TFrmPesquisaPadrao>(
            [&] { TFrmPesquisaPadrao::Escolhe(DmDados->QP_LUMINARIA_, &dono); },
            [](TFrmPesquisaPadrao *p) { return p->DBG_; },
            [&](TFrmPesquisaPadrao *p) {
                QElapsedTimer espera;
                espera.start();
                while (!p->IndiceCompleto() && espera.elapsed() < 120000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                indiceMs = espera.nsecsElapsed() / 1e6;
                indiceMb = bench::RssMb() - rssAntes;
                digita(p, teclas);
            });
        indiceMs += lookup2.abre;
        auto pior = [](std::vector<double> v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
        std::vector<double> ordenadas = teclas;
        std::sort(ordenadas.begin(), ordenadas.end());
        guarda("pesquisa abre (ms)", n, lookup.abre);
        guarda("pesquisa aberta (MB a mais)", n, lookup.mbAberto);
        guarda("pesquisa, pior tecla antes da memória (ms)", n, pior(antesIndice));
        guarda("pesquisa, linhas em memória após abrir (ms)", n, indiceMs);
        guarda("pesquisa, com as linhas em memória (MB a mais)", n, indiceMb);
        guarda("pesquisa, depois de fechar (MB a mais)", n, lookup2.mbFechado);
        guarda("pesquisa, primeira tecla (ms)", n, teclas.front());
        guarda("pesquisa, tecla mediana (ms)", n, ordenadas[ordenadas.size() / 2]);
        guarda("pesquisa, pior tecla (ms)", n, ordenadas.back());
        if (n == tamanhos.back())
            teclasMaior = ordenadas;

        const Figuras lum = MedeManutencao<TManLuminaria>();
        guarda("manutenção de luminárias abre (ms)", n, lum.abre);
        guarda("manutenção de luminárias aberta (MB a mais)", n, lum.mbAberto);
        const Figuras ies = MedeManutencao<TManIes>();
        guarda("manutenção de fatores abre (ms)", n, ies.abre);
        guarda("manutenção de fatores aberta (MB a mais)", n, ies.mbAberto);
        guarda("manutenção de fatores, depois de fechar (MB a mais)", n, ies.mbFechado);
        DmDados = nullptr;
    }

    std::printf("\n%-52s", "luminárias");
    for (int n : tamanhos)
        std::printf(" %10d", n);
    std::printf("\n");
    for (const std::string &nome : ordem) {
        std::printf("%-52s", nome.c_str());
        for (int n : tamanhos)
            std::printf(" %10.1f", tabela[nome][n]);
        std::printf("\n");
    }
    std::printf("\nmetas com %d luminárias:\n", tamanhos.back());
    const int m = tamanhos.back();
    bench::Metas metas;
    metas.Abaixo("seletor abre", tabela["seletor abre (ms)"][m], 150, "ms");
    metas.Abaixo("pesquisa abre", tabela["pesquisa abre (ms)"][m], 150, "ms");
    metas.Abaixo("manutenção de luminárias abre", tabela["manutenção de luminárias abre (ms)"][m], 150, "ms");
    metas.Abaixo("manutenção de fatores abre", tabela["manutenção de fatores abre (ms)"][m], 300, "ms");
    metas.Abaixo("manutenção de fatores aberta, memória a mais", tabela["manutenção de fatores aberta (MB a mais)"][m], 100, "MB");
    bench::Metas::Mostra("pesquisa, pior tecla antes das linhas em memória", tabela["pesquisa, pior tecla antes da memória (ms)"][m], "ms");
    bench::Metas::Mostra("pesquisa, linhas em memória após abrir", tabela["pesquisa, linhas em memória após abrir (ms)"][m], "ms");
    bench::Metas::Mostra("pesquisa, memória com as linhas", tabela["pesquisa, com as linhas em memória (MB a mais)"][m], "MB");
    metas.Abaixo("pesquisa, pior tecla com as linhas em memória", tabela["pesquisa, pior tecla (ms)"][m], 50, "ms");
    if (!dialogos.todos.isEmpty())
        std::printf("mensagens: %s\n", qPrintable(dialogos.todos.join(QStringLiteral(" | "))));
    return metas.Fim();
}
