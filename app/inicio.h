#pragma once
#include <QString>

class QApplication;

// The program's start: splash, data module and connection, main window, event loop.
// `pastaBanco` overrides the executable's folder (tests only). Returns the exit code.
int ExecutaPrograma(QApplication &app, const QString &pastaBanco = {});

// Ends the program cleanly on SIGTERM, SIGINT and SIGHUP (installed before the engine loads, which then passes them on).
void InstalaTerminoPorSinal(QApplication &app);

// Settings every window relies on: the Brazilian locale whatever the machine's.
void ConfiguraAplicacao(QApplication &app);
