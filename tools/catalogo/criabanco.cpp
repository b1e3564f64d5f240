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

#include <algorithm>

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

std::optional<QString> DesligaEscritaForcada(const QString &arquivo)
{
    QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty())
        gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"), {QStringLiteral("/usr/lib/firebird/bin"), QStringLiteral("/opt/firebird/bin")});
    if (gfix.isEmpty())
        return QStringLiteral("gfix não encontrado (pacote firebird3.0-utils)");
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(gfix, {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                          QFileInfo(arquivo).absoluteFilePath()});
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return QStringLiteral("gfix falhou: %1").arg(QString::fromUtf8(processo.readAll()).trimmed());
    return std::nullopt;
}

std::optional<QString> CriaBancoGrande(const QString &destino, const QString &pastaDb, const OpcoesGrande &opcoes)
{
    if (auto erro = CriaBancoVazio(destino, pastaDb))
        return erro;
    if (auto erro = DesligaEscritaForcada(destino)) {
        QFile::remove(destino);
        return erro;
    }
    // One ~100 KB picture (184 x 184, 24 bits), stored anew for every luminaire that has one.
    QImage imagem(184, 184, QImage::Format_RGB888);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            imagem.setPixel(x, y, qRgb(x & 255, (y * 3) & 255, (x ^ y) & 255));
    const QByteArray figura = ArquivoBmp(imagem);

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
            static const int tetos[] = {80, 70, 50, 30}, paredes[] = {50, 30, 10, 0};
            const int fatores = std::clamp(opcoes.fatores, 0, 16);
            qlonglong ies = 0;
            auto prepara = [&](QSqlQuery &l, QSqlQuery &f) {
                l = QSqlQuery(db);
                f = QSqlQuery(db);
                l.prepare(QStringLiteral("INSERT INTO TB_LUMINARIA (ID, DESLUM, QTDLAM, FLXLAM, IMGLUM, IMGCUR, CODSAP, TIPLAM, "
                                         "ATIVA, LARGLAM, COMPLAM) VALUES (?, ?, ?, ?, ?, ?, ?, 'F', 'S', ?, ?)"));
                f.prepare(QStringLiteral("INSERT INTO TB_IES (IDCODIGO, IDLUM, TETO, PAREDE, PLATRB, IDCOL, C1, C2, C3, C4, C5, "
                                         "C6, C7, C8, C9, C10) VALUES (?, ?, ?, ?, 20, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            };
            db.transaction();
            QSqlQuery l, f;
            prepara(l, f);
            for (int i = 1; i <= opcoes.luminarias && !falha; ++i) {
                l.addBindValue(i);
                l.addBindValue(QStringLiteral("LUMINARIA DE TESTE %1 %2W").arg(i).arg(18 + i % 5 * 18));
                l.addBindValue(qlonglong(1 + i % 4));
                l.addBindValue(qlonglong(1000 + i % 50 * 100));
                const QVariant semFigura(QMetaType::fromType<QByteArray>());
                l.addBindValue(i <= opcoes.figuras ? QVariant(figura) : semFigura);
                l.addBindValue(i <= opcoes.figuras ? QVariant(figura) : semFigura);
                l.addBindValue(QStringLiteral("S%1").arg(i));
                l.addBindValue(0.30);
                l.addBindValue(1.25);
                if ((falha = Executa(l, QStringLiteral("luminária %1").arg(i))))
                    break;
                for (int k = 0; k < fatores; ++k) {
                    f.addBindValue(qlonglong(++ies));
                    f.addBindValue(i);
                    f.addBindValue(qlonglong(tetos[k / 4]));
                    f.addBindValue(qlonglong(paredes[k % 4]));
                    f.addBindValue(qlonglong(k + 1));
                    for (int c = 0; c < 10; ++c)
                        f.addBindValue(qlonglong(90 - c * 6 - k));
                    if ((falha = Executa(f, QStringLiteral("fator %1").arg(ies))))
                        break;
                }
                if (i % 2000 == 0 && !falha) {
                    // A statement belongs to its transaction: prepared again after each commit.
                    l = QSqlQuery();
                    f = QSqlQuery();
                    if (!db.commit())
                        falha = db.lastError().text();
                    db.transaction();
                    prepara(l, f);
                }
            }
            l = QSqlQuery();
            f = QSqlQuery();
            if (!falha) {
                QSqlQuery g(db);
                if (!g.exec(QStringLiteral("SET GENERATOR GEN_TB_LUMINARIA_ID TO %1").arg(opcoes.luminarias))
                    || !g.exec(QStringLiteral("SET GENERATOR GEN_TB_IES_ID TO %1").arg(ies)))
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
