#pragma once
// A luminaire's photometry read from its maker's file: IES LM-63 (1986, 1991,
// 1995, 2002, 2019) or EULUMDAT. Pure: QtCore only, no window, no database.
//
//   const LeituraFotometria l = LeArquivoFotometria(caminho);
//   if (!l.Valida()) { show l.erro; stop; }   // Portuguese, names the line
//   use l.fotometria (CalculaTabelaFatores in utilizacao.h, the data shown)
//
// The format is told by the content, never by the file's extension. Every
// count in a file is bounded and checked against the values really present
// before anything is allocated from it; every number is read locale-free.
// Whatever the layout in the file, the distribution is held one way: type C,
// vertical angles from the nadir (0) to the zenith (180), horizontal planes
// increasing within 0-360 whose first and last angles tell the symmetry
// (a single plane: turned about the vertical axis; 0-90: quadrants;
// 0-180: mirrored on the C0-C180 plane; 90-270: on the C90-C270 plane;
// otherwise the whole turn, closed from the last plane back to the first).

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

enum class FormatoFotometria { Ies1986, Ies1991, Ies1995, Ies2002, Ies2019, Eulumdat };

// "IES LM-63-1995", "EULUMDAT", ...
QString NomeFormato(FormatoFotometria formato);

// The most a file may declare: 0,1° vertical and horizontal steps.
inline constexpr int kMaxAngulosVerticais = 1801;
inline constexpr int kMaxAngulosHorizontais = 3601;
// Larger files are refused unread (a full 1801 x 3601 table in text is about 40 MB).
inline constexpr qint64 kMaxBytesFotometria = 64 * 1024 * 1024;

struct Fotometria {
    FormatoFotometria formato = FormatoFotometria::Ies2002;

    // The maker's texts (IES keywords [MANUFAC], [LUMINAIRE], [LUMCAT], [LAMP];
    // EULUMDAT company, luminaire name and number, lamp type). `descricao`
    // holds the free label lines of a 1986 file.
    QString fabricante;
    QString luminaria;
    QString catalogo;
    QString lampada;
    QString descricao;
    // "FABRICANTE - LUMINÁRIA - CATÁLOGO" from the texts present (the description
    // lines when the file has no keywords).
    QString TextoFabricante() const;

    qint64 lampadas = 0;
    // Lumens per lamp. Absolute photometry (IES lumens -1) has no lamp rating:
    // the luminaire's own flux, computed from the candelas, shared by its lamps.
    double fluxoLampada = 0;
    bool absoluta = false;
    double FluxoTotal() const { return double(lampadas) * fluxoLampada; }

    // Metres (IES feet converted; EULUMDAT millimetres). IES: the luminous
    // opening; EULUMDAT: the luminaire (a round one has its diameter twice).
    double largura = 0;
    double comprimento = 0;
    double altura = 0;

    std::vector<double> verticais;     // degrees, strictly increasing, 0..180
    std::vector<double> horizontais;   // degrees, strictly increasing, 0..360
    // Candela for the lamps' flux above, plane after plane:
    // candelas[h * verticais.size() + v].
    std::vector<double> candelas;
    double Candela(std::size_t h, std::size_t v) const { return candelas[h * verticais.size() + v]; }
};

struct LeituraFotometria {
    Fotometria fotometria;
    QString erro;                      // empty when the file was read
    bool Valida() const { return erro.isEmpty(); }
};

// The photometry in `conteudo` (a whole file).
LeituraFotometria LeFotometria(const QByteArray &conteudo);
// The file at `caminho`; a missing, unreadable or oversized file gets its message.
LeituraFotometria LeArquivoFotometria(const QString &caminho);

// Lumens in each 10-degree zone (0-10 ... 170-180), integrated from the
// distribution averaged over the horizontal planes.
struct FluxoZonal {
    std::array<double, 18> zonas{};
    double lampadas = 0;               // the lamps' flux the factors are relative to
    double Descendente() const;        // 0-90
    double Ascendente() const;         // 90-180
    double Total() const { return Descendente() + Ascendente(); }
};
FluxoZonal CalculaFluxoZonal(const Fotometria &f);
