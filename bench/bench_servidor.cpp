// The catalogue on a Firebird server over the loopback against the same catalogue embedded:
// opening the luminaire picker on 10,000 luminaires (two 100 KB BMPs each) and a full
// calculation, Alt+P to the painted drawing (goal for each: within 2x of embedded). The server
// is the tests' own (tests/servidor), on 127.0.0.1 with a private port.
// `bench_servidor N` uses N luminaires instead of 10,000.
#include "data/dm_dados.h"
#include "tests/servidor/servidor_teste.h"
#include "tests/support/apoio.h"
#include "ui/common/modelo_linhas.h"
#include "ui/main/campos.h"
#include "ui/main/fmain.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/painel_ambiente.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray Bmp100k(int semente)
{
    QImage img(182, 182, QImage::Format_RGB888);
    img.fill(QColor::fromHsv(semente % 360, 160, 220));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return b;
}

// The sample catalogue (luminaire 1 and its factors) plus `quantidade` luminaires with pictures.
bool Povoa(const QSqlDatabase &c, int quantidade)
{
    QSqlDatabase db = c;
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO TB_LUMINARIA (ID, DESLUM, QTDLAM, FLXLAM, CODSAP, ATIVA, LARGLAM, COMPLAM, "
                             "IMGLUM, IMGCUR) VALUES (?, ?, 2, 3000, ?, 'S', 0.62, 1.25, ?, ?)"));
    const QByteArray a = Bmp100k(1), b = Bmp100k(200);
    for (int i = 1; i <= quantidade; ++i) {
        q.addBindValue(100000 + i);
        q.addBindValue(QStringLiteral("LUMINÁRIA %1").arg(i));
        q.addBindValue(QStringLiteral("S%1").arg(i));
        q.addBindValue(a);
        q.addBindValue(b);
        if (!q.exec()) {
            std::printf("insert failed at %d\n", i);
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// Median of three openings of the picker, from the call to the window shown.
double AbrePicker(Tfmain &f, int &linhas)
{
    std::vector<double> ms;
    for (int rodada = 0; rodada < 3; ++rodada) {
        double aberto = 0;
        QElapsedTimer t;
        QTimer::singleShot(0, [&] {
            if (auto *p = qobject_cast<TFrmPesquisaLuminaria *>(QApplication::activeModalWidget())) {
                aberto = t.nsecsElapsed() / 1e6;
                linhas = p->CDS_PESQ_->rowCount();
                p->reject();
            }
        });
        t.start();
        {
            TFrmPesquisaLuminaria p(&f);
            p.Executa();
        }
        ms.push_back(aberto);
    }
    return Mediana(ms);
}

// Median of 200 calculations, Alt+P to the painted drawing.
double Calcula(Tfmain &f, QString &luminarias)
{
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
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < 200; ++i) {
        t.start();
        f.BTN_CALCULA->click();
        f.PnlAmbiente->repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    luminarias = f.lbresult_numlum->text();
    return Mediana(ms);
}

struct Figuras {
    double picker = 0, calculo = 0;
    int linhas = 0;
    QString luminarias;
};

Figuras Mede()
{
    Figuras r;
    Tfmain f;
    f.resize(1366, 740);
    f.show();
    QApplication::processEvents();
    r.picker = AbrePicker(f, r.linhas);
    r.calculo = Calcula(f, r.luminarias);
    return r;
}

void Linha(const char *oque, double servidor, double embutido)
{
    const double razao = embutido > 0 ? servidor / embutido : 0;
    std::printf("%s: server %.2f ms, embedded %.2f ms, %.2fx (goal <= 2x) %s\n", oque, servidor, embutido, razao,
                razao <= 2.0 ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    apoio::DialogosRoteirizados dialogos; // no dialog waits for a click here
    const int quantidade = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;

    apoio::ServidorFirebird servidor;
    if (!servidor.Indisponivel().isEmpty()) {
        std::printf("no Firebird server here: %s\n", qPrintable(servidor.Indisponivel()));
        return 0;
    }
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("DBLUMINARIA.FDB"));
    Figuras embutido;
    {
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
        if (!banco.Valido()) {
            std::printf("catalogue: %s\n", qPrintable(banco.Erro()));
            return 1;
        }
        QElapsedTimer carga;
        carga.start();
        if (!Povoa(banco.Conexao(), quantidade))
            return 1;
        std::printf("catalogue of the sample plus %d luminaires with two 100 KB BMPs each made in %.1f s\n", quantidade,
                    carga.elapsed() / 1000.0);
        embutido = Mede();
        // The server opens a copy, taken once the embedded engine has let the file go.
        banco.Conexao().close();
        if (!QFile::copy(banco.Caminho(), copia)) {
            std::printf("copy of the catalogue failed\n");
            return 1;
        }
    }
    if (!servidor.Inicia()) {
        std::printf("server: %s\n", qPrintable(servidor.Falha()));
        return 1;
    }
    Figuras remoto;
    {
        TDmDados dados;
        DmDados = &dados;
        if (!dados.ConectaServidor([](const QString &m) { std::printf("%s\n", qPrintable(m)); }, servidor.Destino(copia),
                                   servidor.Administrador()))
            return 1;
        remoto = Mede();
        DmDados = nullptr;
    }
    std::printf("picker rows: server %d, embedded %d; luminaires calculated: server %s, embedded %s\n", remoto.linhas,
                embutido.linhas, qPrintable(remoto.luminarias), qPrintable(embutido.luminarias));
    Linha("picker open, to shown (median of 3)", remoto.picker, embutido.picker);
    Linha("full calculation, Alt+P to painted drawing (median of 200)", remoto.calculo, embutido.calculo);
    if (!dialogos.todos.isEmpty())
        std::printf("messages: %s\n", qPrintable(dialogos.todos.join(QStringLiteral(" | "))));
    return 0;
}
