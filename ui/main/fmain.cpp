#include "ui/main/fmain.h"

Tfmain *fmain = nullptr;

Tfmain::Tfmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmain"));
    setWindowTitle(QStringLiteral("Norvik  Veltra 1.1"));
    setStyleSheet(QStringLiteral("Tfmain { background: white; }"));
}
