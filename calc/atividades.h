#pragma once
// The illuminance guide's table: activities and the lux each one asks for.
#include <QList>
#include <QString>

struct Atividade {
    int lux = 0;
    QString nome;
    bool operator==(const Atividade &) const = default;
};

// In the guide's order; the last, "Outro", carries 0 lux: the user types the value.
const QList<Atividade> &Atividades();

// "Outro" (or its placeholder "0"): the illuminance is typed, not taken from the table.
bool AtividadeComIluminanciaDigitada(const QString &atividade);
