#pragma once
// Numbers as the windows show and read them: Brazilian Portuguese locale
// (decimal comma, thousands point) whatever the machine's locale.
//
// One helper each, used everywhere (windows, report, data layer):
//   LeDecimal / LeInteiro        strict parsing of a field's text
//   LeCodigo                     a key (INTEGER column) typed as text
//   FormataDecimal               plain: "0,45", "2", "-0,25"
//   FormataDuasCasas             rounded to two decimals, plain: "1,88", "1,5"
//   FormataMilhar                pattern "#,##0.00": "1.250,50", "0,62"
//   FormataInteiro               whole number, plain: "1250"
//   FormataInteiroMilhar         whole number with grouping ("##,0"): "1.250"
//   ArredondaPar                 to a whole number, halves to even (counts, pixels)
//   ArredondaDuasCasas           to two decimals, halves away from zero
//
// Both roundings work on the decimal value as shown, i.e. on the double
// reduced to 15 significant digits: 1.875 is stored as 1.87499999... but is
// shown as 1,875 and so rounds to 1,88; 0.1 * 3 * 100 / 4 rounds as 7,5.

#include <QString>
#include <QtGlobal>
#include <optional>

// The largest magnitude a field may hold: 15 digits, as NUMERIC(15,x) columns
// and as many as a double keeps exactly. Larger texts are refused by the parsers.
inline constexpr double kMaiorValorCampo = 999999999999999.0;

// Strict: optional leading minus, digits, thousands points only in groups of
// three ("1.250,50"), one decimal comma; blanks around are ignored.
// Refused: "", "abc", "2.5", "1,2,3", "1e308", "NaN", "inf", anything above 15 digits.
std::optional<double> LeDecimal(const QString &texto);

// As LeDecimal without a decimal part: "500", "1.000", "-3". "500,0" is refused.
std::optional<qint64> LeInteiro(const QString &texto);

// A key or a whole percent typed as text, as an INTEGER column holds it: LeInteiro within
// the 32-bit range, blanks around ignored; nothing when the text is no such number.
std::optional<int> LeCodigo(const QString &texto);

// The value reduced to 15 significant digits (what the user would see).
double ValorDecimal(double valor);

// Whole number nearest to the decimal value, halves to the even neighbour (26,5 -> 26, 27,5 -> 28).
double ArredondaPar(double valor);

// Two decimals, halves away from zero on the decimal value (1,875 -> 1,88; -1,875 -> -1,88).
double ArredondaDuasCasas(double valor);

QString FormataDecimal(double valor);
QString FormataDuasCasas(double valor);
QString FormataMilhar(double valor);
QString FormataInteiro(qint64 valor);
QString FormataInteiroMilhar(qint64 valor);
