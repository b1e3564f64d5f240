#pragma once
// Photometric files written by the tests themselves: one distribution laid out
// in any IES or EULUMDAT form, so a test can say "the same light, another layout".
#include <QByteArray>
#include <QList>
#include <QString>

#include <cmath>
#include <functional>
#include <vector>

namespace gera {

// Intensity at plane C (degrees) and vertical angle gama (degrees).
using Distribuicao = std::function<double(double c, double gama)>;

inline std::vector<double> Passos(double de, double ate, double passo)
{
    std::vector<double> v;
    for (int i = 0; de + i * passo <= ate + 1e-9; ++i)
        v.push_back(de + i * passo);
    return v;
}

inline QByteArray Numero(double v, bool virgula = false)
{
    QByteArray s = QByteArray::number(v, 'f', 4);
    if (virgula)
        s.replace('.', ',');
    return s;
}

// Type C IES. `versao` is the first line ("IESNA:LM-63-2002"), empty for 1986;
// `lumens` per lamp (-1: absolute); values wrapped eight to a line.
inline QByteArray Ies(const QByteArray &versao, double lumens, const std::vector<double> &verticais,
                      const std::vector<double> &horizontais, const Distribuicao &cd,
                      const QByteArray &quebra = "\n")
{
    QList<QByteArray> linhas;
    if (!versao.isEmpty())
        linhas << versao << "[MANUFAC] Teste" << "[LUMINAIRE] Gerada pelo teste";
    else
        linhas << "LUMINARIA GERADA PELO TESTE";
    linhas << "TILT=NONE";
    linhas << "1 " + Numero(lumens) + " 1 " + QByteArray::number(qsizetype(verticais.size())) + " "
                  + QByteArray::number(qsizetype(horizontais.size())) + " 1 2 0.3 1.2 0.1";
    linhas << "1 1 40";
    const auto envolve = [&](const std::vector<double> &valores) {
        for (std::size_t i = 0; i < valores.size(); i += 8) {
            QList<QByteArray> l;
            for (std::size_t j = i; j < i + 8 && j < valores.size(); ++j)
                l << Numero(valores[j]);
            linhas << l.join(' ');
        }
    };
    envolve(verticais);
    envolve(horizontais);
    for (double c : horizontais) {
        std::vector<double> plano;
        for (double g : verticais)
            plano.push_back(cd(c, g));
        envolve(plano);
    }
    return linhas.join(quebra) + quebra;
}

// EULUMDAT with `mc` planes C at 360/mc steps and the planes its symmetry
// indicator keeps; intensities in cd/klm for one lamp of `fluxo` lumens.
inline QByteArray Eulumdat(int isym, int mc, const std::vector<double> &gamas, const Distribuicao &cdklm,
                           double fluxo = 1000, const QByteArray &quebra = "\r\n")
{
    QList<QByteArray> l;
    l << "Teste" << "1" << QByteArray::number(isym) << QByteArray::number(mc) << Numero(360.0 / mc, true)
      << QByteArray::number(qsizetype(gamas.size())) << "5" << "R1" << "Gerada pelo teste" << "G-1" << "g.ldt"
      << "hoje";
    l << "1200" << "300" << "60" << "1150" << "250" << "0" << "0" << "0" << "0";
    l << "70" << "80" << "1" << "0" << "1";
    l << "1" << "LED" << Numero(fluxo, true) << "4000" << "80" << "30";
    for (int i = 0; i < 10; ++i)
        l << "0,5";
    std::vector<double> angulosC;
    for (int i = 0; i < mc; ++i)
        angulosC.push_back(i * 360.0 / mc);
    for (double c : angulosC)
        l << Numero(c, true);
    for (double g : gamas)
        l << Numero(g, true);
    std::vector<int> indices;
    if (isym == 0)
        for (int i = 0; i < mc; ++i)
            indices.push_back(i);
    else if (isym == 1)
        indices = {0};
    else if (isym == 2)
        for (int i = 0; i <= mc / 2; ++i)
            indices.push_back(i);
    else if (isym == 3)
        for (int i = 0; i <= mc / 2; ++i)
            indices.push_back((3 * mc / 4 + i) % mc);
    else
        for (int i = 0; i <= mc / 4; ++i)
            indices.push_back(i);
    for (int i : indices)
        for (double g : gamas)
            l << Numero(cdklm(angulosC[std::size_t(i)], g), true);
    return l.join(quebra) + quebra;
}

// Angle folded onto the part of the turn a symmetry keeps, so that mirrored
// planes get bit-identical values.
inline double Quadrante(double c)
{
    c = std::fmod(c, 180.0);
    return c > 90 ? 180 - c : c;
}
inline double MeiaVoltaC0C180(double c) { return c > 180 ? 360 - c : c; }
inline double MeiaVoltaC90C270(double c)
{
    c = std::fmod(c + 90.0, 360.0);   // 90-270 becomes 180-360 and back
    return (c > 180 ? 360 - c : c) - 90;
}

} // namespace gera
