#pragma once
// A refused step, for layers that only report failures: include this, not the calculation.
#include <QString>

#include <utility>

// The calculation's inputs, by what they are. The main window keeps the one table from these
// to its controls; nothing below the windows knows a control.
enum class Entrada {
    Nenhuma, // the focus stays where it is
    NomeAmbiente,
    Largura,
    Comprimento,
    Altura,
    PlanoTrabalho,
    AlturaInstalacao,
    CondicaoAmbiente,
    TipoAmbiente,
    Teto,
    Parede,
    Plano,
    Atividade,
    Iluminancia,
    Linhas,
    Colunas,
    Rotacao,
};

// The message for Mensagem, whether the luminaire picker opens after the message and the input
// that gets the focus.
struct Falha {
    QString mensagem;
    bool abrePesquisa = false;
    Entrada entrada = Entrada::Nenhuma;

    bool operator==(const Falha &) const = default;

    static Falha Em(Entrada entrada, QString mensagem, bool abrePesquisa = false)
    {
        return Falha{std::move(mensagem), abrePesquisa, entrada};
    }
};
