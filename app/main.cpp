#include "app/inicio.h"
#include "app/linha_comando.h"

#include <QApplication>
#include <cstdio>

namespace {
QStringList Argumentos(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return argumentos;
}

void Escreve(std::FILE *saida, const QString &texto)
{
    std::fputs(texto.toLocal8Bit().constData(), saida);
}
} // namespace

int main(int argc, char **argv)
{
    BloqueiaSinaisDeTermino();
    // Help and version are answered before any window system is touched: they work in a
    // terminal without a display, and open neither a window nor the catalogue.
    const LinhaDeComando antes = LeLinhaDeComando(Argumentos(argc, argv));
    if (antes.acao == LinhaDeComando::Acao::MostraAjuda || antes.acao == LinhaDeComando::Acao::MostraVersao) {
        Escreve(stdout, antes.texto);
        return 0;
    }
    QApplication app(argc, argv);
    // Read again without Qt's own options, which QApplication has taken.
    const LinhaDeComando linha = LeLinhaDeComando(app.arguments());
    if (linha.acao == LinhaDeComando::Acao::Recusa) {
        Escreve(stderr, linha.texto);
        return 2;
    }
    ConfiguraAplicacao(app);
    return ExecutaPrograma(app, {}, linha.banco);
}
