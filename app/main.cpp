#include "app/inicio.h"

#include <QApplication>

int main(int argc, char **argv)
{
    BloqueiaSinaisDeTermino();
    QApplication app(argc, argv);
    ConfiguraAplicacao(app);
    return ExecutaPrograma(app);
}
