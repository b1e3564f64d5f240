#include "calc/curva_polar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-6;

// The plane the file holds that stands for C, by its symmetry (see fotometria.h).
double PlanoEquivalente(const Fotometria &f, double c)
{
    c = std::fmod(c, 360.0);
    if (c < 0)
        c += 360.0;
    const double inicio = f.horizontais.front();
    const double fim = f.horizontais.back();
    if (f.horizontais.size() == 1)
        return inicio;
    if (std::abs(inicio) <= kTol && std::abs(fim - 90) <= kTol) {     // quadrants
        c = std::fmod(c, 180.0);
        return c > 90 ? 180 - c : c;
    }
    if (std::abs(inicio) <= kTol && std::abs(fim - 180) <= kTol)      // mirrored on C0-C180
        return c > 180 ? 360 - c : c;
    if (std::abs(inicio - 90) <= kTol && std::abs(fim - 270) <= kTol) { // mirrored on C90-C270
        if (c < 90)
            return 180 - c;
        if (c > 270)
            return 540 - c;
        return c;
    }
    return c;
}

// Candela in the stored plane h at gamma, linear between the vertical angles.
double NoPlano(const Fotometria &f, std::size_t h, double gamma)
{
    const std::vector<double> &v = f.verticais;
    if (gamma < v.front() - kTol || gamma > v.back() + kTol)
        return 0;
    const auto acima = std::lower_bound(v.begin(), v.end(), gamma);
    if (acima == v.end())
        return f.Candela(h, v.size() - 1);
    const std::size_t j = std::size_t(acima - v.begin());
    if (j == 0 || std::abs(*acima - gamma) <= kTol)
        return f.Candela(h, j);
    const double t = (gamma - v[j - 1]) / (v[j] - v[j - 1]);
    return f.Candela(h, j - 1) * (1 - t) + f.Candela(h, j) * t;
}

} // namespace

double IntensidadeEm(const Fotometria &f, double c, double gamma)
{
    const std::size_t nv = f.verticais.size(), nh = f.horizontais.size();
    if (nv == 0 || nh == 0 || f.candelas.size() != nv * nh)
        return 0;
    const double plano = PlanoEquivalente(f, c);
    const std::vector<double> &hs = f.horizontais;
    if (nh == 1)
        return NoPlano(f, 0, gamma);
    const auto acima = std::lower_bound(hs.begin(), hs.end(), plano - kTol);
    if (acima != hs.end() && std::abs(*acima - plano) <= kTol)
        return NoPlano(f, std::size_t(acima - hs.begin()), gamma);
    // Between two stored planes; past the last one a whole turn closes back to the first.
    std::size_t a, b;
    double da, largura;
    if (acima == hs.end() || acima == hs.begin()) {
        a = nh - 1;
        b = 0;
        da = plano >= hs.back() ? plano - hs.back() : plano + 360 - hs.back();
        largura = hs.front() + 360 - hs.back();
    } else {
        b = std::size_t(acima - hs.begin());
        a = b - 1;
        da = plano - hs[a];
        largura = hs[b] - hs[a];
    }
    const double t = largura > 0 ? std::clamp(da / largura, 0.0, 1.0) : 0.0;
    return NoPlano(f, a, gamma) * (1 - t) + NoPlano(f, b, gamma) * t;
}

CurvaPolar CalculaCurvaPolar(const Fotometria &f)
{
    CurvaPolar curva;
    const double fluxo = f.FluxoTotal();
    if (!(fluxo > 0) || f.verticais.empty() || f.horizontais.empty())
        return curva;
    const double porKlm = 1000.0 / fluxo;
    const auto caminho = [&](double positivo, double negativo) {
        std::vector<QPointF> pontos;
        pontos.reserve(362);
        for (int g = 180; g >= 0; --g) {
            const double i = IntensidadeEm(f, negativo, g) * porKlm;
            pontos.emplace_back(-i * std::sin(g * kPi / 180), i * std::cos(g * kPi / 180));
            curva.maximo = std::max(curva.maximo, i);
        }
        for (int g = 1; g <= 180; ++g) {
            const double i = IntensidadeEm(f, positivo, g) * porKlm;
            pontos.emplace_back(i * std::sin(g * kPi / 180), i * std::cos(g * kPi / 180));
            curva.maximo = std::max(curva.maximo, i);
        }
        return pontos;
    };
    curva.c0c180 = caminho(0, 180);
    curva.c90c270 = caminho(90, 270);

    // Rings at a round step: at most five reach past the peak.
    if (curva.maximo > 0) {
        const double bruto = curva.maximo / 5;
        const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (m * potencia >= bruto) {
                curva.passo = m * potencia;
                break;
            }
        curva.aneis = int(std::ceil(curva.maximo / curva.passo - 1e-9));
    }
    return curva;
}
