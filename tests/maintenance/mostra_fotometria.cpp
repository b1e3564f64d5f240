// mostra_fotometria importa|curva [ARQUIVO]: over a temporary copy of the sample catalogue, the
// import window of the utilization-factor maintenance, or the luminaire maintenance with the
// file's polar curve drawn as the first luminaire's curve picture, to look at them (not a test).
// mostra_fotometria png ARQUIVO SAIDA.png: the curve picture alone, at its own size.
// mostra_fotometria plausibilidade: a typed factor row that breaks the table, its save refused.
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/common/funcoes.h"
#include "ui/maintenance/desenho_curva_polar.h"
#include "ui/maintenance/man_ies.h"
#include "ui/maintenance/man_luminaria.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc > 3 && QByteArray(argv[1]) == "png") {
        const LeituraFotometria l = LeArquivoFotometria(QString::fromLocal8Bit(argv[2]));
        if (!l.Valida()) {
            qWarning("%s", qPrintable(l.erro));
            return 1;
        }
        return DesenhaCurvaPolar(CalculaCurvaPolar(l.fotometria), l.fotometria.TextoFabricante()).save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    if (!banco.Valido()) {
        qWarning("%s", qPrintable(banco.Erro()));
        return 1;
    }
    const QString arquivo = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                     : apoio::PastaFonte() + QStringLiteral("/tests/calc/fotometria/calha_2002.ies");
    const bool curva = argc > 1 && QByteArray(argv[1]) == "curva";
    // Questions are answered yes, but the plausibility one; messages are printed.
    DefineRespondedorDialogo([](bool pergunta, const QString &texto) {
        qInfo("%s: %s", pergunta ? "pergunta" : "mensagem", qPrintable(texto));
        return !texto.startsWith(QStringLiteral("Fatores fora do esperado"));
    });
    TFrmManutencao *f = nullptr;
    if (curva) {
        auto *l = new TManLuminaria;
        l->vEscolheFotometria = [arquivo] { return arquivo; };
        f = l;
        f->show();
        f->BTN_EDITAR->click();
        l->BTN_IMPORTAR_FOTOMETRIA->click();
    } else if (argc > 1 && QByteArray(argv[1]) == "plausibilidade") {
        auto *i = new TManIes;
        f = i;
        f->show();
        f->BTN_EDITAR->click();
        for (int c : {0, 2, 9})
            i->EDT_C[c]->setText(QString::number(c == 9 ? 0 : 99));
        f->BTN_GRAVAR->click();
    } else {
        auto *i = new TManIes;
        i->vEscolheFotometria = [arquivo] { return arquivo; };
        f = i;
        f->show();
        QTimer::singleShot(300, i, [i] { i->BTN_IMPORTAR_FOTOMETRIA->click(); });
    }
    // Firebird's engine keeps SIGTERM for itself: leave on our own after a while.
    QTimer::singleShot(15000, &app, [] { QCoreApplication::exit(0); });
    const int r = app.exec();
    delete f;
    return r;
}
