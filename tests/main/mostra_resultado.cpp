// mostra_resultado ESTADO [FICHA.pdf]: the main window after the worked office's calculation, in
// one of the result panel's states, to look at it (not a test). ESTADO: normal, abaixo (a
// re-layout below the illuminance asked for), sobrepostas (luminaires overlapping along the
// width), todos (every warning), desatualizado (the width changed after the calculation).
// With FICHA.pdf the report of that state is exported there (both pages).
#include "data/dm_dados.h"
#include "report/frm_visualiza_ficha.h"
#include "tests/support/apoio.h"
#include "ui/common/imagem.h"
#include "ui/main/campos.h"
#include "ui/main/fmain.h"
#include "ui/main/frm_pesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString estado = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("normal");
    const QString ficha = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    if (!banco.Valido()) {
        qWarning("%s", qPrintable(banco.Erro()));
        return 1;
    }
    struct Lum {
        int id;
        const char *nome;
        double largura, comprimento;
    };
    const Lum lum = estado == QLatin1String("sobrepostas") ? Lum{911, "CALHA LONGA 2X36W", 0.62, 2.00}
                    : estado == QLatin1String("todos")     ? Lum{912, "PAINEL GRANDE 2X36W", 2.60, 2.00}
                                                           : Lum{910, "CALHA EMBUTIR 2X32W", 0.62, 1.20};
    banco.InsereLuminaria(lum.id, QString::fromUtf8(lum.nome), 2, 3000, lum.largura, lum.comprimento);
    banco.InsereFator(lum.id * 10, lum.id, 80, 70, 20, QList<int>(10, 45));
    const QByteArray foto = banco.Valor(QStringLiteral("SELECT IMGLUM FROM TB_LUMINARIA WHERE ID = 1")).toByteArray();
    const QByteArray curva = banco.Valor(QStringLiteral("SELECT IMGCUR FROM TB_LUMINARIA WHERE ID = 1")).toByteArray();

    const QString modelo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FichaTecnica.fr3"));
    QFile::remove(modelo);
    QFile::copy(QDir(apoio::PastaFonte()).filePath(QStringLiteral("report/FichaTecnica.fr3")), modelo);

    Tfmain f;
    f.setGeometry(f.screen()->availableGeometry());
    f.show();
    QTimer::singleShot(300, [&] {
        f.AplicaLuminaria({QString::number(lum.id), QString::fromUtf8(lum.nome), QStringLiteral("3000"),
                           QStringLiteral("2"), FormataMilhar(lum.largura), FormataMilhar(lum.comprimento),
                           LeImagemArmazenada(foto), LeImagemArmazenada(curva)});
        f.Ednomamb->setText(QStringLiteral("ESCRITÓRIO"));
        f.Edlargura->setText(QStringLiteral("8,00"));
        f.Edcomprimento->setText(QStringLiteral("10,00"));
        f.Edaltura->setText(QStringLiteral("3,00"));
        f.Edplantrab->setText(QStringLiteral("0,80"));
        f.Edaltinst->setText(QStringLiteral("3,00"));
        f.EscreveAtividade(QStringLiteral("500"), QStringLiteral("Escritório"));
        f.CalculaDados(QStringLiteral("G"));
        if (estado == QLatin1String("abaixo") || estado == QLatin1String("todos")) {
            f.EDT_LINHA->setText(QStringLiteral("4"));
            f.CalculaDados(QStringLiteral("P"));
        }
        if (estado == QLatin1String("desatualizado"))
            f.Edlargura->setText(QStringLiteral("9,00"));
        if (!ficha.isEmpty()) {
            QTimer::singleShot(500, [&] {
                if (auto *p = qobject_cast<TFrmVisualizaFicha *>(QApplication::activeModalWidget())) {
                    p->ExportaPdf(ficha);
                    p->reject();
                }
            });
            f.GeraRelatorio();
        }
    });
    // Firebird's engine keeps SIGTERM for itself: leave on our own after a while.
    QTimer::singleShot(ficha.isEmpty() ? 14000 : 3000, &app, &QApplication::quit);
    const int r = app.exec();
    QFile::remove(modelo);
    return r;
}
