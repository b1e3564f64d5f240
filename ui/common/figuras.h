#pragma once
// Small pictures drawn in code (button marks), so they scale and need no files.
#include <QIcon>

QIcon FiguraConfirma(); // green check mark
QIcon FiguraCancela();  // red cross
