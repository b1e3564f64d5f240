// veltra-fotometria: reads a luminaire's photometry (IES LM-63 or EULUMDAT) and
// prints its data and its utilization-factor table, one line per reflectance
// combination, for staff's scripts:
//   veltra-fotometria ARQUIVO [--refletancias 80/70/20,80/50/20,...]
// Exit status: 0 table printed; 1 the file could not be read (the same message
// the maintenance window shows, on stderr); 2 wrong arguments.
#include "calc/fotometria.h"
#include "calc/numeros.h"
#include "calc/utilizacao.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

QString Ajuda()
{
    QStringList indices;
    for (double k : kIndicePorColuna)
        indices << FormataMilhar(k);
    QStringList padrao;                // eight a line
    for (std::size_t i = 0; i < kCombinacoesPadrao.size(); i += 8) {
        QStringList linha;
        for (std::size_t j = i; j < i + 8 && j < kCombinacoesPadrao.size(); ++j)
            linha << kCombinacoesPadrao[j].Texto();
        padrao << linha.join(QLatin1Char(' '));
    }
    return QStringLiteral(
               "Uso: veltra-fotometria ARQUIVO [--refletancias TETO/PAREDE/PLATRB,...]\n"
               "\n"
               "Lê a fotometria de uma luminária, IES LM-63 (1986, 1991, 1995, 2002 ou 2019) ou\n"
               "EULUMDAT, reconhecida pelo conteúdo e não pela extensão, mostra os dados da\n"
               "luminária e calcula sua tabela de fatores de utilização pelo método das\n"
               "cavidades zonais: uma linha \"TETO PAREDE PLATRB C1 ... C10\" por combinação de\n"
               "refletâncias, com os fatores em porcentagem inteira, como o catálogo os guarda.\n"
               "\n"
               "Opções:\n"
               "  --refletancias LISTA  combinações separadas por vírgula, cada uma\n"
               "                        TETO/PAREDE/PLATRB em porcentagem de 0 a 99,\n"
               "                        por exemplo 80/70/20,80/50/20\n"
               "                        (padrão: as quinze combinações do catálogo,\n"
               "                        %1)\n"
               "  -h, --help            mostra esta ajuda\n"
               "\n"
               "As colunas C1 a C10 são calculadas nos índices do local %2.\n"
               "\n"
               "Saída: 0 quando a tabela foi calculada; 1 quando o arquivo não pôde ser lido\n"
               "(a mensagem vai para a saída de erro); 2 quando os argumentos estão errados.\n")
        .arg(padrao.join(QStringLiteral("\n                        ")), indices.join(QLatin1Char(' ')));
}

int Uso(const QString &mensagem)
{
    QTextStream(stderr) << "veltra-fotometria: " << mensagem << "\nUse --help para ver o uso.\n";
    return 2;
}

QString Lumens(double fluxo)
{
    return FormataInteiroMilhar(qint64(ArredondaPar(fluxo))) + QStringLiteral(" lm");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString arquivo;
    std::vector<Refletancias> combinacoes(kCombinacoesPadrao.begin(), kCombinacoesPadrao.end());
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            QTextStream(stdout) << Ajuda();
            return 0;
        }
        if (a == QLatin1String("--refletancias") || a.startsWith(QLatin1String("--refletancias="))) {
            QString lista;
            if (a.contains(QLatin1Char('=')))
                lista = a.mid(a.indexOf(QLatin1Char('=')) + 1);
            else if (i + 1 < args.size())
                lista = args[++i];
            else
                return Uso(QStringLiteral("--refletancias pede a lista de combinações, por exemplo 80/70/20,80/50/20"));
            const LeituraCombinacoes c = LeCombinacoes(lista);
            if (!c.erro.isEmpty())
                return Uso(c.erro);
            combinacoes = c.combinacoes;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return Uso(QStringLiteral("opção desconhecida: %1").arg(a));
        } else if (arquivo.isEmpty()) {
            arquivo = a;
        } else {
            return Uso(QStringLiteral("um arquivo de fotometria só; recebidos %1 e %2").arg(arquivo, a));
        }
    }
    if (arquivo.isEmpty())
        return Uso(QStringLiteral("informe o arquivo de fotometria"));

    const LeituraFotometria l = LeArquivoFotometria(arquivo);
    if (!l.Valida()) {
        QTextStream(stderr) << l.erro << '\n';
        return 1;
    }
    const Fotometria &f = l.fotometria;
    QTextStream out(stdout);
    out << "Arquivo: " << arquivo << '\n';
    out << "Formato: " << NomeFormato(f.formato) << '\n';
    out << "Texto do fabricante: " << f.TextoFabricante() << '\n';
    if (!f.lampada.isEmpty())
        out << "Lâmpada: " << f.lampada << '\n';
    out << "Lâmpadas: " << f.lampadas << '\n';
    out << "Fluxo por lâmpada: " << Lumens(f.fluxoLampada)
        << (f.absoluta ? QStringLiteral(" (fotometria absoluta: o fluxo da própria luminária)") : QString()) << '\n';
    out << "Fluxo total: " << Lumens(f.FluxoTotal()) << '\n';
    out << "Dimensões (m): largura " << FormataMilhar(f.largura) << ", comprimento " << FormataMilhar(f.comprimento)
        << ", altura " << FormataMilhar(f.altura) << '\n';
    out << "TETO PAREDE PLATRB C1 C2 C3 C4 C5 C6 C7 C8 C9 C10\n";
    for (const LinhaFatores &linha : CalculaTabelaFatores(f, combinacoes)) {
        out << linha.refletancias.teto << ' ' << linha.refletancias.parede << ' ' << linha.refletancias.plano;
        for (int v : linha.fatores)
            out << ' ' << v;
        out << '\n';
    }
    return 0;
}
