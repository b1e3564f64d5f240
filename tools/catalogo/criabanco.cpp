#include "tools/catalogo/criabanco.h"

#include "data/dm_dados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace catalogo {

void PreparaAmbienteFirebird()
{
    PreparaLockFirebird();
}

std::optional<QString> CriaBancoVazio(const QString &destino, const QString &pastaDb)
{
    PreparaAmbienteFirebird();
    const QString absoluto = QFileInfo(destino).absoluteFilePath();
    if (QFileInfo::exists(absoluto))
        return QStringLiteral("o arquivo %1 já existe").arg(absoluto);
    if (absoluto.contains(QLatin1Char('\'')))
        return QStringLiteral("caminho com apóstrofo não é aceito: %1").arg(absoluto);

    QFile esquema(QDir(pastaDb).filePath(QStringLiteral("schema.sql")));
    if (!esquema.open(QIODevice::ReadOnly))
        return QStringLiteral("não foi possível ler %1").arg(esquema.fileName());

    QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        isql = QStandardPaths::findExecutable(QStringLiteral("isql"), {QStringLiteral("/usr/lib/firebird/bin"), QStringLiteral("/opt/firebird/bin")});
    if (isql.isEmpty())
        return QStringLiteral("isql-fb não encontrado (pacote firebird3.0-utils)");

    QByteArray roteiro = "SET SQL DIALECT 3;\nSET BAIL ON;\nCREATE DATABASE '" + QFile::encodeName(absoluto)
                         + "' USER 'SYSDBA' PASSWORD 'quolbirex' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n";
    roteiro += esquema.readAll();
    roteiro += "\nCOMMIT;\n";

    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(isql, {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8")});
    if (!processo.waitForStarted(10000))
        return QStringLiteral("isql-fb não iniciou: %1").arg(processo.errorString());
    processo.write(roteiro);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(60000)) {
        processo.kill();
        return QStringLiteral("isql-fb não terminou");
    }
    const QString saida = QString::fromUtf8(processo.readAll()).trimmed();
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0 || !QFileInfo::exists(absoluto)) {
        QFile::remove(absoluto);
        return QStringLiteral("isql-fb falhou: %1").arg(saida);
    }
    return std::nullopt;
}

} // namespace catalogo

// ---- sample catalogue -------------------------------------------------------------------------

#include "tools/catalogo/figuras_amostra.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>

namespace catalogo {

namespace {

struct TabelaCsv {
    QStringList colunas;
    QList<QStringList> linhas;
};

std::optional<QString> LeCsv(const QString &caminho, TabelaCsv &tabela)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("não foi possível ler %1").arg(caminho);
    QTextStream in(&arquivo);
    in.setEncoding(QStringConverter::Utf8);
    bool primeira = true;
    int numero = 0;
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        ++numero;
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList partes = linha.split(QLatin1Char(';'));
        if (primeira) {
            tabela.colunas = partes;
            primeira = false;
        } else if (partes.size() != tabela.colunas.size()) {
            return QStringLiteral("%1, linha %2: %3 colunas, esperadas %4").arg(caminho).arg(numero).arg(partes.size()).arg(tabela.colunas.size());
        } else {
            tabela.linhas.append(partes);
        }
    }
    return std::nullopt;
}

// Texts of the sample are numbers in the program's own form (decimal comma); bind them as numbers.
QVariant ValorColuna(const QString &coluna, const QString &texto)
{
    if (texto.isEmpty())
        return QVariant();
    static const QStringList textos{QStringLiteral("DESLUM"), QStringLiteral("CODSAP"), QStringLiteral("TIPLAM"), QStringLiteral("ATIVA")};
    if (textos.contains(coluna))
        return texto;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    bool ok = false;
    if (texto.contains(QLatin1Char(','))) {
        const double v = br.toDouble(texto, &ok);
        return ok ? QVariant(v) : QVariant(texto);
    }
    const qlonglong v = texto.toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(texto);
}

std::optional<QString> Executa(QSqlQuery &q, const QString &contexto)
{
    if (q.exec())
        return std::nullopt;
    return contexto + QStringLiteral(": ") + q.lastError().text();
}

} // namespace

std::optional<QString> CriaBancoAmostra(const QString &destino, const QString &pastaDb)
{
    TabelaCsv luminarias, ies;
    if (auto erro = LeCsv(QDir(pastaDb).filePath(QStringLiteral("amostra_luminarias.csv")), luminarias))
        return erro;
    if (auto erro = LeCsv(QDir(pastaDb).filePath(QStringLiteral("amostra_ies.csv")), ies))
        return erro;
    if (auto erro = CriaBancoVazio(destino, pastaDb))
        return erro;

    const QString nome = QStringLiteral("catalogo-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<QString> falha;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        db.setDatabaseName(QFileInfo(destino).absoluteFilePath());
        db.setUserName(QStringLiteral("sysdba"));
        db.setPassword(QStringLiteral("quolbirex"));
        if (!db.open()) {
            falha = db.lastError().text();
        } else {
            db.transaction();
            const int iFigura = luminarias.colunas.indexOf(QStringLiteral("FIGURA"));
            const int iAbertura = luminarias.colunas.indexOf(QStringLiteral("ABERTURA"));
            const int iDescricao = luminarias.colunas.indexOf(QStringLiteral("DESLUM"));
            QStringList colunasLum;
            for (const QString &c : luminarias.colunas)
                if (c != QLatin1String("FIGURA") && c != QLatin1String("ABERTURA"))
                    colunasLum << c;
            colunasLum << QStringLiteral("IMGLUM") << QStringLiteral("IMGCUR") << QStringLiteral("IMGAMB");
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO TB_LUMINARIA (%1) VALUES (%2)")
                          .arg(colunasLum.join(QLatin1Char(',')), QStringList(colunasLum.size(), QStringLiteral("?")).join(QLatin1Char(','))));
            qlonglong maiorLum = 0;
            for (const QStringList &linha : std::as_const(luminarias.linhas)) {
                int posicao = 0;
                for (int i = 0; i < linha.size(); ++i) {
                    if (i == iFigura || i == iAbertura)
                        continue;
                    q.bindValue(posicao++, ValorColuna(luminarias.colunas[i], linha[i]));
                }
                const QString figura = iFigura >= 0 ? linha[iFigura] : QString();
                const double abertura = iAbertura >= 0 ? QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(linha[iAbertura]) : 0.5;
                const QString descricao = iDescricao >= 0 ? linha[iDescricao] : QString();
                q.bindValue(posicao++, ArquivoBmp(DesenhaLuminaria(figura, descricao)));
                q.bindValue(posicao++, ArquivoBmp(DesenhaCurva(abertura, descricao)));
                q.bindValue(posicao++, ArquivoBmp(DesenhaAmbiente(figura)));
                if ((falha = Executa(q, QStringLiteral("luminária %1").arg(linha.value(0)))))
                    break;
                maiorLum = std::max(maiorLum, linha.value(0).toLongLong());
            }
            qlonglong maiorIes = 0;
            if (!falha) {
                QSqlQuery qi(db);
                qi.prepare(QStringLiteral("INSERT INTO TB_IES (%1) VALUES (%2)")
                               .arg(ies.colunas.join(QLatin1Char(',')), QStringList(ies.colunas.size(), QStringLiteral("?")).join(QLatin1Char(','))));
                for (const QStringList &linha : std::as_const(ies.linhas)) {
                    for (int i = 0; i < linha.size(); ++i)
                        qi.bindValue(i, ValorColuna(ies.colunas[i], linha[i]));
                    if ((falha = Executa(qi, QStringLiteral("fator %1").arg(linha.value(0)))))
                        break;
                    maiorIes = std::max(maiorIes, linha.value(0).toLongLong());
                }
            }
            if (!falha) {
                // Generators start at the highest key present, so new rows never collide.
                QSqlQuery g(db);
                if (!g.exec(QStringLiteral("SET GENERATOR GEN_TB_LUMINARIA_ID TO %1").arg(maiorLum))
                    || !g.exec(QStringLiteral("SET GENERATOR GEN_TB_IES_ID TO %1").arg(maiorIes)))
                    falha = g.lastError().text();
            }
            if (falha)
                db.rollback();
            else if (!db.commit())
                falha = db.lastError().text();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    if (falha)
        QFile::remove(destino);
    return falha;
}

} // namespace catalogo
