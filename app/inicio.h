#pragma once
#include <QString>

class QApplication;

// The program's start: splash, data module and connection, main window, event loop.
// `pastaBanco` overrides the executable's folder (tests only). Returns the exit code.
int ExecutaPrograma(QApplication &app, const QString &pastaBanco = {});

// SIGTERM, SIGINT and SIGHUP end the program as closing its window does. The first call
// belongs at the top of main(), before any thread exists; the second reads them in the loop.
void BloqueiaSinaisDeTermino();
void InstalaTerminoPorSinal(QApplication &app);

// Settings every window relies on: the Brazilian locale whatever the machine's.
void ConfiguraAplicacao(QApplication &app);
