#include "calc/projeto.h"
#include "tests/support/exemplos.h"

#include <QTest>

namespace {

// The worked room as the window would keep it, luminaire 1 of 2 x 3000 lm.
EntradasAmbiente Sala(const QString &nome)
{
    const DadosCalculo d = apoio::SalaExemplo();
    EntradasAmbiente e;
    e.NomeAmbiente = nome;
    e.Largura = d.Largura;
    e.Comprimento = d.Comprimento;
    e.Altura = d.Altura;
    e.PlanoTrabalho = d.PlanoTrabalho;
    e.AlturaInstalacao = d.AlturaInstalacao;
    e.Iluminancia = d.Iluminancia;
    e.Luminaria = {d.CodigoLuminaria, QStringLiteral("L1"), d.FluxoLampada, d.LampadasPorLuminaria,
                   d.LarguraLuminaria, d.ComprimentoLuminaria, QString()};
    return e;
}

Ambiente Comodo(const QString &nome)
{
    Ambiente a;
    a.entradas = Sala(nome);
    return a;
}

QStringList Nomes(const Projeto &p)
{
    QStringList nomes;
    for (const Ambiente &a : p.Ambientes())
        nomes << a.entradas.NomeAmbiente;
    return nomes;
}

// A factor of 60 % for any query.
const LeitorFator kFator60 = [](const ConsultaFator &) { return Resultado<qint64>(60); };

} // namespace

class TesteProjeto : public QObject {
    Q_OBJECT

private slots:
    // A new project is today's one-room start; every change marks it, a refused one does not.
    void operacoesNaLista()
    {
        Projeto p;
        QCOMPARE(p.Quantidade(), 1);
        QCOMPARE(p.Nome(), QStringLiteral("Sem título"));
        QVERIFY(!p.Modificado());
        QVERIFY(!p.Exclui(0)); // the last room stays
        QVERIFY(!p.Modificado());

        QVERIFY(p.DefineAmbiente(0, Comodo("A")));
        QVERIFY(p.Modificado());
        p.MarcaSalvo();
        QVERIFY(p.DefineAmbiente(0, Comodo("A"))); // the same room: no change
        QVERIFY(!p.Modificado());

        QVERIFY(p.Adiciona(Comodo("B")));
        QVERIFY(p.Duplica(0));
        QCOMPARE(Nomes(p), (QStringList{"A", "A", "B"}));
        QVERIFY(p.Move(2, 0));
        QCOMPARE(Nomes(p), (QStringList{"B", "A", "A"}));
        QVERIFY(p.Exclui(1));
        QCOMPARE(Nomes(p), (QStringList{"B", "A"}));
        QVERIFY(p.Modificado());

        p.MarcaSalvo();
        QVERIFY(!p.Move(0, 2));
        QVERIFY(!p.Duplica(-1));
        QVERIFY(!p.DefineAmbiente(2, Comodo("C")));
        QVERIFY(!p.Exclui(5));
        QVERIFY(!p.Modificado());

        p.DefineArquivo(QStringLiteral("/obras/Prédio Central.veltra"));
        QCOMPARE(p.Nome(), QStringLiteral("Prédio Central"));
    }

    void limiteDeAmbientes()
    {
        Projeto p;
        while (p.Quantidade() < kMaisAmbientes)
            QVERIFY(p.Adiciona());
        QVERIFY(!p.Adiciona());
        QVERIFY(!p.Duplica(0));
        QCOMPARE(p.Quantidade(), kMaisAmbientes);
    }

    // A room loaded again shows the grid it was saved with: the user's grid laid out again, the
    // proposed one when the user's no longer fits the count.
    void calculoMantemAGradeDoUsuario_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<qint64>("linhasObtidas");
        QTest::addColumn<qint64>("colunasObtidas");
        // 500 lx x 80 m2 / (3000 x 0,60 x 0,8) = 27,8 -> 28 lamps, 14 luminaires: 5 x 3 proposed.
        QTest::newRow("a proposta") << "5" << "3" << qint64(5) << qint64(3);
        QTest::newRow("a do usuário") << "2" << "7" << qint64(2) << qint64(7);
        QTest::newRow("não cabe mais") << "4" << "4" << qint64(5) << qint64(3);
        QTest::newRow("em branco") << "" << "" << qint64(5) << qint64(3);
    }
    void calculoMantemAGradeDoUsuario()
    {
        QFETCH(QString, linhas);
        QFETCH(QString, colunas);
        QFETCH(qint64, linhasObtidas);
        QFETCH(qint64, colunasObtidas);
        EntradasAmbiente e = Sala("A");
        e.Linhas = linhas;
        e.Colunas = colunas;
        const ExecucaoCalculo x = CalculaAmbiente(e, kFator60, QSize(400, 300));
        QVERIFY(!x.falha);
        QCOMPARE(x.resultado.NumLuminarias, 14);
        QCOMPARE(x.resultado.FatorUT, 0.6);
        QCOMPARE(x.resultado.Linhas, linhasObtidas);
        QCOMPARE(x.resultado.Colunas, colunasObtidas);
        QCOMPARE(x.resultado.DistCompLum, 10.0 / colunasObtidas);
        // The achieved illuminance is the grid's, as the window's re-layout gives it.
        QCOMPARE(x.resultado.IluminanciaObtida,
                 CalculaIluminanciaObtida(linhasObtidas, colunasObtidas, 2, 3000, 0.6, 0.8, 80));
        QCOMPARE(x.desenho.linhas, linhasObtidas);
        QCOMPARE(x.desenho.colunas, colunasObtidas);
    }
};

QTEST_GUILESS_MAIN(TesteProjeto)
#include "tst_projeto.moc"
