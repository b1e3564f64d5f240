#pragma once
// The program's command line: --help, --version, --banco CAMINHO, a project to open and
// --pdf SAIDA.pdf to write its report without a window.
#include <QString>
#include <QStringList>

struct LinhaDeComando {
    enum class Acao { Executa, MostraAjuda, MostraVersao, Recusa, GeraPdf };
    Acao acao = Acao::Executa;
    QString banco; // --banco: the catalogue file to open instead of the usual one
    QString texto; // what to print: the help, the version or why the line was refused
    QString projeto; // the project file to open (Executa) or to report (GeraPdf); blank: none
    QString pdf;     // GeraPdf: the PDF to write
};

// Reads the arguments (the first is the program). Help and version win over anything else
// on the line, so they can be answered before the window system is touched, when Qt's own
// options (-platform ...) are still among the arguments.
LinhaDeComando LeLinhaDeComando(const QStringList &argumentos);
