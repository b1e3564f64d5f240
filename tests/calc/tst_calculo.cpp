#include "calc/calculo.h"
#include "tests/support/exemplos.h"

#include <QTest>

namespace QTest {
template <>
char *toString(const std::optional<Falha> &f)
{
    return f ? qstrdup(qPrintable(QString("Falha(%1, %2, %3)").arg(f->mensagem).arg(int(f->entrada)).arg(f->abrePesquisa)))
             : qstrdup("nenhuma");
}
} // namespace QTest

namespace {

DadosCalculo Sala()
{
    return apoio::SalaExemplo(QStringLiteral("7"));
}

// "Campo=valor" entries over the worked room, to keep the tables readable.
DadosCalculo Com(DadosCalculo d, const QStringList &mudancas)
{
    for (const QString &m : mudancas) {
        const QString campo = m.section('=', 0, 0);
        const QString valor = m.section('=', 1);
        QString *alvo = campo == "NomeAmbiente"           ? &d.NomeAmbiente
                        : campo == "Largura"              ? &d.Largura
                        : campo == "Comprimento"          ? &d.Comprimento
                        : campo == "Altura"               ? &d.Altura
                        : campo == "PlanoTrabalho"        ? &d.PlanoTrabalho
                        : campo == "AlturaInstalacao"     ? &d.AlturaInstalacao
                        : campo == "Teto"                 ? &d.Teto
                        : campo == "Parede"               ? &d.Parede
                        : campo == "Plano"                ? &d.Plano
                        : campo == "Iluminancia"          ? &d.Iluminancia
                        : campo == "CodigoLuminaria"      ? &d.CodigoLuminaria
                        : campo == "FluxoLampada"         ? &d.FluxoLampada
                        : campo == "LampadasPorLuminaria" ? &d.LampadasPorLuminaria
                        : campo == "LarguraLuminaria"     ? &d.LarguraLuminaria
                        : campo == "ComprimentoLuminaria" ? &d.ComprimentoLuminaria
                        : campo == "Linhas"               ? &d.Linhas
                        : campo == "Colunas"              ? &d.Colunas
                        : campo == "NumLuminarias"        ? &d.NumLuminarias
                        : campo == "FatorUT"              ? &d.FatorUT
                                                          : nullptr;
        if (campo == "Rotacao")
            d.Rotacao = valor == "1";
        else if (alvo)
            *alvo = valor;
        else
            qFatal("campo desconhecido: %s", qPrintable(campo));
    }
    return d;
}

const QString kValido = "Informe um valor válido";
const QString kAltInst = "Altura do ambiente não pode ser menor do que a altura de instalação com o plano de trabalho";
const QString kIndice = "Indíce para cálculo não foi encontrado. Verifique";
const QString kFator = "Não existe fator UT correspondente aos valores informados. Verifique";
const QString kLinhas = "Informe o número de linhas para cálculo do posicionamento das luminárias";
const QString kColunas = "Informe o número de colunas para cálculo do posicionamento das luminárias";
const QString kDistribuicao = "Distribuição das luminárias não pode ser maior que o número de luminárias";

// Reader standing in for the catalogue: answers one factor and remembers the question.
struct Leitor {
    int percentual = 45;
    int chamadas = 0;
    ConsultaFator ultima;
    LeitorFator Funcao()
    {
        return [this](const ConsultaFator &c) {
            ++chamadas;
            ultima = c;
            return percentual == 0 ? Resultado<qint64>(Erro{kFator}) : Resultado<qint64>(percentual);
        };
    }
};

const QSize kArea(849, 302);

} // namespace

class TesteCalculo : public QObject
{
    Q_OBJECT

private slots:
    void fatorDepreciacao()
    {
        QCOMPARE(FatorDepreciacaoDe("Limpo", 0.7), 0.8);
        QCOMPARE(FatorDepreciacaoDe("Médio", 0.8), 0.7);
        QCOMPARE(FatorDepreciacaoDe("Sujo", 0.8), 0.6);
        QCOMPARE(FatorDepreciacaoDe("Outro", 0.7), 0.7);
        QVERIFY(!HaLuminariaSelecionada("(...)"));
        QVERIFY(!HaLuminariaSelecionada("  "));
        QVERIFY(HaLuminariaSelecionada("12"));
    }

    void saidaDeCampo_data()
    {
        QTest::addColumn<Entrada>("campo");
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<QString>("mensagem"); // empty: passes
        QTest::addColumn<Entrada>("foco");
        QTest::newRow("nome em branco") << Entrada::NomeAmbiente << QStringList{"NomeAmbiente=   "} << "Informe o nome do ambiente" << Entrada::NomeAmbiente;
        QTest::newRow("nome") << Entrada::NomeAmbiente << QStringList{} << "" << Entrada::Nenhuma;
        QTest::newRow("largura vazia") << Entrada::Largura << QStringList{"Largura= "} << kValido << Entrada::Largura;
        QTest::newRow("largura letras") << Entrada::Largura << QStringList{"Largura=abc"} << kValido << Entrada::Largura;
        QTest::newRow("largura negativa") << Entrada::Largura << QStringList{"Largura=-1"} << kValido << Entrada::Largura;
        QTest::newRow("largura zero sem luminaria") << Entrada::Largura << QStringList{"Largura=0", "CodigoLuminaria=(...)"} << "" << Entrada::Nenhuma;
        QTest::newRow("largura igual a luminaria") << Entrada::Largura << QStringList{"Largura=0,62"} << "" << Entrada::Nenhuma;
        QTest::newRow("largura menor") << Entrada::Largura << QStringList{"Largura=0,61"}
                                       << "Largura do ambiente deve ser maior que a largura da luminária selecionada" << Entrada::Largura;
        QTest::newRow("comprimento menor") << Entrada::Comprimento << QStringList{"Comprimento=1,19"}
                                           << "Comprimento do ambiente deve ser maior que o comprimento da luminária selecionada"
                                           << Entrada::Comprimento;
        QTest::newRow("comprimento sem luminaria") << Entrada::Comprimento << QStringList{"Comprimento=1", "CodigoLuminaria="} << "" << Entrada::Nenhuma;
        QTest::newRow("altura vazia") << Entrada::Altura << QStringList{"Altura="} << kValido << Entrada::Altura;
        QTest::newRow("plano igual a altura") << Entrada::PlanoTrabalho << QStringList{"PlanoTrabalho=3"} << "" << Entrada::Nenhuma;
        QTest::newRow("plano acima") << Entrada::PlanoTrabalho << QStringList{"PlanoTrabalho=3,01"}
                                     << "Plano de trabalho deve ser menor do que a altura do ambiente" << Entrada::PlanoTrabalho;
        // Measured from the floor: a ceiling luminaire passes, only above the ceiling fails.
        QTest::newRow("instalacao no teto") << Entrada::AlturaInstalacao << QStringList{} << "" << Entrada::Nenhuma;
        QTest::newRow("instalacao 2,3") << Entrada::AlturaInstalacao << QStringList{"AlturaInstalacao=2,3"} << "" << Entrada::Nenhuma;
        QTest::newRow("instalacao acima do teto") << Entrada::AlturaInstalacao << QStringList{"AlturaInstalacao=3,01"} << kAltInst << Entrada::AlturaInstalacao;
        QTest::newRow("iluminacao zero") << Entrada::Iluminancia << QStringList{"Iluminancia=0"} << "O nível de iluminação deve ser preenchido" << Entrada::Nenhuma;
        QTest::newRow("iluminacao branca") << Entrada::Iluminancia << QStringList{"Iluminancia= "} << "O nível de iluminação deve ser preenchido" << Entrada::Nenhuma;
        QTest::newRow("iluminacao") << Entrada::Iluminancia << QStringList{} << "" << Entrada::Nenhuma;
    }
    void saidaDeCampo()
    {
        QFETCH(Entrada, campo);
        QFETCH(QStringList, mudancas);
        QFETCH(QString, mensagem);
        QFETCH(Entrada, foco);
        const auto f = ChecaSaidaCampo(Com(Sala(), mudancas), campo);
        QCOMPARE(f.has_value(), !mensagem.isEmpty());
        if (f) {
            QCOMPARE(f->mensagem, mensagem);
            QCOMPARE(f->entrada, foco);
            QVERIFY(!f->abrePesquisa);
        }
    }

    // A fresh window filled in field by field meets the checks in their order.
    void ordemDasChecagens()
    {
        const QList<QPair<QStringList, Falha>> passos = {
            {{}, Falha::Em(Entrada::NomeAmbiente, "Infome o nome do ambiente")},
            {{"NomeAmbiente=SALA"}, Falha::Em(Entrada::Largura, "Informe a largura do ambiente")},
            {{"Largura=8"}, Falha::Em(Entrada::Comprimento, "Informe o comprimento do ambiente")},
            {{"Comprimento=10"}, Falha::Em(Entrada::AlturaInstalacao, "Informe a altura de instalação do ambiente")},
            {{"AlturaInstalacao=3"}, Falha::Em(Entrada::AlturaInstalacao, kAltInst)}, // room height still 0
            {{"Altura=3"}, Falha::Em(Entrada::Teto, "Informe refletância do teto")},
            {{"Teto=80"}, Falha::Em(Entrada::Parede, "Informe refletância do parede")},
            {{"Parede=70"}, Falha::Em(Entrada::Plano, "Informe refletância do plano de trabalho")},
            {{"Plano=20"}, Falha::Em(Entrada::Atividade, "Selecione o nível de iluminação para prosseguir com o cálculo")},
            {{"Iluminancia=500"}, Falha::Em(Entrada::Nenhuma, "Selecione uma luminária. Fluxo luminoso estar zerado", true)},
            {{"FluxoLampada=3000"}, Falha::Em(Entrada::Nenhuma, "Selecione uma luminária. Quantidade de lâmpadas estar zerada", true)},
        };
        DadosCalculo d;
        d.FluxoLampada = d.LampadasPorLuminaria = "(...)";
        for (const auto &[mudancas, esperada] : passos) {
            d = Com(d, mudancas);
            QCOMPARE(ChecaAbertura(d), std::optional<Falha>(esperada));
        }
        d.LampadasPorLuminaria = "2";
        QCOMPARE(ChecaAbertura(d), std::nullopt);
    }

    void checagensDeAbertura_data()
    {
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<QString>("mensagem"); // empty: passes
        QTest::addColumn<Entrada>("foco");
        QTest::addColumn<bool>("pesquisa");
        QTest::newRow("nome de brancos passa") << QStringList{"NomeAmbiente=  "} << "" << Entrada::Nenhuma << false;
        QTest::newRow("largura vazia") << QStringList{"Largura="} << kValido << Entrada::Largura << false;
        QTest::newRow("comprimento letras") << QStringList{"Comprimento=abc"} << kValido << Entrada::Comprimento << false;
        QTest::newRow("instalacao 1e308") << QStringList{"AlturaInstalacao=1e308"} << kValido << Entrada::AlturaInstalacao << false;
        QTest::newRow("altura vazia") << QStringList{"Altura="} << kValido << Entrada::Altura << false;
        QTest::newRow("plano vazio") << QStringList{"PlanoTrabalho="} << kValido << Entrada::PlanoTrabalho << false;
        QTest::newRow("plano zero passa") << QStringList{"PlanoTrabalho=0"} << "" << Entrada::Nenhuma << false;
        QTest::newRow("instalacao no teto passa") << QStringList{"AlturaInstalacao=3"} << "" << Entrada::Nenhuma << false;
        QTest::newRow("instalacao 2,2 passa") << QStringList{"AlturaInstalacao=2,2"} << "" << Entrada::Nenhuma << false;
        QTest::newRow("instalacao 2,3 passa") << QStringList{"AlturaInstalacao=2,3"} << "" << Entrada::Nenhuma << false;
        QTest::newRow("instalacao acima do teto") << QStringList{"AlturaInstalacao=3,01"} << kAltInst << Entrada::AlturaInstalacao << false;
        QTest::newRow("altura zero") << QStringList{"Altura=0"} << kAltInst << Entrada::AlturaInstalacao << false;
        QTest::newRow("teto zero") << QStringList{"Teto=0"} << "Informe refletância do teto" << Entrada::Teto << false;
        QTest::newRow("parede branca") << QStringList{"Parede=  "} << "Informe refletância do parede" << Entrada::Parede << false;
        QTest::newRow("iluminancia zero passa") << QStringList{"Iluminancia=0"} << "" << Entrada::Nenhuma << false;
        QTest::newRow("iluminancia com virgula") << QStringList{"Iluminancia=500,5"} << kValido << Entrada::Iluminancia << false;
        QTest::newRow("iluminancia brancos") << QStringList{"Iluminancia= "} << kValido << Entrada::Iluminancia << false;
        QTest::newRow("fluxo vazio") << QStringList{"FluxoLampada="} << "Selecione uma luminária. Fluxo luminoso estar zerado" << Entrada::Nenhuma << true;
        QTest::newRow("fluxo zero") << QStringList{"FluxoLampada=0"} << "Selecione uma luminária. Fluxo luminoso estar zerado" << Entrada::Nenhuma << true;
        QTest::newRow("lampadas zero") << QStringList{"LampadasPorLuminaria=0"}
                                       << "Selecione uma luminária. Quantidade de lâmpadas estar zerada" << Entrada::Nenhuma << true;
    }
    void checagensDeAbertura()
    {
        QFETCH(QStringList, mudancas);
        QFETCH(QString, mensagem);
        QFETCH(Entrada, foco);
        QFETCH(bool, pesquisa);
        const auto f = ChecaAbertura(Com(Sala(), mudancas));
        if (mensagem.isEmpty())
            QCOMPARE(f, std::nullopt);
        else
            QCOMPARE(f, std::optional<Falha>(Falha::Em(foco, mensagem, pesquisa)));
    }

    void indice_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("comprimento");
        QTest::addColumn<double>("plano");
        QTest::addColumn<double>("instalacao");
        QTest::addColumn<double>("indice"); // -1: none
        QTest::addColumn<QString>("coluna");
        QTest::newRow("sala") << 8.0 << 10.0 << 0.8 << 3.0 << 2.02 << "C3";
        QTest::newRow("quadrada h 4") << 4.0 << 4.0 << 0.0 << 4.0 << 0.5 << "C10";
        QTest::newRow("quadrada h 4,1") << 4.0 << 4.0 << 0.0 << 4.1 << 0.49 << "";
        QTest::newRow("instalacao no plano") << 8.0 << 10.0 << 0.8 << 0.8 << -1.0 << "";
        QTest::newRow("instalacao abaixo") << 8.0 << 10.0 << 0.8 << 0.5 << -1.0 << "";
    }
    void indice()
    {
        QFETCH(double, largura);
        QFETCH(double, comprimento);
        QFETCH(double, plano);
        QFETCH(double, instalacao);
        QFETCH(double, indice);
        QFETCH(QString, coluna);
        const auto i = CalculaIndice(largura, comprimento, plano, instalacao);
        QCOMPARE(i.has_value(), indice >= 0);
        if (i) {
            QCOMPARE(*i, indice);
            QCOMPARE(ColunaPorIndice(*i), coluna);
        }
    }

    void faixas_data()
    {
        QTest::addColumn<double>("indice");
        QTest::addColumn<QString>("coluna");
        const QList<QPair<double, QString>> casos = {
            {0.49, ""},   {0.5, "C10"}, {0.59, "C10"}, {0.6, "C8"},  {0.69, "C8"},  {0.7, "C7"},
            {0.79, "C7"}, {0.8, "C6"},  {0.99, "C6"},  {1.0, "C5"},  {1.24, "C5"},  {1.25, "C4"},
            {1.99, "C4"}, {2.0, "C3"},  {2.49, "C3"},  {2.5, "C2"},  {4.99, "C2"},  {5.0, "C1"},
            {12.5, "C1"}, {1e300, "C1"}, {-3, ""},
        };
        for (const auto &[i, c] : casos)
            QTest::newRow(qPrintable(FormataDecimal(i))) << i << c;
    }
    void faixas()
    {
        QFETCH(double, indice);
        QFETCH(QString, coluna);
        QCOMPARE(ColunaPorIndice(indice), coluna);
    }

    void contagens()
    {
        QCOMPARE(CalculaLampadas(500, 80, 3000, 0.45, 0.8), std::optional<qint64>(38)); // 37,04 -> 37 -> 38
        QVERIFY(*CalculaLampadas(500, 80, 3000, 0.45, 0.6) > 38);
        QCOMPARE(CalculaLampadas(0, 80, 3000, 0.45, 0.8), std::optional<qint64>(0));
        // 26,5 rounds to 26, even; a binary 26,500000001 must not make it 27 and then 28.
        QCOMPARE(CalculaLampadas(26.5, 1, 1, 1, 1), std::optional<qint64>(26));
        QCOMPARE(CalculaLampadas(0.53 * 50, 1, 1, 1, 1), std::optional<qint64>(26));
        QCOMPARE(CalculaLampadas(27.5, 1, 1, 1, 1), std::optional<qint64>(28));
        QCOMPARE(CalculaLampadas(999999999999999.0, 1e15, 1, 0.01, 0.6), std::nullopt);

        QCOMPARE(CalculaLuminarias(38, 2), std::optional<qint64>(19));
        QCOMPARE(CalculaLuminarias(10, 4), std::optional<qint64>(2));
        QCOMPARE(CalculaLuminarias(14, 4), std::optional<qint64>(4));
        QCOMPARE(CalculaLuminarias(2, 4), std::optional<qint64>(0));
        QCOMPARE(CalculaLuminarias(kMaiorContagem - 1, 1e-9), std::nullopt);
    }

    void grade_data()
    {
        QTest::addColumn<qint64>("luminarias");
        QTest::addColumn<qint64>("linhas");
        QTest::addColumn<qint64>("colunas");
        QTest::newRow("16") << qint64(16) << qint64(4) << qint64(4);
        QTest::newRow("18") << qint64(18) << qint64(4) << qint64(4);
        QTest::newRow("19") << qint64(19) << qint64(5) << qint64(4);
        QTest::newRow("10") << qint64(10) << qint64(3) << qint64(3);
        QTest::newRow("2") << qint64(2) << qint64(2) << qint64(1);
        QTest::newRow("1") << qint64(1) << qint64(1) << qint64(1);
        QTest::newRow("0") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("quadrado enorme") << qint64(999999) * 999999 << qint64(999999) << qint64(999999);
        QTest::newRow("maior contagem") << kMaiorContagem << qint64(31622777) << qint64(31622776);
    }
    void grade()
    {
        QFETCH(qint64, luminarias);
        QFETCH(qint64, linhas);
        QFETCH(qint64, colunas);
        const Grade g = CalculaGrade(luminarias);
        QCOMPARE(g.Linhas, linhas);
        QCOMPARE(g.Colunas, colunas);
    }

    // Axis distances: length / columns and width / rows, half of each from the wall, whatever
    // the rotation; the rotation only decides which luminaire side must fit along the length.
    // (The edge gaps shown before, 1,88 / 0,4 for the worked office, put the axes in the wrong place.)
    void espacamentos_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("comprimento");
        QTest::addColumn<qint64>("linhas");
        QTest::addColumn<qint64>("colunas");
        QTest::addColumn<bool>("rotacao");
        QTest::addColumn<QStringList>("distancias");
        QTest::addColumn<bool>("naoCabeComprimento");
        QTest::addColumn<bool>("naoCabeLargura");
        const QStringList escritorio{"2,50", "1,60", "1,25", "0,80"};
        QTest::newRow("escritório") << 8.0 << 10.0 << qint64(5) << qint64(4) << false << escritorio << false << false;
        QTest::newRow("escritório girado") << 8.0 << 10.0 << qint64(5) << qint64(4) << true << escritorio << false << false;
        // 1,20 m luminaires: unturned they fit 7 rows in 8,4 m exactly, turned they lie 1,20 m along 1,00 m.
        QTest::newRow("justas na largura") << 8.4 << 10.0 << qint64(7) << qint64(10) << false
                                           << QStringList{"1,00", "1,20", "0,50", "0,60"} << false << false;
        QTest::newRow("girado não cabe no comprimento") << 8.4 << 10.0 << qint64(7) << qint64(10) << true
                                                        << QStringList{"1,00", "1,20", "0,50", "0,60"} << true << false;
        QTest::newRow("não cabe em nenhum") << 2.0 << 2.0 << qint64(5) << qint64(4) << false
                                            << QStringList{"0,50", "0,40", "0,25", "0,20"} << true << true;
    }
    void espacamentos()
    {
        QFETCH(double, largura);
        QFETCH(double, comprimento);
        QFETCH(qint64, linhas);
        QFETCH(qint64, colunas);
        QFETCH(bool, rotacao);
        QFETCH(QStringList, distancias);
        const Espacamentos e = CalculaEspacamentos(largura, comprimento, 0.62, 1.2, linhas, colunas, rotacao);
        QCOMPARE((QStringList{FormataMilhar(e.DistCompLum), FormataMilhar(e.DistLargLum),
                              FormataMilhar(e.DistCompParede), FormataMilhar(e.DistLargParede)}),
                 distancias);
        QTEST(e.NaoCabeComprimento, "naoCabeComprimento");
        QTEST(e.NaoCabeLargura, "naoCabeLargura");
    }

    // The illuminance the grid laid out gives, and the warnings a result carries.
    void iluminanciaObtida()
    {
        // 19 luminaires laid out 4 x 4: 16 x 2 x 3000 x 0,45 x 0,8 / 80 = 432 lx, below the 500 asked.
        Leitor leitor;
        const ExecucaoCalculo p = CalculaDados(Com(Sala(), {"NumLuminarias=19", "Linhas=4", "Colunas=4", "FatorUT=0,45"}),
                                               TipoCalculo::Posicionamento, {}, kArea);
        QCOMPARE(p.falha, std::nullopt);
        QCOMPARE(p.resultado.IluminanciaObtida, qint64(432));
        QCOMPARE(p.resultado.IluminanciaPedida, qint64(500));
        QCOMPARE(AvisosResultado(p.resultado),
                 QStringList{"Atenção: a iluminância obtida (432 lx) é menor que a pedida (500 lx)"});
        // The full calculation's 5 x 4 = 20 places: 540 lx, no warning.
        const ExecucaoCalculo g = CalculaDados(Sala(), TipoCalculo::Geral, leitor.Funcao(), kArea);
        QCOMPARE(g.resultado.IluminanciaObtida, qint64(540));
        QCOMPARE(AvisosResultado(g.resultado), QStringList{});
        // Overlapping luminaires in a small room: both directions said, distances positive.
        const ExecucaoCalculo a = CalculaDados(Com(Sala(), {"Largura=2,00", "Comprimento=2,00", "NumLuminarias=20",
                                                            "Linhas=5", "Colunas=4", "FatorUT=0,45"}),
                                               TipoCalculo::Posicionamento, {}, kArea);
        QCOMPARE(a.falha, std::nullopt);
        QVERIFY(a.resultado.DistCompLum > 0 && a.resultado.DistLargLum > 0);
        QCOMPARE(AvisosResultado(a.resultado),
                 (QStringList{"Atenção: as luminárias não cabem lado a lado no comprimento",
                              "Atenção: as luminárias não cabem lado a lado na largura"}));
        // Nothing to lay out gives nothing, never a division by zero.
        QCOMPARE(CalculaIluminanciaObtida(0, 4, 2, 3000, 0.45, 0.8, 80), qint64(0));
        QCOMPARE(CalculaIluminanciaObtida(4, 4, 2, 3000, 0.45, 0.8, 0), qint64(0));
    }

    void calculoCompleto()
    {
        Leitor leitor;
        const ExecucaoCalculo x = CalculaDados(Sala(), TipoCalculo::Geral, leitor.Funcao(), kArea);
        QCOMPARE(x.falha, std::nullopt);
        QCOMPARE(leitor.chamadas, 1);
        QCOMPARE(leitor.ultima.Coluna, QString("C3"));
        QCOMPARE(leitor.ultima.Indice, 2.02);
        QCOMPARE(leitor.ultima.CodigoLuminaria, QString("7"));
        QCOMPARE(leitor.ultima.Teto + leitor.ultima.Parede + leitor.ultima.Plano, QString("807020"));
        QVERIFY(x.temIndiceFator && x.temGrade && x.temQtdeLampadas && x.temDistribuicao);
        const ResultadoCalculo &r = x.resultado;
        QCOMPARE(r.Indice, 2.02);
        QCOMPARE(r.FatorUT, 0.45);
        QCOMPARE((QList<qint64>{r.Linhas, r.Colunas, r.QtdeLampadas, r.NumLuminarias}), (QList<qint64>{5, 4, 38, 19}));
        QCOMPARE((QStringList{FormataMilhar(r.DistCompLum), FormataMilhar(r.DistLargLum),
                              FormataMilhar(r.DistCompParede), FormataMilhar(r.DistLargParede)}),
                 (QStringList{"2,50", "1,60", "1,25", "0,80"}));
        QCOMPARE(x.desenho.Quantidade(), qint64(20)); // 5 x 4 places while the count shows 19
        QCOMPARE(x.desenho.ambiente, QRect(179, 5, 490, 292));

        // Turned: the luminaires turn, the room does not; the distances stay.
        const ExecucaoCalculo g = CalculaDados(Com(Sala(), {"Rotacao=1"}), TipoCalculo::Geral, leitor.Funcao(), kArea);
        QCOMPARE(FormataMilhar(g.resultado.DistCompLum), QString("2,50"));
        QCOMPARE(FormataMilhar(g.resultado.DistLargLum), QString("1,60"));
        QCOMPARE(g.desenho.luminaria, QSize(26, 12));
    }

    // What a calculation that stops has written, and whether it asked the catalogue.
    void paradas_data()
    {
        QTest::addColumn<bool>("geral");
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<int>("percentual");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<Entrada>("foco");
        QTest::addColumn<QStringList>("produzidos");
        QTest::addColumn<int>("consultas");
        const QStringList nada;
        const QStringList grade{"indice e fator", "grade"};
        const QStringList posicao{"distribuicao"};
        QTest::newRow("checagem") << true << QStringList{"Largura=0"} << 45 << "Informe a largura do ambiente" << Entrada::Largura << nada << 0;
        QTest::newRow("instalacao no plano") << true << QStringList{"AlturaInstalacao=0,8"} << 45 << kIndice << Entrada::Nenhuma << nada << 0;
        QTest::newRow("indice baixo") << true << QStringList{"Largura=4", "Comprimento=4", "PlanoTrabalho=0", "Altura=5", "AlturaInstalacao=4,1"}
                                      << 45 << kIndice << Entrada::Nenhuma << nada << 0;
        QTest::newRow("sem fator") << true << QStringList{} << 0 << kFator << Entrada::Nenhuma << nada << 1;
        QTest::newRow("sem luminarias") << true << QStringList{"Iluminancia=0"} << 45 << kLinhas << Entrada::Linhas << grade << 1;
        QTest::newRow("iluminancia enorme") << true << QStringList{"Iluminancia=999.999.999.999.999", "Largura=999.999.999", "Comprimento=999.999.999"}
                                            << 45 << kValido << Entrada::Iluminancia << nada << 1;
        QTest::newRow("reposiciona 4x4 de 19") << false << QStringList{"NumLuminarias=19", "Linhas=4", "Colunas=4"} << 45 << "" << Entrada::Nenhuma << posicao << 0;
        QTest::newRow("reposiciona 5x4 de 19") << false << QStringList{"NumLuminarias=19", "Linhas=5", "Colunas=4"}
                                               << 45 << kDistribuicao << Entrada::Linhas << nada << 0;
        QTest::newRow("reposiciona antes do calculo") << false << QStringList{"NumLuminarias=0", "Linhas=1", "Colunas=1"}
                                                      << 45 << kDistribuicao << Entrada::Linhas << nada << 0;
        QTest::newRow("linhas vazias") << false << QStringList{"NumLuminarias=19", "Linhas= ", "Colunas=4"} << 45 << kLinhas << Entrada::Linhas << nada << 0;
        QTest::newRow("linhas letras") << false << QStringList{"NumLuminarias=19", "Linhas=x", "Colunas=4"} << 45 << kValido << Entrada::Linhas << nada << 0;
        QTest::newRow("colunas zero") << false << QStringList{"NumLuminarias=19", "Linhas=4", "Colunas=0"} << 45 << kColunas << Entrada::Colunas << nada << 0;
        QTest::newRow("grade enorme") << false << QStringList{"NumLuminarias=19", "Linhas=999.999.999.999.999", "Colunas=999.999.999.999.999"}
                                      << 45 << kDistribuicao << Entrada::Linhas << nada << 0;
        QTest::newRow("reposiciona checa abertura") << false << QStringList{"Teto=0", "NumLuminarias=19", "Linhas=4", "Colunas=4"}
                                                    << 45 << "Informe refletância do teto" << Entrada::Teto << nada << 0;
    }
    void paradas()
    {
        QFETCH(bool, geral);
        QFETCH(QStringList, mudancas);
        QFETCH(int, percentual);
        QFETCH(QString, mensagem);
        QFETCH(Entrada, foco);
        QFETCH(QStringList, produzidos);
        QFETCH(int, consultas);
        Leitor leitor;
        leitor.percentual = percentual;
        const ExecucaoCalculo x = CalculaDados(Com(Sala(), mudancas), geral ? TipoCalculo::Geral : TipoCalculo::Posicionamento,
                                               leitor.Funcao(), kArea);
        QCOMPARE(x.falha.has_value(), !mensagem.isEmpty());
        if (x.falha) {
            QCOMPARE(x.falha->mensagem, mensagem);
            QCOMPARE(x.falha->entrada, foco);
        }
        QStringList nomes;
        if (x.temIndiceFator)
            nomes << "indice e fator";
        if (x.temGrade)
            nomes << "grade";
        if (x.temQtdeLampadas)
            nomes << "lampadas";
        if (x.temDistribuicao)
            nomes << "distribuicao";
        QCOMPARE(nomes, produzidos);
        QCOMPARE(x.temDistribuicao, mensagem.isEmpty());
        QCOMPARE(leitor.chamadas, consultas);
    }

    // The mended installation height: a ceiling luminaire over a desk is
    // computed from the floor, and 2,2 (which the old check pushed for) too.
    void instalacaoDoPiso()
    {
        Leitor leitor;
        const ExecucaoCalculo teto = CalculaDados(Sala(), TipoCalculo::Geral, leitor.Funcao(), kArea);
        QCOMPARE(teto.resultado.Indice, 2.02); // h = 3 - 0,8
        const ExecucaoCalculo baixo =
            CalculaDados(Com(Sala(), {"AlturaInstalacao=2,2"}), TipoCalculo::Geral, leitor.Funcao(), kArea);
        QCOMPARE(baixo.falha, std::nullopt);
        QCOMPARE(baixo.resultado.Indice, 3.17); // h = 1,4: 80 / 25,2
        QCOMPARE(leitor.ultima.Coluna, QString("C2"));
    }
};

QTEST_GUILESS_MAIN(TesteCalculo)
#include "tst_calculo.moc"
