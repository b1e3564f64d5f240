#include "calc/fotometria.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeEmMetros = 0.3048;
// Angles in files are written with a few decimals; closer than this they are equal.
constexpr double kTolAngulo = 1e-6;
// Texts are for showing: a file of endless label or [MORE] lines keeps only this much.
constexpr qsizetype kMaxTexto = 4096;

QString NaLinha(int linha, const QString &texto)
{
    return QStringLiteral("Linha %1: %2").arg(linha).arg(texto);
}

// A keyword or label line as the user should read it: UTF-8 when it is valid
// UTF-8, else the Latin-1 bytes makers have always written.
QString Texto(const QByteArray &bytes)
{
    const QByteArray b = bytes.trimmed();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString s = utf8.decode(b);
    return utf8.hasError() ? QString::fromLatin1(b) : s;
}

// A found token quoted in a message, short and printable.
QString Citado(std::string_view ficha)
{
    QString s;
    for (char c : ficha.substr(0, 24)) {
        const auto u = static_cast<unsigned char>(c);
        s += (u >= 0x20 && u < 0x7f) ? QChar(u) : QChar(u'?');
    }
    if (ficha.size() > 24)
        s += QStringLiteral("…");
    return QStringLiteral("\"%1\"").arg(s);
}

QString Graus(double a)
{
    return QString::number(a, 'g', 10) + QStringLiteral("°");
}

// A number written C-style ("-1", "0.5", "1.5E+03", EULUMDAT also "0,5"),
// read without the process's locale. Refuses "nan", "inf" and overflow.
std::optional<double> LeNumero(std::string_view ficha, bool virgulaDecimal)
{
    char copia[64];
    if (ficha.empty() || ficha.size() >= sizeof copia)
        return std::nullopt;
    std::size_t n = 0;
    bool digito = false;
    for (std::size_t i = 0; i < ficha.size(); ++i) {
        char c = ficha[i];
        if (c == '+' && i == 0)
            continue;
        if (c == ',' && virgulaDecimal)
            c = '.';
        if (c >= '0' && c <= '9')
            digito = true;
        else if (c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            return std::nullopt;
        copia[n++] = c;
    }
    if (!digito)
        return std::nullopt;
    double v = 0;
    const auto [fim, ec] = std::from_chars(copia, copia + n, v);
    if (ec != std::errc() || fim != copia + n || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool Inteiro(double v) { return std::floor(v) == v; }

// A count read as a number: a whole number within [minimo, maximo], or the message for `linha`.
std::optional<qint64> ChecaContagem(double v, int linha, const QString &nome, qint64 minimo, qint64 maximo,
                                    QString &erro)
{
    if (!Inteiro(v) || v < double(minimo) || v > double(maximo)) {
        erro = NaLinha(linha, QStringLiteral("%1 deve ser um inteiro de %2 a %3, encontrado %4")
                                  .arg(nome).arg(minimo).arg(maximo).arg(v, 0, 'g', 12));
        return std::nullopt;
    }
    return qint64(v);
}

// The next line from `pos` (LF, CRLF or a lone CR ends it); false at the end.
bool ProximaLinha(const QByteArray &dados, qsizetype &pos, QByteArray &linha)
{
    const qsizetype n = dados.size();
    if (pos >= n)
        return false;
    qsizetype i = pos;
    while (i < n && dados[i] != '\n' && dados[i] != '\r')
        ++i;
    linha = dados.mid(pos, i - pos);
    if (i < n)
        i += (dados[i] == '\r' && i + 1 < n && dados[i + 1] == '\n') ? 2 : 1;
    pos = i;
    return true;
}

// Whitespace-separated numbers from a point of the file on, whatever lines
// they are spread over (IES also separates with commas; EULUMDAT writes
// decimal commas), each with the number of its line. Reading stops at the
// first failure, whose message names the line and what was expected.
class Leitor {
public:
    Leitor(const QByteArray &dados, qsizetype inicio, int linha, bool virgulaDecimal)
        : vDados(dados.constData()), vFim(dados.size()), vPos(inicio), vLinha(linha),
          vLinhaFicha(linha - 1), vVirgulaDecimal(virgulaDecimal)
    {
    }

    QString erro;
    bool Ok() const { return erro.isEmpty(); }
    int Linha() const { return vLinhaFicha; }      // line of the last token read

    // The next number; `esperado` says what it should be ("esperado o número de
    // lâmpadas"): a text, or a function giving it, called only on a failure
    // (a table of 65 000 values builds no message).
    template <typename Esperado>
    std::optional<double> Numero(Esperado &&esperado)
    {
        if (!Ok())
            return std::nullopt;
        std::string_view ficha;
        if (!Proxima(ficha)) {
            erro = NaLinha(vLinhaFicha, Descreve(esperado) + QStringLiteral(", mas o arquivo termina aqui"));
            return std::nullopt;
        }
        const auto v = LeNumero(ficha, vVirgulaDecimal);
        if (!v)
            erro = NaLinha(vLinhaFicha, Descreve(esperado) + QStringLiteral(", encontrado ") + Citado(ficha));
        return v;
    }

    // A whole number within [minimo, maximo]; `nome` names it in the range message.
    std::optional<qint64> Contagem(const QString &esperado, const QString &nome, qint64 minimo, qint64 maximo)
    {
        const auto v = Numero(esperado);
        return v ? ChecaContagem(*v, vLinhaFicha, nome, minimo, maximo, erro) : std::nullopt;
    }

    // How many tokens remain, counting no further than `limite`; the cursor stays.
    qint64 Restantes(qint64 limite) const
    {
        Leitor copia = *this;
        qint64 n = 0;
        std::string_view ficha;
        while (n < limite && copia.Proxima(ficha))
            ++n;
        return n;
    }
    // The line of the file's last value (for "the file ends here" messages).
    int UltimaLinha() const
    {
        Leitor copia = *this;
        std::string_view ficha;
        while (copia.Proxima(ficha)) {
        }
        return copia.vLinhaFicha;
    }

    void Falha(int linha, const QString &texto) { erro = NaLinha(linha, texto); }

private:
    template <typename Esperado>
    static QString Descreve(const Esperado &esperado)
    {
        if constexpr (std::is_invocable_v<const Esperado &>)
            return esperado();
        else
            return esperado;
    }

    bool Separador(char c) const
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'
               || (c == ',' && !vVirgulaDecimal);
    }
    bool Proxima(std::string_view &ficha)
    {
        while (vPos < vFim && Separador(vDados[vPos])) {
            if (vDados[vPos] == '\n' || (vDados[vPos] == '\r' && (vPos + 1 >= vFim || vDados[vPos + 1] != '\n')))
                ++vLinha;
            ++vPos;
        }
        if (vPos >= vFim)
            return false;
        const qsizetype inicio = vPos;
        while (vPos < vFim && !Separador(vDados[vPos]))
            ++vPos;
        ficha = std::string_view(vDados + inicio, std::size_t(vPos - inicio));
        vLinhaFicha = vLinha;
        return true;
    }

    const char *vDados;
    qsizetype vFim;
    qsizetype vPos;
    int vLinha;
    int vLinhaFicha;
    bool vVirgulaDecimal;
};

// Reads `n` angles, strictly increasing within [minimo, maximo].
bool LeAngulos(Leitor &l, qint64 n, double minimo, double maximo, const QString &qual, const QString &quais,
               std::vector<double> &saida)
{
    saida.reserve(std::size_t(n));
    for (qint64 i = 0; i < n; ++i) {
        const auto a = l.Numero([&] { return QStringLiteral("esperado o %1º ângulo %2 (de %3)").arg(i + 1).arg(qual).arg(n); });
        if (!a)
            return false;
        if (*a < minimo - kTolAngulo || *a > maximo + kTolAngulo) {
            l.Falha(l.Linha(), QStringLiteral("ângulo %1 %2 fora de %3 a %4")
                                   .arg(qual, Graus(*a), Graus(minimo), Graus(maximo)));
            return false;
        }
        if (!saida.empty() && *a <= saida.back()) {
            l.Falha(l.Linha(), QStringLiteral("ângulos %1 fora de ordem: %2 depois de %3 (devem crescer)")
                                   .arg(quais, Graus(*a), Graus(saida.back())));
            return false;
        }
        saida.push_back(*a);
    }
    return true;
}

// Candela values plane after plane, never negative; `fator` turns them into cd.
bool LeCandelas(Leitor &l, const std::vector<double> &planos, const std::vector<double> &verticais,
                double fator, const QString &unidade, std::vector<double> &saida)
{
    saida.reserve(planos.size() * verticais.size());
    for (double plano : planos) {
        for (double vertical : verticais) {
            const auto c = l.Numero([&] {
                return QStringLiteral("esperada a intensidade (%1) do plano %2, ângulo %3")
                    .arg(unidade, Graus(plano), Graus(vertical));
            });
            if (!c)
                return false;
            if (*c < 0) {
                l.Falha(l.Linha(), QStringLiteral("intensidade negativa (%1) no plano %2, ângulo %3")
                                       .arg(*c, 0, 'g', 12).arg(Graus(plano), Graus(vertical)));
                return false;
            }
            if (!std::isfinite(*c * fator)) {
                l.Falha(l.Linha(), QStringLiteral("intensidade grande demais (%1 vezes %2) no plano %3, ângulo %4")
                                       .arg(*c, 0, 'g', 12).arg(fator, 0, 'g', 12).arg(Graus(plano), Graus(vertical)));
                return false;
            }
            saida.push_back(*c * fator);
        }
    }
    return true;
}

// The luminaire's flux: none at all, or beyond what a number holds.
std::optional<QString> ChecaFluxo(double fluxo)
{
    if (!std::isfinite(fluxo))
        return QStringLiteral("As intensidades do arquivo são grandes demais para somar o fluxo da luminária");
    if (!(fluxo > 0))
        return QStringLiteral("Todas as intensidades do arquivo são zero: não há luz para calcular o fator de utilização");
    return std::nullopt;
}

// Fewer values remain than the counts declared: the file ends at its last value.
QString Truncado(const Leitor &l, int linhaContagens, qint64 pedidos, qint64 ha, const QString &quais)
{
    return NaLinha(l.UltimaLinha(),
                   QStringLiteral("o arquivo termina antes dos dados: as contagens da linha %1 pedem %2 valores "
                                  "(%3) e só há %4")
                       .arg(linhaContagens).arg(pedidos).arg(quais).arg(ha));
}

QString AngulosEIntensidades() { return QStringLiteral("ângulos e intensidades"); }

// ---- IES LM-63 -------------------------------------------------------------------------------

LeituraFotometria LeIes(const QByteArray &dados, FormatoFotometria formato)
{
    LeituraFotometria r;
    Fotometria &f = r.fotometria;
    f.formato = formato;

    qsizetype pos = 0;
    int numero = 0;
    QByteArray linha;
    if (formato != FormatoFotometria::Ies1986) {
        ProximaLinha(dados, pos, linha);     // IESNA91, IESNA:LM-63-1995 ...
        ++numero;
    }

    // Keywords (or 1986 labels) up to the TILT line.
    QString *ultimo = nullptr;
    QStringList descricao;
    qsizetype tamanhoDescricao = 0;
    QByteArray tilt;
    for (;;) {
        if (!ProximaLinha(dados, pos, linha)) {
            r.erro = NaLinha(numero + 1, QStringLiteral("esperada a linha TILT=NONE ou TILT=INCLUDE, mas o arquivo "
                                                        "termina na linha %1").arg(numero));
            return r;
        }
        ++numero;
        const QByteArray t = linha.trimmed();
        if (t.size() >= 4 && qstrnicmp(t.constData(), "TILT", 4) == 0 && t.mid(4).trimmed().startsWith('=')) {
            tilt = t.mid(t.indexOf('=') + 1).trimmed();
            break;
        }
        const qsizetype fecha = t.indexOf(']');
        if (formato != FormatoFotometria::Ies1986 && t.startsWith('[') && fecha > 0) {
            const QByteArray chave = t.mid(1, fecha - 1).trimmed().toUpper();
            const QString valor = Texto(t.mid(fecha + 1));
            if (chave == "MORE") {
                if (ultimo && !valor.isEmpty() && ultimo->size() < kMaxTexto)
                    *ultimo += (ultimo->isEmpty() ? QString() : QStringLiteral(" ")) + valor.left(kMaxTexto);
                continue;
            }
            ultimo = chave == "MANUFAC"     ? &f.fabricante
                     : chave == "LUMINAIRE" ? &f.luminaria
                     : chave == "LUMCAT"    ? &f.catalogo
                     : chave == "LAMP"      ? &f.lampada
                                            : nullptr;   // other keywords, known or not, are kept out
            if (ultimo)
                *ultimo = valor.left(kMaxTexto);
            continue;
        }
        ultimo = nullptr;
        if (!t.isEmpty() && tamanhoDescricao < kMaxTexto) {
            descricao << Texto(t.left(kMaxTexto));
            tamanhoDescricao += descricao.last().size() + 1;
        }
    }
    f.descricao = descricao.join(QLatin1Char(' '));
    const int linhaTilt = numero;

    Leitor l(dados, pos, numero + 1, false);
    const QByteArray modo = tilt.toUpper();
    if (modo == "INCLUDE") {
        // Lamp output against the luminaire's tilt: checked and passed over; the
        // factors are for the luminaire as photometered.
        l.Contagem(QStringLiteral("esperada a geometria lâmpada-luminária do TILT"),
                   QStringLiteral("a geometria lâmpada-luminária"), 1, 3);
        const auto n = l.Contagem(QStringLiteral("esperado o número de ângulos de inclinação"),
                                  QStringLiteral("o número de ângulos de inclinação"), 1, kMaxAngulosVerticais);
        if (!l.Ok()) {
            r.erro = l.erro;
            return r;
        }
        const int linhaN = l.Linha();
        const qint64 ha = l.Restantes(2 * *n);
        if (ha < 2 * *n) {
            r.erro = Truncado(l, linhaN, 2 * *n, ha, QStringLiteral("ângulos e fatores de inclinação"));
            return r;
        }
        for (qint64 i = 0; i < *n && l.Ok(); ++i)
            l.Numero([&] { return QStringLiteral("esperado o %1º ângulo de inclinação (de %2)").arg(i + 1).arg(*n); });
        for (qint64 i = 0; i < *n && l.Ok(); ++i) {
            const auto m = l.Numero([&] { return QStringLiteral("esperado o %1º fator de inclinação (de %2)").arg(i + 1).arg(*n); });
            if (m && *m < 0)
                l.Falha(l.Linha(), QStringLiteral("fator de inclinação negativo (%1)").arg(*m, 0, 'g', 12));
        }
        if (!l.Ok()) {
            r.erro = l.erro;
            return r;
        }
    } else if (modo != "NONE") {
        r.erro = NaLinha(linhaTilt, tilt.isEmpty()
            ? QStringLiteral("esperado TILT=NONE ou TILT=INCLUDE")
            : QStringLiteral("a inclinação está em outro arquivo (TILT=%1), que não é lido; "
                             "esperado TILT=NONE ou TILT=INCLUDE com os dados neste arquivo").arg(Texto(tilt)));
        return r;
    }

    const auto lampadas = l.Contagem(QStringLiteral("esperado o número de lâmpadas"),
                                     QStringLiteral("o número de lâmpadas"), 1, 100000);
    const auto lumens = l.Numero(QStringLiteral("esperado o fluxo por lâmpada em lúmens (-1 na fotometria absoluta)"));
    if (lumens && *lumens != -1 && *lumens <= 0)
        l.Falha(l.Linha(), QStringLiteral("o fluxo por lâmpada deve ser positivo, ou -1 na fotometria absoluta; encontrado %1")
                               .arg(*lumens, 0, 'g', 12));
    const auto multiplicador = l.Numero(QStringLiteral("esperado o multiplicador das candelas"));
    if (multiplicador && *multiplicador <= 0)
        l.Falha(l.Linha(), QStringLiteral("o multiplicador das candelas deve ser positivo, encontrado %1")
                               .arg(*multiplicador, 0, 'g', 12));
    const auto nv = l.Contagem(QStringLiteral("esperado o número de ângulos verticais"),
                               QStringLiteral("o número de ângulos verticais"), 2, kMaxAngulosVerticais);
    const int linhaContagens = l.Linha();
    const auto nh = l.Contagem(QStringLiteral("esperado o número de ângulos horizontais"),
                               QStringLiteral("o número de ângulos horizontais"), 1, kMaxAngulosHorizontais);
    const auto tipo = l.Contagem(QStringLiteral("esperado o tipo fotométrico (1 = C, 2 = B, 3 = A)"),
                                 QStringLiteral("o tipo fotométrico"), 1, 3);
    if (tipo && *tipo != 1)
        l.Falha(l.Linha(), QStringLiteral("fotometria tipo %1 (projetores) não serve ao fator de utilização, "
                                          "que pede a fotometria tipo C").arg(*tipo == 2 ? "B" : "A"));
    const auto unidade = l.Contagem(QStringLiteral("esperada a unidade das dimensões (1 = pés, 2 = metros)"),
                                    QStringLiteral("a unidade das dimensões"), 1, 2);
    const auto largura = l.Numero(QStringLiteral("esperada a largura da abertura luminosa"));
    const auto comprimento = l.Numero(QStringLiteral("esperado o comprimento da abertura luminosa"));
    const auto altura = l.Numero(QStringLiteral("esperada a altura da abertura luminosa"));
    l.Numero(QStringLiteral("esperado o fator de reator (balastro)"));
    l.Numero(QStringLiteral("esperado o fator reator-lâmpada ou o tipo de geração do arquivo"));
    l.Numero(QStringLiteral("esperada a potência de entrada em watts"));
    if (!l.Ok()) {
        r.erro = l.erro;
        return r;
    }

    // Counts bounded above; now make sure the file really holds that many values.
    const qint64 pedidos = *nv + *nh + *nv * *nh;
    const qint64 ha = l.Restantes(pedidos);
    if (ha < pedidos) {
        r.erro = Truncado(l, linhaContagens, pedidos, ha, AngulosEIntensidades());
        return r;
    }
    if (!LeAngulos(l, *nv, 0, 180, QStringLiteral("vertical"), QStringLiteral("verticais"), f.verticais)
        || !LeAngulos(l, *nh, 0, 360, QStringLiteral("horizontal"), QStringLiteral("horizontais"), f.horizontais)) {
        r.erro = l.erro;
        return r;
    }
    const double primeiroH = f.horizontais.front();
    const double ultimoH = f.horizontais.back();
    const auto igual = [](double a, double b) { return std::abs(a - b) <= kTolAngulo; };
    const bool disposicaoValida = *nh == 1
                                  || (igual(primeiroH, 0) && (igual(ultimoH, 90) || igual(ultimoH, 180) || ultimoH > 180))
                                  || (igual(primeiroH, 90) && igual(ultimoH, 270));
    if (!disposicaoValida) {
        r.erro = NaLinha(l.Linha(), QStringLiteral("ângulos horizontais de %1 a %2: esperado de 0 a 0, 90, 180 ou 360, "
                                                   "ou de 90 a 270").arg(Graus(primeiroH), Graus(ultimoH)));
        return r;
    }
    if (!LeCandelas(l, f.horizontais, f.verticais, *multiplicador, QStringLiteral("cd"), f.candelas)) {
        r.erro = l.erro;
        return r;
    }

    const double emMetros = *unidade == 1 ? kPeEmMetros : 1.0;
    f.largura = std::abs(*largura) * emMetros;
    f.comprimento = std::abs(*comprimento) * emMetros;
    f.altura = std::abs(*altura) * emMetros;
    f.lampadas = *lampadas;
    f.absoluta = *lumens == -1;
    const double fluxoLuminaria = CalculaFluxoZonal(f).Total();
    if (const auto falha = ChecaFluxo(fluxoLuminaria)) {
        r.erro = *falha;
        return r;
    }
    f.fluxoLampada = f.absoluta ? fluxoLuminaria / double(f.lampadas) : *lumens;
    return r;
}

// ---- EULUMDAT ----------------------------------------------------------------------------------

class LinhasEulumdat {
public:
    explicit LinhasEulumdat(const QByteArray &dados) : vDados(dados) {}

    QString erro;
    int numero = 0;
    qsizetype pos = 0;

    // The next line's text; `esperado` names it if the file ends.
    std::optional<QByteArray> Linha(const QString &esperado)
    {
        if (!erro.isEmpty())
            return std::nullopt;
        QByteArray linha;
        if (!ProximaLinha(vDados, pos, linha)) {
            erro = NaLinha(numero + 1, esperado + QStringLiteral(", mas o arquivo termina na linha %1").arg(numero));
            return std::nullopt;
        }
        ++numero;
        return linha.trimmed();
    }
    QString Texto(const QString &esperado)
    {
        const auto linha = Linha(esperado);
        return linha ? ::Texto(linha->left(kMaxTexto)) : QString();
    }
    std::optional<double> Numero(const QString &esperado)
    {
        const auto linha = Linha(esperado);
        if (!linha)
            return std::nullopt;
        const auto v = LeNumero(std::string_view(linha->constData(), std::size_t(linha->size())), true);
        if (!v)
            erro = NaLinha(numero, esperado + QStringLiteral(", encontrado ")
                                       + Citado(std::string_view(linha->constData(), std::size_t(linha->size()))));
        return v;
    }
    std::optional<qint64> Contagem(const QString &esperado, const QString &nome, qint64 minimo, qint64 maximo)
    {
        const auto v = Numero(esperado);
        return v ? ChecaContagem(*v, numero, nome, minimo, maximo, erro) : std::nullopt;
    }

private:
    const QByteArray &vDados;
};

LeituraFotometria LeEulumdat(const QByteArray &dados)
{
    LeituraFotometria r;
    Fotometria &f = r.fotometria;
    f.formato = FormatoFotometria::Eulumdat;
    LinhasEulumdat e(dados);

    f.fabricante = e.Texto(QStringLiteral("esperada a identificação do fabricante"));
    e.Contagem(QStringLiteral("esperado o tipo da luminária (Ityp)"), QStringLiteral("o tipo da luminária (Ityp)"), 0, 3);
    const auto simetria = e.Contagem(QStringLiteral("esperado o indicador de simetria (Isym)"),
                                     QStringLiteral("o indicador de simetria (Isym)"), 0, 4);
    const auto mc = e.Contagem(QStringLiteral("esperado o número de planos C (Mc)"),
                               QStringLiteral("o número de planos C (Mc)"), 1, kMaxAngulosHorizontais);
    const int linhaMc = e.numero;
    e.Numero(QStringLiteral("esperada a distância entre planos C (Dc)"));
    const auto ng = e.Contagem(QStringLiteral("esperado o número de intensidades por plano C (Ng)"),
                               QStringLiteral("o número de intensidades por plano C (Ng)"), 2, kMaxAngulosVerticais);
    e.Numero(QStringLiteral("esperada a distância entre ângulos gama (Dg)"));
    e.Linha(QStringLiteral("esperado o número do relatório de medição"));
    f.luminaria = e.Texto(QStringLiteral("esperado o nome da luminária"));
    f.catalogo = e.Texto(QStringLiteral("esperado o número da luminária"));
    e.Linha(QStringLiteral("esperado o nome do arquivo"));
    e.Linha(QStringLiteral("esperada a data ou o usuário"));
    const auto comprimento = e.Numero(QStringLiteral("esperado o comprimento ou diâmetro da luminária (mm)"));
    const auto largura = e.Numero(QStringLiteral("esperada a largura da luminária (mm; 0 se redonda)"));
    const auto altura = e.Numero(QStringLiteral("esperada a altura da luminária (mm)"));
    e.Numero(QStringLiteral("esperado o comprimento ou diâmetro da área luminosa (mm)"));
    e.Numero(QStringLiteral("esperada a largura da área luminosa (mm)"));
    for (const char *plano : {"C0", "C90", "C180", "C270"})
        e.Numero(QStringLiteral("esperada a altura da área luminosa no plano %1 (mm)").arg(QLatin1String(plano)));
    e.Numero(QStringLiteral("esperada a fração do fluxo para baixo (DFF, %)"));
    e.Numero(QStringLiteral("esperado o rendimento da luminária (LORL, %)"));
    const auto conversao = e.Numero(QStringLiteral("esperado o fator de conversão das intensidades"));
    if (conversao && *conversao <= 0)
        e.erro = NaLinha(e.numero, QStringLiteral("o fator de conversão das intensidades deve ser positivo, encontrado %1")
                                       .arg(*conversao, 0, 'g', 12));
    e.Numero(QStringLiteral("esperada a inclinação da luminária na medição"));
    const auto conjuntos = e.Contagem(QStringLiteral("esperado o número de conjuntos de lâmpadas"),
                                      QStringLiteral("o número de conjuntos de lâmpadas"), 1, 20);
    if (!e.erro.isEmpty()) {
        r.erro = e.erro;
        return r;
    }
    double fluxoConjunto = 0;
    for (qint64 i = 1; i <= *conjuntos; ++i) {
        const auto n = e.Numero(QStringLiteral("esperado o número de lâmpadas do conjunto %1").arg(i));
        if (n && (!Inteiro(*n) || *n == 0 || std::abs(*n) > 100000))
            e.erro = NaLinha(e.numero, QStringLiteral("o número de lâmpadas do conjunto %1 deve ser um inteiro "
                                                      "diferente de zero, encontrado %2").arg(i).arg(*n, 0, 'g', 12));
        const QString tipo = e.Texto(QStringLiteral("esperado o tipo das lâmpadas do conjunto %1").arg(i));
        const auto fluxo = e.Numero(QStringLiteral("esperado o fluxo total das lâmpadas do conjunto %1 (lm)").arg(i));
        if (fluxo && *fluxo <= 0)
            e.erro = NaLinha(e.numero, QStringLiteral("o fluxo das lâmpadas do conjunto %1 deve ser positivo, "
                                                      "encontrado %2").arg(i).arg(*fluxo, 0, 'g', 12));
        e.Linha(QStringLiteral("esperada a temperatura de cor do conjunto %1").arg(i));
        e.Linha(QStringLiteral("esperado o índice de reprodução de cor do conjunto %1").arg(i));
        e.Linha(QStringLiteral("esperada a potência do conjunto %1 (W)").arg(i));
        if (!e.erro.isEmpty()) {
            r.erro = e.erro;
            return r;
        }
        // The intensities are per 1000 lm of the first set's lamps.
        if (i == 1) {
            f.lampadas = qint64(std::abs(*n));
            f.absoluta = *n < 0;
            fluxoConjunto = *fluxo;
            f.fluxoLampada = *fluxo / double(f.lampadas);
            f.lampada = tipo;
        }
    }
    for (int k = 0; k < 10; ++k)
        e.Linha(QStringLiteral("esperada a razão direta %1 de 10").arg(k + 1));
    if (!e.erro.isEmpty()) {
        r.erro = e.erro;
        return r;
    }

    // Planes present by symmetry: all, one, C0-C180, C270-C0-C90, C0-C90.
    const qint64 m = *mc;
    const int s = int(*simetria);
    if ((s == 2 && m % 2 != 0) || ((s == 3 || s == 4) && m % 4 != 0)) {
        r.erro = NaLinha(linhaMc, QStringLiteral("%1 planos C (Mc) não se dividem pela simetria %2 (Isym): "
                                                 "esperado múltiplo de %3").arg(m).arg(s).arg(s == 2 ? 2 : 4));
        return r;
    }
    const qint64 planos = s == 0 ? m : s == 1 ? 1 : s == 4 ? m / 4 + 1 : m / 2 + 1;

    Leitor l(dados, e.pos, e.numero + 1, true);
    const qint64 pedidos = m + *ng + planos * *ng;
    const qint64 ha = l.Restantes(pedidos);
    if (ha < pedidos) {
        r.erro = Truncado(l, linhaMc, pedidos, ha, AngulosEIntensidades());
        return r;
    }
    std::vector<double> angulosC;
    if (!LeAngulos(l, m, 0, 360, QStringLiteral("C"), QStringLiteral("C"), angulosC)
        || !LeAngulos(l, *ng, 0, 180, QStringLiteral("gama"), QStringLiteral("gama"), f.verticais)) {
        r.erro = l.erro;
        return r;
    }
    std::vector<qint64> indices;
    if (s == 1)
        indices = {0};
    else if (s == 3)
        for (qint64 k = 0; k < planos; ++k)
            indices.push_back((3 * m / 4 + k) % m);
    else
        for (qint64 k = 0; k < planos; ++k)
            indices.push_back(k);
    // The symmetry planes must sit where the symmetry says.
    const auto confere = [&](qint64 indice, double esperado) {
        if (std::abs(angulosC[std::size_t(indice)] - esperado) <= kTolAngulo)
            return true;
        r.erro = NaLinha(linhaMc, QStringLiteral("a simetria %1 (Isym) pede o plano C%2 na posição %3 dos ângulos C, "
                                                 "que tem %4").arg(s).arg(esperado).arg(indice + 1)
                                      .arg(Graus(angulosC[std::size_t(indice)])));
        return false;
    };
    if ((s != 1 && !confere(0, 0)) || (s == 2 && !confere(m / 2, 180))
        || (s == 3 && (!confere(m / 4, 90) || !confere(3 * m / 4, 270))) || (s == 4 && !confere(m / 4, 90)))
        return r;

    std::vector<double> planosLidos;
    for (qint64 i : indices)
        planosLidos.push_back(s == 1 ? 0.0 : angulosC[std::size_t(i)]);
    std::vector<double> intensidades;
    if (!LeCandelas(l, planosLidos, f.verticais, *conversao * fluxoConjunto / 1000.0, QStringLiteral("cd/klm"),
                    intensidades)) {
        r.erro = l.erro;
        return r;
    }
    const std::size_t nv = f.verticais.size();
    if (s == 3) {
        // C270..C0..C90 mirrored on the C90-C270 plane is C90..C180..C270, in increasing order.
        for (std::size_t k = planosLidos.size(); k-- > 0;) {
            f.horizontais.push_back(std::fmod(540.0 - planosLidos[k], 360.0));
            f.candelas.insert(f.candelas.end(), intensidades.begin() + std::ptrdiff_t(k * nv),
                              intensidades.begin() + std::ptrdiff_t((k + 1) * nv));
        }
    } else {
        f.horizontais = std::move(planosLidos);
        f.candelas = std::move(intensidades);
    }

    f.comprimento = std::abs(*comprimento) / 1000.0;
    f.largura = (*largura == 0 ? std::abs(*comprimento) : std::abs(*largura)) / 1000.0;
    f.altura = std::abs(*altura) / 1000.0;
    if (const auto falha = ChecaFluxo(CalculaFluxoZonal(f).Total()))
        r.erro = *falha;
    return r;
}

// EULUMDAT has no signature: its second and third lines are the type (0-3)
// and symmetry (0-4) indicators.
bool PareceEulumdat(const QByteArray &dados)
{
    qsizetype pos = 0;
    QByteArray linha;
    std::optional<double> valores[3];
    for (auto &v : valores) {
        if (!ProximaLinha(dados, pos, linha))
            return false;
        const QByteArray t = linha.trimmed();
        v = LeNumero(std::string_view(t.constData(), std::size_t(t.size())), true);
    }
    const auto &tipo = valores[1];
    const auto &simetria = valores[2];
    return tipo && simetria && Inteiro(*tipo) && *tipo >= 0 && *tipo <= 3 && Inteiro(*simetria) && *simetria >= 0
           && *simetria <= 4;
}

// An IES file either starts with its version line or (1986) has a TILT= line
// after its labels. Looked for without splitting the file into lines.
bool TemLinhaTilt(const QByteArray &dados)
{
    const char *d = dados.constData();
    const qsizetype n = dados.size();
    bool inicio = true;                // at the start of a line, past its blanks
    for (qsizetype i = 0; i < n; ++i) {
        const char c = d[i];
        if (c == '\n' || c == '\r') {
            inicio = true;
            continue;
        }
        if (inicio && (c == ' ' || c == '\t'))
            continue;
        if (inicio && i + 4 <= n && qstrnicmp(d + i, "TILT", 4) == 0) {
            qsizetype j = i + 4;
            while (j < n && (d[j] == ' ' || d[j] == '\t'))
                ++j;
            if (j < n && d[j] == '=')
                return true;
        }
        inicio = false;
    }
    return false;
}

} // namespace

QString NomeFormato(FormatoFotometria formato)
{
    switch (formato) {
    case FormatoFotometria::Ies1986: return QStringLiteral("IES LM-63-1986");
    case FormatoFotometria::Ies1991: return QStringLiteral("IES LM-63-1991");
    case FormatoFotometria::Ies1995: return QStringLiteral("IES LM-63-1995");
    case FormatoFotometria::Ies2002: return QStringLiteral("IES LM-63-2002");
    case FormatoFotometria::Ies2019: return QStringLiteral("IES LM-63-2019");
    case FormatoFotometria::Eulumdat: return QStringLiteral("EULUMDAT");
    }
    return QString();
}

QString Fotometria::TextoFabricante() const
{
    QStringList partes;
    for (const QString &t : {fabricante, luminaria, catalogo})
        if (!t.isEmpty())
            partes << t;
    return partes.isEmpty() ? descricao : partes.join(QStringLiteral(" - "));
}

LeituraFotometria LeFotometria(const QByteArray &conteudo)
{
    LeituraFotometria r;
    if (conteudo.size() > kMaxBytesFotometria) {
        r.erro = QStringLiteral("Arquivo grande demais para uma fotometria (%1 MB; o limite é %2 MB)")
                     .arg(conteudo.size() / (1024 * 1024)).arg(kMaxBytesFotometria / (1024 * 1024));
        return r;
    }
    if (conteudo.trimmed().isEmpty()) {
        r.erro = QStringLiteral("Arquivo vazio: esperada uma fotometria IES (LM-63) ou EULUMDAT");
        return r;
    }
    if (conteudo.contains('\0')) {
        r.erro = QStringLiteral("O arquivo não é texto (tem bytes binários): esperada uma fotometria IES (LM-63) ou EULUMDAT");
        return r;
    }
    qsizetype pos = 0;
    QByteArray primeira;
    ProximaLinha(conteudo, pos, primeira);
    const QByteArray versao = primeira.trimmed().toUpper();
    if (versao.startsWith("IESNA") || versao.startsWith("IES:")) {
        const FormatoFotometria formato = versao == "IESNA91" || versao.contains("1991") ? FormatoFotometria::Ies1991
                                          : versao.contains("LM-63-1995") ? FormatoFotometria::Ies1995
                                          : versao.contains("LM-63-2019") ? FormatoFotometria::Ies2019
                                                                          : FormatoFotometria::Ies2002;
        return LeIes(conteudo, formato);
    }
    if (TemLinhaTilt(conteudo))
        return LeIes(conteudo, FormatoFotometria::Ies1986);
    if (PareceEulumdat(conteudo))
        return LeEulumdat(conteudo);
    r.erro = NaLinha(1, QStringLiteral("esperado o início de uma fotometria IES (linha IESNA, ou rótulos e a linha TILT=) "
                                       "ou EULUMDAT (fabricante, tipo 0 a 3, simetria 0 a 4)"));
    return r;
}

LeituraFotometria LeArquivoFotometria(const QString &caminho)
{
    LeituraFotometria r;
    QFile arquivo(caminho);
    const QFileInfo info(caminho);
    if (!info.exists() || !info.isFile()) {
        r.erro = QStringLiteral("Arquivo não encontrado: %1").arg(caminho);
        return r;
    }
    if (info.size() > kMaxBytesFotometria) {
        r.erro = QStringLiteral("Arquivo grande demais para uma fotometria (%1 MB; o limite é %2 MB)")
                     .arg(info.size() / (1024 * 1024)).arg(kMaxBytesFotometria / (1024 * 1024));
        return r;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        r.erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString());
        return r;
    }
    return LeFotometria(arquivo.read(kMaxBytesFotometria + 1));
}

// ---- Zonal lumens -----------------------------------------------------------------------------

double FluxoZonal::Descendente() const
{
    double s = 0;
    for (std::size_t i = 0; i < 9; ++i)
        s += zonas[i];
    return s;
}

double FluxoZonal::Ascendente() const
{
    double s = 0;
    for (std::size_t i = 9; i < 18; ++i)
        s += zonas[i];
    return s;
}

FluxoZonal CalculaFluxoZonal(const Fotometria &f)
{
    FluxoZonal z;
    z.lampadas = f.FluxoTotal();
    const std::size_t nv = f.verticais.size();
    const std::size_t nh = f.horizontais.size();
    if (nv < 2 || nh < 1 || f.candelas.size() != nv * nh)
        return z;

    // Weights of the planes in the mean over the turn: the trapezoid rule over
    // the arc the planes cover, which their symmetry makes stand for the whole
    // turn; a full turn closes from the last plane back to the first.
    std::vector<double> pesos(nh, 0.0);
    if (nh == 1) {
        pesos[0] = 1;
    } else {
        double arco = 0;
        for (std::size_t h = 0; h + 1 < nh; ++h) {
            const double d = f.horizontais[h + 1] - f.horizontais[h];
            pesos[h] += d / 2;
            pesos[h + 1] += d / 2;
            arco += d;
        }
        const double inicio = f.horizontais.front();
        const double fim = f.horizontais.back();
        if (std::abs(inicio) <= kTolAngulo && fim > 180 + kTolAngulo && fim < 360 - kTolAngulo) {
            const double d = 360 - fim;
            pesos[nh - 1] += d / 2;
            pesos[0] += d / 2;
            arco += d;
        }
        for (double &p : pesos)
            p /= arco;
    }
    std::vector<double> media(nv, 0.0);
    for (std::size_t h = 0; h < nh; ++h) {
        const double p = pesos[h];
        const double *linha = f.candelas.data() + h * nv;
        for (std::size_t v = 0; v < nv; ++v)
            media[v] += p * linha[v];
    }

    // Between two vertical angles the mean intensity is taken as linear in the
    // angle; 2π ∫ I(θ) sin θ dθ is then exact: ∫ (a + bθ) sin θ dθ =
    // -a cos θ + b (sin θ - θ cos θ). Outside the measured angles there is no light.
    const double rad = kPi / 180.0;
    const auto primitiva = [](double a, double b, double t) {
        return -a * std::cos(t) + b * (std::sin(t) - t * std::cos(t));
    };
    for (std::size_t v = 0; v + 1 < nv; ++v) {
        const double t0 = f.verticais[v] * rad;
        const double t1 = f.verticais[v + 1] * rad;
        const double b = (media[v + 1] - media[v]) / (t1 - t0);
        const double a = media[v] - b * t0;
        for (int zona = int(f.verticais[v] / 10); zona < 18 && zona * 10 < f.verticais[v + 1]; ++zona) {
            const double z0 = std::max(t0, zona * 10 * rad);
            const double z1 = std::min(t1, (zona + 1) * 10 * rad);
            if (z1 > z0)
                z.zonas[std::size_t(zona)] += 2 * kPi * (primitiva(a, b, z1) - primitiva(a, b, z0));
        }
    }
    return z;
}
