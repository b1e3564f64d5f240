#include "tests/support/apoio.h"

#include "data/dm_dados.h"
#include "tools/catalogo/criabanco.h"
#include "ui/common/funcoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace apoio {

QString PastaFonte()
{
    const QString fonte = qEnvironmentVariable("VELTRA_FONTE");
    return fonte.isEmpty() ? QStringLiteral(VELTRA_FONTE_PADRAO) : fonte;
}

QString PastaDb()
{
    return QDir(PastaFonte()).filePath(QStringLiteral("db"));
}

BancoTemporario::BancoTemporario(Conteudo conteudo, bool conecta)
{
    if (!vPasta.isValid()) {
        vErro = QStringLiteral("pasta temporária indisponível");
        return;
    }
    const auto erro = conteudo == Conteudo::Amostra ? catalogo::CriaBancoAmostra(Caminho(), PastaDb())
                                                    : catalogo::CriaBancoVazio(Caminho(), PastaDb());
    if (erro) {
        vErro = *erro;
        return;
    }
    if (!conecta)
        return;
    vAnterior = DmDados;
    vDados = std::make_unique<TDmDados>();
    QString falha;
    if (!vDados->ConectaBancoFDB([&](const QString &m) { falha = m; }, Pasta())) {
        vErro = falha;
        return;
    }
    DmDados = vDados.get();
}

BancoTemporario::~BancoTemporario()
{
    if (vDados && DmDados == vDados.get())
        DmDados = vAnterior;
    vDados.reset();
}

QString BancoTemporario::Caminho() const
{
    return QDir(vPasta.path()).filePath(QStringLiteral("DBLUMINARIA.FDB"));
}

QSqlDatabase BancoTemporario::Conexao() const
{
    return vDados ? vDados->CONEXAO_() : QSqlDatabase();
}

QString GravaCatalogoRuim(const QString &tipo, const QString &destino)
{
    QFile::remove(destino);
    if (tipo == QLatin1String("vazio") || tipo == QLatin1String("lixo")) {
        QFile f(destino);
        const QByteArray conteudo = tipo == QLatin1String("lixo") ? QByteArray(64 * 1024, 'x') : QByteArray();
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            return QStringLiteral("não foi possível gravar %1").arg(destino);
        return {};
    }
    BancoTemporario banco(tipo == QLatin1String("cortado") ? BancoTemporario::Conteudo::Amostra
                                                           : BancoTemporario::Conteudo::Vazio);
    if (!banco.Valido())
        return banco.Erro();
    if (tipo == QLatin1String("estranho")
        && !(banco.Executa(QStringLiteral("DROP TABLE TB_IES")) && banco.Executa(QStringLiteral("DROP TABLE TB_LUMINARIA"))))
        return QStringLiteral("não foi possível apagar as tabelas");
    banco.Conexao().close();
    if (!QFile::copy(banco.Caminho(), destino))
        return QStringLiteral("não foi possível copiar para %1").arg(destino);
    if (tipo == QLatin1String("cortado") && !QFile::resize(destino, QFileInfo(destino).size() / 2))
        return QStringLiteral("não foi possível cortar %1").arg(destino);
    return {};
}

bool BancoTemporario::Executa(const QString &sql, const QVariantList &valores) const
{
    QSqlQuery q(Conexao());
    if (!q.prepare(sql)) {
        qWarning() << "prepare:" << sql << q.lastError().text();
        return false;
    }
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec()) {
        qWarning() << "exec:" << sql << q.lastError().text();
        return false;
    }
    return true;
}

QVariant BancoTemporario::Valor(const QString &sql, const QVariantList &valores) const
{
    QSqlQuery q(Conexao());
    q.prepare(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

bool BancoTemporario::InsereLuminaria(int id, const QString &descricao, int lampadas, qlonglong fluxo, double largura,
                                      double comprimento) const
{
    return Executa(QStringLiteral("INSERT INTO TB_LUMINARIA (ID, DESLUM, QTDLAM, FLXLAM, CODSAP, ATIVA, LARGLAM, COMPLAM) "
                                  "VALUES (?, ?, ?, ?, ?, 'S', ?, ?)"),
                   {id, descricao, qlonglong(lampadas), fluxo, QStringLiteral("T%1").arg(id), largura, comprimento});
}

bool BancoTemporario::InsereFator(int idcodigo, int idlum, int teto, int parede, int plano, const QList<int> &fatores) const
{
    QVariantList valores{idcodigo, idlum, qlonglong(teto), qlonglong(parede), qlonglong(plano)};
    for (int i = 0; i < 10; ++i)
        valores << (i < fatores.size() ? QVariant(qlonglong(fatores[i])) : QVariant());
    return Executa(QStringLiteral("INSERT INTO TB_IES (IDCODIGO, IDLUM, TETO, PAREDE, PLATRB, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   valores);
}

DialogosRoteirizados::DialogosRoteirizados()
{
    DefineRespondedorDialogo([this](bool pergunta, const QString &texto) {
        todos << texto;
        if (!pergunta) {
            mensagens << texto;
            return true;
        }
        perguntas << texto;
        return vRespostas.isEmpty() ? false : vRespostas.dequeue();
    });
    DefineRespondedorEscolha([this](const QString &texto, const QStringList &opcoes) {
        todos << texto;
        escolhas << texto;
        return vEscolhas.isEmpty() ? int(opcoes.size() - 1) : vEscolhas.dequeue();
    });
}

DialogosRoteirizados::~DialogosRoteirizados()
{
    DefineRespondedorDialogo({});
    DefineRespondedorEscolha({});
}

DadosRelatorio FichaExemplo()
{
    DadosRelatorio d;
    d.NomeAmbiente = "SALA DE REUNIÕES";
    d.Largura = "8,00";
    d.Comprimento = "10,00";
    d.Altura = "3,00";
    d.AlturaInstalacao = "2,90";
    d.PlanoTrabalho = "0,75";
    d.IndiceTeto = "80";
    d.IndiceParede = "50";
    d.IndicePiso = "10";
    d.FatorPerda = "Médio";
    d.FluxoLuminoso = "2.700";
    d.ModeloLuminaria = "CALHA EMBUTIR ALETADA 2X32W T8";
    d.QtdeLuminaria = "12";
    d.Iluminancia = "500";
    d.DistLargLum = "2,67";
    d.DistCompLum = "2,50";
    d.DistLargLumParede = "1,33";
    d.DistCompLumParede = "1,25";
    d.CodigoLuminaria = "1";
    d.Linhas = "3";
    d.Colunas = "4";
    d.Memorial = MemorialExemplo();
    return d;
}

MemorialCalculo MemorialExemplo()
{
    // The figures of FichaExemplo's room: factor 0,89 read at K 2,07 (C3), "Médio" 0,7, 12
    // luminaires of 2 x 2.700 lm laid out 3 x 4, each 0,62 x 1,25 m.
    MemorialCalculo m;
    m.Largura = 8;
    m.Comprimento = 10;
    m.LarguraLuminaria = 0.62;
    m.ComprimentoLuminaria = 1.25;
    m.FluxoLampada = 2700;
    m.LampadasPorLuminaria = 2;
    m.CodigoLuminaria = QStringLiteral("1");
    m.DataHora = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
    ResultadoCalculo &r = m.resultado;
    r.Indice = *CalculaIndice(8, 10, 0.75, 2.90);
    r.Coluna = ColunaPorIndice(r.Indice);
    r.FatorUT = 0.89;
    r.FatorDepreciacao = 0.7;
    r.LampadasCalculadas = 500.0 * 80 / (2700 * r.FatorUT * r.FatorDepreciacao);
    r.QtdeLampadas = *CalculaLampadas(500, 80, 2700, r.FatorUT, r.FatorDepreciacao);
    r.NumLuminarias = *CalculaLuminarias(r.QtdeLampadas, 2);
    r.Linhas = 3;
    r.Colunas = 4;
    const Espacamentos e = CalculaEspacamentos(8, 10, 0.62, 1.25, 3, 4, false);
    r.DistCompLum = e.DistCompLum;
    r.DistLargLum = e.DistLargLum;
    r.DistCompParede = e.DistCompParede;
    r.DistLargParede = e.DistLargParede;
    r.NaoCabeComprimento = e.NaoCabeComprimento;
    r.NaoCabeLargura = e.NaoCabeLargura;
    r.IluminanciaObtida = CalculaIluminanciaObtida(3, 4, 2, 2700, r.FatorUT, r.FatorDepreciacao, 80);
    r.IluminanciaPedida = 500;
    r.FluxoInstalado = CalculaFluxoInstalado(3, 4, 2, 2700);
    return m;
}

} // namespace apoio
