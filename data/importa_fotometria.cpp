#include "data/importa_fotometria.h"

#include "data/arquivo_catalogo.h"
#include "data/erro_banco.h"
#include "data/manutencao.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

Resultado<std::vector<LinhaFatoresArmazenada>> LeFatoresLuminaria(const QSqlDatabase &conexao, qint64 luminaria)
{
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT IDCODIGO, TETO, PAREDE, PLATRB, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10 "
                                  "FROM TB_IES WHERE IDLUM = ? ORDER BY IDCODIGO")))
        return Erro{TextoErroBanco(q.lastError())};
    q.addBindValue(luminaria);
    if (!q.exec())
        return Erro{TextoErroBanco(q.lastError())};
    std::vector<LinhaFatoresArmazenada> linhas;
    while (q.next()) {
        LinhaFatoresArmazenada l;
        l.codigo = q.value(0).toLongLong();
        int *refletancias[3] = {&l.linha.refletancias.teto, &l.linha.refletancias.parede, &l.linha.refletancias.plano};
        for (int i = 0; i < 3; ++i) {
            l.completa = l.completa && !q.value(1 + i).isNull();
            *refletancias[i] = int(q.value(1 + i).toLongLong());
        }
        for (int c = 0; c < 10; ++c) {
            const QVariant v = q.value(4 + c);
            // Beyond what a factor can be, it is out of range all the same.
            l.linha.fatores[std::size_t(c)] = v.isNull() ? kFatorAusente : int(std::clamp<qlonglong>(v.toLongLong(), 0, 1000000));
        }
        linhas.push_back(l);
    }
    if (q.lastError().isValid())
        return Erro{TextoErroBanco(q.lastError())};
    return linhas;
}

namespace {

const QString kNaoGravados = QStringLiteral("Fatores não gravados: ");

// Runs a prepared statement; the database's words on failure.
std::optional<Erro> Executa(QSqlQuery &q, const QString &sql, const QVariantList &valores)
{
    if (!q.prepare(sql))
        return Erro{kNaoGravados + TextoErroBanco(q.lastError())};
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return Erro{kNaoGravados + TextoErroBanco(q.lastError())};
    return std::nullopt;
}

std::optional<Erro> GravaLinhas(const QSqlDatabase &db, qint64 luminaria, const std::vector<LinhaFatores> &linhas,
                                ResumoImportacao &resumo)
{
    QSqlQuery q(db);
    if (auto falha = Executa(q, QStringLiteral("SELECT ID FROM TB_LUMINARIA WHERE ID = ?"), {luminaria}))
        return falha;
    if (!q.next())
        return Erro{kMsgLuminariaNaoCadastrada};
    for (const LinhaFatores &l : linhas) {
        const Refletancias &r = l.refletancias;
        QVariantList valores;
        for (int f : l.fatores)
            valores << qlonglong(f);
        if (auto falha = Executa(q,
                                 QStringLiteral("UPDATE TB_IES SET C1 = ?, C2 = ?, C3 = ?, C4 = ?, C5 = ?, C6 = ?, C7 = ?, "
                                                "C8 = ?, C9 = ?, C10 = ? WHERE IDLUM = ? AND TETO = ? AND PAREDE = ? AND PLATRB = ?"),
                                 valores + QVariantList{luminaria, qlonglong(r.teto), qlonglong(r.parede), qlonglong(r.plano)}))
            return falha;
        if (q.numRowsAffected() > 0) {
            ++resumo.substituidas;
            continue;
        }
        const auto codigo = ProximoValorGerador(db, QStringLiteral("GEN_TB_IES_ID"));
        if (!codigo)
            return Erro{kNaoGravados + codigo.Motivo()};
        if (auto falha = Executa(q,
                                 QStringLiteral("INSERT INTO TB_IES (IDCODIGO, IDLUM, TETO, PAREDE, PLATRB, C1, C2, C3, C4, C5, "
                                                "C6, C7, C8, C9, C10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 QVariantList{int(*codigo), luminaria, qlonglong(r.teto), qlonglong(r.parede), qlonglong(r.plano)}
                                     + valores))
            return falha;
        ++resumo.incluidas;
    }
    return std::nullopt;
}

} // namespace

Resultado<ResumoImportacao> GravaFatoresImportados(const QSqlDatabase &conexao, qint64 luminaria,
                                                    const std::vector<LinhaFatores> &linhas)
{
    QSqlDatabase db = conexao;
    if (!db.isOpen())
        return Erro{kNaoGravados + QStringLiteral("o banco de dados não está aberto.")};
    // The engine would write into a file no longer at its path, and the table would be lost.
    if (const auto arquivo = ChecaArquivoCatalogo(db); !arquivo)
        return Erro{kNaoGravados + arquivo.Motivo()};
    if (!db.transaction())
        return Erro{kNaoGravados + TextoErroBanco(db.lastError())};
    ResumoImportacao resumo;
    if (auto falha = GravaLinhas(db, luminaria, linhas, resumo)) {
        db.rollback();
        return *falha;
    }
    if (!db.commit()) {
        const QString texto = TextoErroBanco(db.lastError());
        db.rollback();
        return Erro{kNaoGravados + texto};
    }
    return resumo;
}
