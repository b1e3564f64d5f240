#pragma once
// What every step that can fail answers, in every layer: a value, or the reason in the user's
// words (Portuguese, ready for Mensagem). One shape, so callers read failures one way:
//
//     Resultado<int> r = ProximoCodigo(...);
//     if (!r) { Mensagem(r.Motivo()); return; }
//     use(*r);
//
// Resultado<> (no value) is the answer of a step that only succeeds or fails.
#include <QString>

#include <optional>
#include <utility>
#include <variant>

// The reason a step failed, to build a failed Resultado: `return Erro{"..."};`.
struct Erro {
    QString texto;
};

template <class T = void>
class [[nodiscard]] Resultado {
public:
    Resultado(T valor) : vEstado(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Erro erro) : vEstado(std::in_place_index<1>, std::move(erro)) {}

    bool Ok() const { return vEstado.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only on success.
    const T &Valor() const & { return std::get<0>(vEstado); }
    T &Valor() & { return std::get<0>(vEstado); }
    T &&Valor() && { return std::get<0>(std::move(vEstado)); }
    const T &operator*() const & { return Valor(); }
    T &operator*() & { return Valor(); }
    const T *operator->() const { return &Valor(); }
    T *operator->() { return &Valor(); }
    // The value, or `alternativa` on failure.
    T ValorOu(T alternativa) const { return Ok() ? Valor() : std::move(alternativa); }

    // Empty on success.
    QString Motivo() const { return Ok() ? QString() : std::get<1>(vEstado).texto; }

private:
    std::variant<T, Erro> vEstado;
};

template <>
class [[nodiscard]] Resultado<void> {
public:
    Resultado() = default;
    Resultado(Erro erro) : vErro(std::move(erro)) {}

    bool Ok() const { return !vErro; }
    explicit operator bool() const { return Ok(); }
    QString Motivo() const { return vErro ? vErro->texto : QString(); }

private:
    std::optional<Erro> vErro;
};
