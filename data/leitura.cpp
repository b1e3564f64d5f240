#include "data/leitura.h"

#include "data/erro_banco.h"

#include <QSqlDriver>
#include <QSqlError>

#include <ibase.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

QString TextoStatus(const ISC_STATUS *status)
{
    QStringList partes;
    char buffer[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        partes << QString::fromUtf8(buffer).trimmed();
    return partes.join(QStringLiteral(" - "));
}

bool Falhou(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

Erro ErroStatus(const ISC_STATUS *status)
{
    return Erro{TextoErroBanco(QSqlError(QString(), TextoStatus(status)))};
}

struct Sqlda {
    std::vector<char> memoria;
    XSQLDA *da() { return reinterpret_cast<XSQLDA *>(memoria.data()); }
    const XSQLDA *da() const { return reinterpret_cast<const XSQLDA *>(memoria.data()); }
    void Reserva(int n)
    {
        memoria.assign(XSQLDA_LENGTH(std::max(n, 1)), 0);
        da()->version = SQLDA_VERSION1;
        da()->sqln = short(std::max(n, 1));
    }
};

} // namespace

struct TransacaoLeitura::Estado {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status{};
    std::optional<Erro> falha;
};

TransacaoLeitura::TransacaoLeitura(const QSqlDatabase &conexao) : vEstado(std::make_unique<Estado>())
{
    Estado &e = *vEstado;
    const QVariant h = conexao.isOpen() && conexao.driver() ? conexao.driver()->handle() : QVariant();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle))) {
        e.falha = Erro{QStringLiteral("sem conexão com o banco de dados")};
        return;
    }
    std::memcpy(&e.db, h.constData(), sizeof e.db);
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (isc_start_transaction(e.status, &e.tr, 1, &e.db, short(sizeof tpb), tpb) || Falhou(e.status)) {
        e.falha = ErroStatus(e.status);
        e.tr = 0;
    }
}

TransacaoLeitura::~TransacaoLeitura()
{
    if (vEstado->tr)
        isc_commit_transaction(vEstado->status, &vEstado->tr);
}

Resultado<> TransacaoLeitura::Valida() const
{
    if (vEstado->falha)
        return *vEstado->falha;
    return {};
}

// ---------------------------------------------------------------------------------------------

struct ConsultaLeitura::Estado {
    isc_stmt_handle st = 0;
    ISC_STATUS_ARRAY status{};
    Sqlda saida, entrada;
    std::vector<std::vector<char>> dados;
    std::vector<short> nulos;
    std::vector<QByteArray> parametros;
    std::vector<short> nulosParametros;
    bool aberto = false; // a cursor is open
    bool select = false;
};

ConsultaLeitura::ConsultaLeitura(TransacaoLeitura &transacao) : vTransacao(transacao), vEstado(std::make_unique<Estado>()) {}

ConsultaLeitura::~ConsultaLeitura()
{
    if (vEstado->st)
        isc_dsql_free_statement(vEstado->status, &vEstado->st, DSQL_drop);
}

Resultado<> ConsultaLeitura::Prepara(const QString &sql)
{
    if (auto t = vTransacao.Valida(); !t)
        return Erro{t.Motivo()};
    TransacaoLeitura::Estado &tr = vTransacao.Interno();
    Estado &e = *vEstado;
    if (e.st)
        isc_dsql_free_statement(e.status, &e.st, DSQL_drop);
    e.st = 0;
    e.aberto = false;
    if (isc_dsql_allocate_statement(e.status, &tr.db, &e.st))
        return ErroStatus(e.status);
    e.saida.Reserva(20);
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_prepare(e.status, &tr.tr, &e.st, 0, texto.constData(), SQL_DIALECT_V6, e.saida.da()))
        return ErroStatus(e.status);
    if (e.saida.da()->sqld > e.saida.da()->sqln) {
        const int n = e.saida.da()->sqld;
        e.saida.Reserva(n);
        if (isc_dsql_describe(e.status, &e.st, SQLDA_VERSION1, e.saida.da()))
            return ErroStatus(e.status);
    }
    XSQLDA *s = e.saida.da();
    e.select = s->sqld > 0;
    e.dados.assign(size_t(s->sqld), {});
    e.nulos.assign(size_t(s->sqld), 0);
    for (int i = 0; i < s->sqld; ++i) {
        XSQLVAR &v = s->sqlvar[i];
        const int tipo = v.sqltype & ~1;
        size_t tamanho = size_t(v.sqllen);
        if (tipo == SQL_VARYING)
            tamanho += sizeof(short);
        e.dados[size_t(i)].assign(tamanho + 1, 0);
        v.sqldata = e.dados[size_t(i)].data();
        v.sqlind = &e.nulos[size_t(i)];
    }
    e.entrada.Reserva(10);
    if (isc_dsql_describe_bind(e.status, &e.st, SQLDA_VERSION1, e.entrada.da()))
        return ErroStatus(e.status);
    if (e.entrada.da()->sqld > e.entrada.da()->sqln) {
        const int n = e.entrada.da()->sqld;
        e.entrada.Reserva(n);
        if (isc_dsql_describe_bind(e.status, &e.st, SQLDA_VERSION1, e.entrada.da()))
            return ErroStatus(e.status);
    }
    return {};
}

Resultado<> ConsultaLeitura::Executa(const QVariantList &parametros)
{
    Estado &e = *vEstado;
    if (!e.st)
        return Erro{QStringLiteral("consulta não preparada")};
    TransacaoLeitura::Estado &tr = vTransacao.Interno();
    if (e.aberto) {
        isc_dsql_free_statement(e.status, &e.st, DSQL_close);
        e.aberto = false;
    }
    XSQLDA *in = e.entrada.da();
    if (parametros.size() != in->sqld)
        return Erro{QStringLiteral("número de parâmetros incorreto")};
    e.parametros.assign(size_t(in->sqld), {});
    e.nulosParametros.assign(size_t(in->sqld), 0);
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR &v = in->sqlvar[i];
        const QVariant &p = parametros[i];
        QByteArray &b = e.parametros[size_t(i)];
        const int tipo = p.typeId();
        const bool descritoTexto = (v.sqltype & ~1) == SQL_TEXT || (v.sqltype & ~1) == SQL_VARYING;
        if (tipo == QMetaType::QString) {
            b = p.toString().toUtf8();
            v.sqltype = SQL_TEXT + 1;
            v.sqllen = short(std::min<qsizetype>(b.size(), 32000));
            if (!descritoTexto)
                v.sqlsubtype = 4; // UTF8: the database converts the text as it would the driver's
            v.sqlscale = 0;
        } else if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
            const double d = p.toDouble();
            b = QByteArray(reinterpret_cast<const char *>(&d), sizeof d);
            v.sqltype = SQL_DOUBLE + 1;
            v.sqllen = sizeof(double);
            v.sqlscale = 0;
        } else {
            const ISC_INT64 n = p.toLongLong();
            b = QByteArray(reinterpret_cast<const char *>(&n), sizeof n);
            v.sqltype = SQL_INT64 + 1;
            v.sqllen = sizeof(ISC_INT64);
            v.sqlscale = 0;
        }
        b.detach();
        v.sqldata = b.data();
        e.nulosParametros[size_t(i)] = p.isNull() ? -1 : 0;
        v.sqlind = &e.nulosParametros[size_t(i)];
    }
    if (isc_dsql_execute(e.status, &tr.tr, &e.st, SQL_DIALECT_V6, in->sqld ? in : nullptr))
        return ErroStatus(e.status);
    e.aberto = e.select;
    vFalha.reset();
    return {};
}

bool ConsultaLeitura::Proxima()
{
    Estado &e = *vEstado;
    if (!e.aberto)
        return false;
    const ISC_STATUS r = isc_dsql_fetch(e.status, &e.st, SQL_DIALECT_V6, e.saida.da());
    if (r == 0)
        return true;
    if (r != 100)
        vFalha = ErroStatus(e.status);
    isc_dsql_free_statement(e.status, &e.st, DSQL_close);
    e.aberto = false;
    return false;
}

int ConsultaLeitura::Colunas() const
{
    return vEstado->st ? vEstado->saida.da()->sqld : 0;
}

QString ConsultaLeitura::Nome(int coluna) const
{
    const XSQLVAR &v = vEstado->saida.da()->sqlvar[coluna];
    return QString::fromUtf8(v.aliasname, v.aliasname_length);
}

bool ConsultaLeitura::EhTexto(int coluna) const
{
    const int t = vEstado->saida.da()->sqlvar[coluna].sqltype & ~1;
    return t == SQL_TEXT || t == SQL_VARYING;
}

bool ConsultaLeitura::EhBlob(int coluna) const
{
    return (vEstado->saida.da()->sqlvar[coluna].sqltype & ~1) == SQL_BLOB;
}

qlonglong ConsultaLeitura::MaiorInteiro(int coluna) const
{
    const XSQLVAR &v = vEstado->saida.da()->sqlvar[coluna];
    if (v.sqlscale != 0)
        return 0;
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
        return 32767;
    case SQL_LONG:
        return 2147483647;
    case SQL_INT64:
        return std::numeric_limits<qlonglong>::max();
    default:
        return 0;
    }
}

QVariant ConsultaLeitura::Valor(int coluna) const
{
    const Estado &e = *vEstado;
    if (coluna < 0 || coluna >= Colunas())
        return {};
    const XSQLVAR &v = e.saida.da()->sqlvar[coluna];
    const int tipo = v.sqltype & ~1;
    const bool nulo = (v.sqltype & 1) && *v.sqlind < 0;
    auto escala = [&](qlonglong n) -> QVariant {
        if (v.sqlscale == 0)
            return tipo == SQL_INT64 ? QVariant(n) : QVariant(int(n));
        double d = double(n);
        for (int s = v.sqlscale; s < 0; ++s)
            d /= 10.0;
        return d;
    };
    switch (tipo) {
    case SQL_VARYING: {
        if (nulo)
            return QVariant(QMetaType::fromType<QString>());
        short n = 0;
        std::memcpy(&n, v.sqldata, sizeof n);
        return QString::fromUtf8(v.sqldata + sizeof(short), n);
    }
    case SQL_TEXT:
        if (nulo)
            return QVariant(QMetaType::fromType<QString>());
        return QString::fromUtf8(v.sqldata, v.sqllen);
    case SQL_SHORT: {
        if (nulo)
            return v.sqlscale ? QVariant(QMetaType::fromType<double>()) : QVariant(QMetaType::fromType<int>());
        short n = 0;
        std::memcpy(&n, v.sqldata, sizeof n);
        return escala(n);
    }
    case SQL_LONG: {
        if (nulo)
            return v.sqlscale ? QVariant(QMetaType::fromType<double>()) : QVariant(QMetaType::fromType<int>());
        ISC_LONG n = 0;
        std::memcpy(&n, v.sqldata, sizeof n);
        return escala(n);
    }
    case SQL_INT64: {
        if (nulo)
            return v.sqlscale ? QVariant(QMetaType::fromType<double>()) : QVariant(QMetaType::fromType<qlonglong>());
        ISC_INT64 n = 0;
        std::memcpy(&n, v.sqldata, sizeof n);
        return escala(n);
    }
    case SQL_FLOAT: {
        if (nulo)
            return QVariant(QMetaType::fromType<double>());
        float f = 0;
        std::memcpy(&f, v.sqldata, sizeof f);
        return double(f);
    }
    case SQL_DOUBLE: {
        if (nulo)
            return QVariant(QMetaType::fromType<double>());
        double d = 0;
        std::memcpy(&d, v.sqldata, sizeof d);
        return d;
    }
    case SQL_BLOB:
        if (vSoPresenca)
            return !nulo;
        if (nulo)
            return QVariant(QMetaType::fromType<QByteArray>());
        if (auto b = Blob(coluna))
            return *b;
        return QVariant(QMetaType::fromType<QByteArray>());
    default:
        return nulo ? QVariant() : QVariant(QStringLiteral("?"));
    }
}

Resultado<QByteArray> ConsultaLeitura::Blob(int coluna) const
{
    if (coluna < 0 || coluna >= Colunas() || !EhBlob(coluna))
        return QByteArray();
    const XSQLVAR &v = vEstado->saida.da()->sqlvar[coluna];
    if ((v.sqltype & 1) && *v.sqlind < 0)
        return QByteArray();
    TransacaoLeitura::Estado &tr = vTransacao.Interno();
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD id;
    std::memcpy(&id, v.sqldata, sizeof id);
    if (isc_open_blob2(status, &tr.db, &tr.tr, &blob, &id, 0, nullptr))
        return ErroStatus(status);
    QByteArray bytes;
    char pedaco[32768];
    for (;;) {
        unsigned short lidos = 0;
        const ISC_STATUS r = isc_get_segment(status, &blob, &lidos, sizeof pedaco, pedaco);
        if (r == 0 || status[1] == isc_segment) {
            bytes.append(pedaco, lidos);
            continue;
        }
        if (status[1] == isc_segstr_eof)
            break;
        const Erro falha = ErroStatus(status);
        isc_close_blob(status, &blob);
        return falha;
    }
    isc_close_blob(status, &blob);
    return bytes;
}

// ---------------------------------------------------------------------------------------------

CursorLeitura::CursorLeitura(const QSqlDatabase &conexao, QList<EtapaLeitura> etapas, Ajuste ajuste)
    : vTransacao(conexao), vConsulta(vTransacao), vEtapas(std::move(etapas)), vAjuste(std::move(ajuste))
{
    vConsulta.SoPresencaDeBlob(true);
}

Resultado<std::shared_ptr<CursorLeitura>> CursorLeitura::Abre(const QSqlDatabase &conexao, QList<EtapaLeitura> etapas,
                                                              Ajuste ajuste)
{
    auto c = std::make_shared<CursorLeitura>(conexao, std::move(etapas), std::move(ajuste));
    if (auto t = c->vTransacao.Valida(); !t)
        return Erro{t.Motivo()};
    if (auto r = c->IniciaEtapa(); !r)
        return Erro{r.Motivo()};
    return c;
}

Resultado<> CursorLeitura::IniciaEtapa()
{
    if (vEtapa >= vEtapas.size()) {
        vFim = true;
        return {};
    }
    const EtapaLeitura &e = vEtapas[vEtapa];
    if (auto r = vConsulta.Prepara(e.sql); !r)
        return r;
    return vConsulta.Executa(e.parametros);
}

Resultado<QList<QVariantList>> CursorLeitura::Proximas(int n)
{
    QList<QVariantList> linhas;
    while (!vFim && linhas.size() < n) {
        if (vConsulta.Proxima()) {
            QVariantList linha;
            const int colunas = vConsulta.Colunas();
            linha.reserve(colunas);
            for (int i = 0; i < colunas; ++i)
                linha << vConsulta.Valor(i);
            linhas << (vAjuste ? vAjuste(std::move(linha)) : linha);
            continue;
        }
        if (const auto falha = vConsulta.Falha()) {
            vFim = true;
            return *falha;
        }
        ++vEtapa;
        if (auto r = IniciaEtapa(); !r) {
            vFim = true;
            return Erro{r.Motivo()};
        }
    }
    return linhas;
}
