#include "calc/numeros.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

const QLocale &LocaleBrasil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Turns the field's text into a C-form number ("-1250.50") after checking its
// shape; the conversion itself is locale-free (std::from_chars), so the
// process's C locale cannot change what a text means.
std::optional<std::string> FormaC(const QString &texto, bool aceitaDecimais)
{
    static const QChar virgula = LocaleBrasil().decimalPoint().at(0);
    static const QChar ponto = LocaleBrasil().groupSeparator().at(0);

    const QString s = texto.trimmed();
    std::string saida;
    saida.reserve(s.size() + 1);
    qsizetype i = 0;
    if (i < s.size() && s[i] == QLatin1Char('-')) {
        saida.push_back('-');
        ++i;
    }

    // Integer part: digits, or groups of three after a first group of one to three.
    int digitos = 0;
    int noGrupo = 0;
    bool agrupado = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            saida.push_back(char(c.unicode()));
            ++digitos;
            ++noGrupo;
        } else if (c == ponto) {
            if (noGrupo == 0 || (agrupado ? noGrupo != 3 : noGrupo > 3))
                return std::nullopt;
            agrupado = true;
            noGrupo = 0;
        } else {
            break;
        }
    }
    if (agrupado && noGrupo != 3)
        return std::nullopt;

    if (i < s.size() && s[i] == virgula) {
        if (!aceitaDecimais)
            return std::nullopt;
        saida.push_back('.');
        for (++i; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            saida.push_back(char(c.unicode()));
            ++digitos;
        }
    }
    if (i != s.size() || digitos == 0)
        return std::nullopt;
    return saida;
}

// 15 significant digits in scientific form: "d.dddddddddddddde±xx".
struct Decimal15 {
    bool negativo = false;
    char digitos[15] = {};
    int expoente = 0;
};

Decimal15 Decompoe(double valor)
{
    Decimal15 d;
    d.negativo = std::signbit(valor);
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    *r.ptr = '\0';
    d.digitos[0] = buf[0];
    for (int k = 1; k < 15; ++k)
        d.digitos[k] = buf[k + 1];
    d.expoente = std::atoi(buf + 17);
    return d;
}

} // namespace

std::optional<double> LeDecimal(const QString &texto)
{
    const auto c = FormaC(texto, true);
    if (!c)
        return std::nullopt;
    const char *ini = c->data();
    if (*ini == '-')
        ++ini; // from_chars takes no sign for the magnitude we check next
    double v = 0;
    const auto r = std::from_chars(ini, c->data() + c->size(), v);
    if (r.ec != std::errc() || !std::isfinite(v) || v > kMaiorValorCampo)
        return std::nullopt;
    if (c->front() == '-' && v != 0)
        v = -v;
    return v;
}

std::optional<qint64> LeInteiro(const QString &texto)
{
    const auto c = FormaC(texto, false);
    if (!c)
        return std::nullopt;
    const bool negativo = c->front() == '-';
    const char *ini = c->data() + (negativo ? 1 : 0);
    qint64 v = 0;
    const auto r = std::from_chars(ini, c->data() + c->size(), v);
    if (r.ec != std::errc() || v > qint64(kMaiorValorCampo))
        return std::nullopt;
    return negativo ? -v : v;
}

double ValorDecimal(double valor)
{
    if (!std::isfinite(valor) || valor == 0)
        return valor == 0 ? 0.0 : valor;
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 14);
    double v = 0;
    std::from_chars(buf, r.ptr, v);
    return v;
}

double ArredondaPar(double valor)
{
    const double v = ValorDecimal(valor);
    if (!std::isfinite(v))
        return v;
    const double base = std::floor(v);
    const double resto = v - base;
    double r = base;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(base, 2.0) != 0))
        r = base + 1;
    return r == 0 ? 0.0 : r;
}

double ArredondaDuasCasas(double valor)
{
    if (!std::isfinite(valor) || valor == 0)
        return valor == 0 ? 0.0 : valor;
    const Decimal15 d = Decompoe(valor);
    // Digit k stands for 10^(expoente - k); the second decimal is digit expoente + 2.
    const int manter = d.expoente + 3;
    if (manter >= 15)
        return ValorDecimal(valor); // nothing beyond the second decimal
    if (manter < 0)
        return 0.0;
    long long n = 0;
    for (int k = 0; k < manter; ++k)
        n = n * 10 + (d.digitos[k] - '0');
    if (d.digitos[manter] >= '5')
        ++n;
    if (n == 0)
        return 0.0;
    const double r = double(n) / 100.0;
    return d.negativo ? -r : r;
}

QString FormataDecimal(double valor)
{
    if (valor == 0)
        valor = 0; // no "-0"
    QLocale l = LocaleBrasil();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valor, 'g', 15);
}

QString FormataDuasCasas(double valor)
{
    return FormataDecimal(ArredondaDuasCasas(valor));
}

QString FormataMilhar(double valor)
{
    double v = ArredondaDuasCasas(valor);
    if (v == 0)
        v = 0;
    return LocaleBrasil().toString(v, 'f', 2);
}

QString FormataInteiro(qint64 valor)
{
    return QString::number(valor);
}

QString FormataInteiroMilhar(qint64 valor)
{
    return LocaleBrasil().toString(valor);
}

std::optional<int> LeCodigo(const QString &texto)
{
    const auto v = LeInteiro(texto.trimmed());
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}
