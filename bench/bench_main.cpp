// The main window's figures: a full calculation from an Alt+P key press to the painted drawing
// (goal: under 20 ms), the paint of a 1000 x 1000 grid (under 100 ms, memory bounded),
// and the luminaire picker over 10,000 luminaires (open to its grid shown in under 150 ms,
// under 100 MB more). `bench_main N` uses N luminaires instead of 10,000.
#include "bench/metas.h"
#include "calc/desenho.h"
#include "data/consultas_principal.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "tools/catalogo/criabanco.h"
#include "ui/common/funcoes.h"
#include "ui/common/modelo_linhas.h"
#include "ui/main/campos.h"
#include "ui/main/fmain.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/painel_ambiente.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

bench::Metas vMetas;

double RssMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> c = f.readAll().split(' ');
    return c.size() > 1 ? c[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

struct Tempos {
    double mediana = 0, maximo = 0;
};

template <typename F>
Tempos Mede(int vezes, F &&f)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < vezes; ++i) {
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void CalculoCompleto()
{
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    if (!banco.Valido()) {
        std::printf("catalogue: %s\n", qPrintable(banco.Erro()));
        return;
    }
    Tfmain f;
    f.resize(1366, 740);
    f.show();
    LuminariaEscolhida l{QStringLiteral("1"), QStringLiteral("CALHA"), QStringLiteral("2700"), QStringLiteral("2"),
                         QStringLiteral("0,30"), QStringLiteral("1,25"), {}, {}};
    f.AplicaLuminaria(l);
    f.Ednomamb->setText(QStringLiteral("SALA"));
    f.Edlargura->setText(QStringLiteral("8,00"));
    f.Edcomprimento->setText(QStringLiteral("10,00"));
    f.Edaltura->setText(QStringLiteral("3,00"));
    f.Edplantrab->setText(QStringLiteral("0,80"));
    f.Edaltinst->setText(QStringLiteral("3,00"));
    f.EscreveAtividade(QStringLiteral("500"), QStringLiteral("Escritório"));
    QApplication::processEvents();
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f))
        std::printf("a janela não ficou ativa\n");
    f.Ednomamb->setFocus();
    // Alt+P as a key press (through the shortcut map, as a keyboard's would go), timed until
    // the drawing's paint has run.
    struct Pintura : QObject {
        QWidget *alvo;
        bool pintou = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (o == alvo && e->type() == QEvent::Paint)
                QTimer::singleShot(0, this, [this] { pintou = true; });
            return false;
        }
    } pintura;
    pintura.alvo = f.PnlAmbiente;
    f.PnlAmbiente->installEventFilter(&pintura);
    int semPintura = 0;
    const Tempos t = Mede(200, [&] {
        pintura.pintou = false;
        QElapsedTimer limite;
        limite.start();
        QTest::keyClick(f.Ednomamb, Qt::Key_P, Qt::AltModifier);
        while (!pintura.pintou && limite.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        semPintura += !pintura.pintou;
    });
    vMetas.Abaixo("Alt+P até o desenho pintado, mediana (ms)", t.mediana, 20, "ms");
    bench::Metas::Mostra("Alt+P até o desenho pintado, pior (ms)", t.maximo, "ms");
    vMetas.Verdade("toda tecla pintou o desenho", semPintura == 0);
    std::printf("  (%s luminárias no desenho; catálogo de amostra)\n", qPrintable(f.lbresult_numlum->text()));
}

// In the window's drawing area (steps collapse to 0) and in a large one (1 pixel steps:
// every place of the visible rows is painted).
void Grade1000(QSize area, double lado)
{
    TPainelAmbiente p;
    p.resize(area);
    p.show();
    QApplication::processEvents();
    const double antes = RssMb();
    const GeometriaDesenho g = CalculaDesenho(lado, lado, 1000, 1000, false, p.size());
    p.DefineDesenho(g);
    const Tempos t = Mede(10, [&] { p.repaint(); });
    std::printf("grade 1000 x 1000 em %dx%d (passos %d x %d px), %lld lugares à vista, %+.1f MB\n", area.width(),
                area.height(), g.passoHorizontal, g.passoVertical, p.LuminariasPintadas(), RssMb() - antes);
    vMetas.Abaixo("  pintura, mediana", t.mediana, 100, "ms");
}

void Picker(int quantidade)
{
    // Made by the catalogue tool's generator, forced writes off: a throw-away file.
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QString::fromLatin1(TDmDados::NomeArquivoBanco));
    QElapsedTimer carga;
    carga.start();
    catalogo::OpcoesGrande opcoes;
    opcoes.luminarias = quantidade;
    opcoes.figuras = std::min(quantidade, 1000);
    if (auto erro = catalogo::CriaBancoGrande(arquivo, apoio::PastaFonte() + QStringLiteral("/db"), opcoes)) {
        std::printf("catálogo: %s\n", qPrintable(*erro));
        return;
    }
    std::printf("catálogo de %d luminárias (16 linhas de fator cada, duas figuras de ~100 KB nas primeiras %d), feito em %.1f s\n",
                quantidade, opcoes.figuras, carga.elapsed() / 1000.0);
    TDmDados dados;
    DmDados = &dados;
    if (!dados.ConectaArquivoFDB([](const QString &m) { std::printf("%s\n", qPrintable(m)); }, arquivo))
        return;

    Tfmain f;
    f.show();
    QApplication::processEvents();
    for (int rodada = 0; rodada < 3; ++rodada) {
        const double antes = RssMb();
        double aberto = 0, memoria = 0;
        int linhas = 0, figuras = 0;
        QElapsedTimer t;
        QTimer::singleShot(0, [&] {
            if (auto *p = qobject_cast<TFrmPesquisaLuminaria *>(QApplication::activeModalWidget())) {
                aberto = t.nsecsElapsed() / 1e6;
                memoria = RssMb() - antes;
                linhas = p->CDS_PESQ_->rowCount();
                figuras = p->FigurasLidas();
                p->reject();
            }
        });
        t.start();
        {
            TFrmPesquisaLuminaria p(&f);
            p.Executa();
        }
        QApplication::processEvents();
        std::printf("seletor, abertura %d: %d linhas lidas, figuras de %d linha(s) lidas\n", rodada + 1, linhas, figuras);
        vMetas.Abaixo("  abre (ms)", aberto, 150, "ms");
        vMetas.Abaixo("  memória a mais (MB)", memoria, 100, "MB");
    }
    DmDados = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    apoio::DialogosRoteirizados dialogos; // no dialog waits for a click here
    const int quantidade = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    CalculoCompleto();
    Grade1000(QSize(930, 360), 10);
    Grade1000(QSize(1600, 1000), 40);
    Picker(quantidade);
    if (!dialogos.todos.isEmpty())
        std::printf("mensagens: %s\n", qPrintable(dialogos.todos.join(QStringLiteral(" | "))));
    return vMetas.Fim();
}
