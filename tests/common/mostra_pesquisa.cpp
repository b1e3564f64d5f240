// mostra_pesquisa [TEXTO]: the generic lookup over the luminaire list of a temporary copy of
// the sample catalogue, with TEXTO typed in its search field, to look at the window.
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/funcoes.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    if (!banco.Valido()) {
        qWarning("%s", qPrintable(banco.Erro()));
        return 1;
    }
    const QString texto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(500, [texto] {
        if (FrmPesquisaPadrao)
            FrmPesquisaPadrao->EDT_PESQUISA->setText(texto);
    });
    // Firebird's engine keeps SIGTERM for itself: leave on our own after a while.
    QTimer::singleShot(8000, [] {
        if (FrmPesquisaPadrao)
            FrmPesquisaPadrao->reject();
    });
    AbrePesquisa(DmDados->QP_LUMINARIA_);
    return 0;
}
