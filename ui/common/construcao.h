#pragma once
// Small builders every window shares: the system's fonts and flat coloured panels.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QFrame;
class QWidget;

// Verdana and Tahoma where installed; their nearest free faces otherwise.
QFont FonteVerdana(int pixels, bool negrito = false);
QFont FonteTahoma(int pixels, bool negrito = false);

// A panel filled with `cor`, named `nome`, at `geometria` when one is given.
QFrame *PainelColorido(QWidget *pai, const QString &nome, const QColor &cor, const QRect &geometria = {});
