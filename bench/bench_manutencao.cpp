// The luminaire maintenance over a large catalogue: N luminaires (default 10000) with five
// ~100 KB pictures each. Prints the time to open the form (rows read, first row's pictures
// shown) and the memory it holds, then the time to move to another row.
// Goal: open under 500 ms, under 200 MB more.
//   bench_manutencao [N]
#include "tests/support/apoio.h"
#include "ui/common/imagem.h"
#include "ui/maintenance/man_luminaria.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <cstdio>

namespace {

double RssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QByteArray Figura(int semente)
{
    QImage img(184, 184, QImage::Format_RGB888); // about 100 KB as BMP
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x + semente) & 255, (y * 3) & 255, (x ^ y ^ semente) & 255));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;

    apoio::BancoTemporario banco;
    if (!banco.Valido()) {
        std::fprintf(stderr, "banco: %s\n", qPrintable(banco.Erro()));
        return 1;
    }
    QList<QByteArray> figuras;
    for (int i = 0; i < 5; ++i)
        figuras << Figura(i * 40);
    QElapsedTimer t;
    t.start();
    {
        QSqlDatabase db = banco.Conexao();
        db.transaction();
        QSqlQuery q(db);
        const auto prepara = [&] {
            q = QSqlQuery(db);
            q.prepare(QStringLiteral("INSERT INTO TB_LUMINARIA (ID, DESLUM, QTDLAM, FLXLAM, IMGLUM, IMGCUR, IMGAMB, IMG3D, "
                                 "CODSAP, TIPLAM, APLICACAO, ATIVA, LARGLAM, COMPLAM) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'F', ?, 'S', ?, ?)"));
        };
        prepara();
        for (int i = 1; i <= n; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("LUMINARIA DE TESTE %1").arg(i));
            q.addBindValue(qlonglong(2));
            q.addBindValue(qlonglong(3000));
            for (int k = 0; k < 4; ++k)
                q.addBindValue(figuras[k]);
            q.addBindValue(QStringLiteral("S%1").arg(i));
            q.addBindValue(figuras[4]);
            q.addBindValue(0.30);
            q.addBindValue(1.25);
            if (!q.exec()) {
                std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
                return 1;
            }
            if (i % 500 == 0) {
                // A statement belongs to its transaction: prepared again after each commit.
                q = QSqlQuery();
                db.commit();
                db.transaction();
                prepara();
            }
        }
        q = QSqlQuery();
        db.commit();
    }
    std::printf("catalogue: %d luminaires x 5 pictures of %lld bytes, written in %.1f s\n", n,
                qlonglong(figuras[0].size()), t.elapsed() / 1000.0);

    app.processEvents();
    const double antes = RssMb();
    t.restart();
    auto *f = new TManLuminaria;
    f->show();
    app.processEvents();
    const qint64 abertura = t.elapsed();
    const double depois = RssMb();
    const bool figuraVista = !f->IMG_LUMINARIA->Vazia();
    std::printf("open: %lld ms (goal < 500), rows %d, first row's picture shown: %s\n", abertura,
                f->Modelo()->Quantidade(), figuraVista ? "yes" : "NO");
    std::printf("memory: %.1f MB more (goal < 200)\n", depois - antes);

    t.restart();
    const int passos = 50;
    for (int i = 1; i <= passos; ++i)
        f->DBG_DADOS->selectRow((i * 197) % n);
    std::printf("moving to another row (its five pictures read): %.2f ms each\n", double(t.elapsed()) / passos);
    std::printf("memory after moving: %.1f MB more\n", RssMb() - antes);
    delete f;
    return (abertura < 500 && depois - antes < 200 && figuraVista) ? 0 : 2;
}
