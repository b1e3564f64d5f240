#include "calc/luminaria.h"

#include "calc/numeros.h"

QString FluxoTotalLuminaria(qint64 fluxoLampada, qint64 lampadas)
{
    qint64 total = 0;
    if (!__builtin_mul_overflow(fluxoLampada, lampadas, &total))
        return FormataInteiro(total);
    // Beyond 64 bits (absurd catalogue values): still the exact product, never a wrapped one.
    __extension__ using Inteiro128 = __int128;
    Inteiro128 grande = Inteiro128(fluxoLampada) * lampadas;
    const bool negativo = grande < 0;
    QString digitos;
    do {
        const int d = int(grande % 10);
        digitos.prepend(QChar(u'0' + (d < 0 ? -d : d)));
        grande /= 10;
    } while (grande != 0);
    return negativo ? QLatin1Char('-') + digitos : digitos;
}
