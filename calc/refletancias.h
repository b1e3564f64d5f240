#pragma once
// Environment types and the reflectances each one fixes. "Outro" fixes none: the
// luminaire's stored table offers its combinations instead.
#include <QString>
#include <QStringList>

inline const QString kTipoAmbienteTabela = QStringLiteral("Outro");

// The types in the order the list shows them, "Outro" last.
QStringList TiposAmbiente();

// Ceiling, wall and work-plane percent as the fields show them ("80").
struct Refletancias {
    QString Teto, Parede, Plano;
    bool operator==(const Refletancias &) const = default;
};

// The fixed values of a type; empty texts for "Outro" and for a type not in the list.
Refletancias RefletanciasDoTipo(const QString &tipo);

// The cleanliness choices, in the list's order; FatorDepreciacaoDe gives each one's factor.
QStringList CondicoesAmbiente();
