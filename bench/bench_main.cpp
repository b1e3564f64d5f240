// The main window's figures: a full calculation from Alt+P to the painted drawing
// (goal: under 20 ms), the paint of a 1000 x 1000 grid (under 100 ms, memory bounded),
// and the luminaire picker over 10,000 luminaires with two 100 KB BMPs each (open in
// under 200 ms, under 100 MB more). `bench_main N` uses N luminaires instead of 10,000.
#include "calc/desenho.h"
#include "data/consultas_principal.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/common/funcoes.h"
#include "ui/common/modelo_linhas.h"
#include "ui/main/campos.h"
#include "ui/main/fmain.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/painel_ambiente.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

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

QByteArray Bmp100k(int semente)
{
    // 182 x 182 x 3 bytes: about 100 KB as a BMP file.
    QImage img(182, 182, QImage::Format_RGB888);
    img.fill(QColor::fromHsv(semente % 360, 160, 220));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return b;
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
    const Tempos t = Mede(200, [&] {
        f.BTN_CALCULA->click();
        f.PnlAmbiente->repaint();
    });
    std::printf("full calculation, Alt+P to painted drawing (%s luminaires): median %.3f ms, max %.3f ms (goal < 20 ms)\n",
                qPrintable(f.lbresult_numlum->text()), t.mediana, t.maximo);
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
    std::printf("1000 x 1000 grid in %dx%d (steps %d x %d px): median %.3f ms, max %.3f ms, %lld places in view, "
                "%+.1f MB (goal < 100 ms)\n",
                area.width(), area.height(), g.passoHorizontal, g.passoVertical, t.mediana, t.maximo,
                p.LuminariasPintadas(), RssMb() - antes);
}

void Picker(int quantidade)
{
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio);
    if (!banco.Valido()) {
        std::printf("catalogue: %s\n", qPrintable(banco.Erro()));
        return;
    }
    QElapsedTimer carga;
    carga.start();
    {
        QSqlDatabase c = banco.Conexao();
        c.transaction();
        QSqlQuery q(c);
        q.prepare(QStringLiteral("INSERT INTO TB_LUMINARIA (ID, DESLUM, QTDLAM, FLXLAM, CODSAP, ATIVA, LARGLAM, COMPLAM, "
                                 "IMGLUM, IMGCUR) VALUES (?, ?, 2, 3000, ?, 'S', 0.62, 1.25, ?, ?)"));
        const QByteArray a = Bmp100k(1), b = Bmp100k(200);
        for (int i = 1; i <= quantidade; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("LUMINÁRIA %1").arg(i));
            q.addBindValue(QStringLiteral("S%1").arg(i));
            q.addBindValue(a);
            q.addBindValue(b);
            if (!q.exec()) {
                std::printf("insert failed at %d\n", i);
                return;
            }
        }
        c.commit();
    }
    std::printf("catalogue of %d luminaires with two %lld-byte BMPs each made in %.1f s\n", quantidade,
                qlonglong(Bmp100k(1).size()), carga.elapsed() / 1000.0);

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
        std::printf("picker open #%d: %.1f ms to shown, %d rows, %d rows' pictures read, %+.1f MB (goals < 200 ms, < 100 MB)\n",
                    rodada + 1, aberto, linhas, figuras, memoria);
    }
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
        std::printf("messages: %s\n", qPrintable(dialogos.todos.join(QStringLiteral(" | "))));
    return 0;
}
