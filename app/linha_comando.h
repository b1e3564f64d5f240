#pragma once
// The program's command line: --help, --version and --banco CAMINHO.
#include <QString>
#include <QStringList>

struct LinhaDeComando {
    enum class Acao { Executa, MostraAjuda, MostraVersao, Recusa };
    Acao acao = Acao::Executa;
    QString banco; // --banco: the catalogue file to open instead of the usual one
    QString texto; // what to print: the help, the version or why the line was refused
};

// Reads the arguments (the first is the program). Help and version win over anything else
// on the line, so they can be answered before the window system is touched, when Qt's own
// options (-platform ...) are still among the arguments.
LinhaDeComando LeLinhaDeComando(const QStringList &argumentos);
