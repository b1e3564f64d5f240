#pragma once
#include <QString>

class QApplication;

// The program's start: splash, data module and connection, main window, event loop.
// The catalogue: `arquivoBanco` (--banco: a file or servidor[/porta]:/caminho) when given, else
// DBLUMINARIA.FDB in `pastaBanco` (tests), else the settings file's, else where the data module
// finds it. `projeto`: a project file the window opens first (a refusal is shown and the window
// starts with a new project). Returns the exit code.
int ExecutaPrograma(QApplication &app, const QString &pastaBanco = {}, const QString &arquivoBanco = {},
                    const QString &projeto = {});

// SIGTERM, SIGINT and SIGHUP end the program as closing its window does. The first call
// belongs at the top of main(), before any thread exists; the second reads them in the loop.
void BloqueiaSinaisDeTermino();
void InstalaTerminoPorSinal(QApplication &app);

// Settings every window relies on: the Brazilian locale whatever the machine's, and Qt's own
// dialogs and menus (file, print, context menus, standard buttons) in Portuguese.
void ConfiguraAplicacao(QApplication &app);
