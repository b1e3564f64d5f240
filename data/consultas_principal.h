#pragma once
// The main window's statements: the reflectance combinations of a luminaire
// (QRY_AMB_, QRY_VALOR_) and the luminaire picker's rows and pictures.
// Parameters arrive as the window's texts and are read here, strictly: a text
// that is no whole number finds no row.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QSqlDatabase;

// One distinct reflectance combination of tb_ies, each value as integer text ("80").
struct CombinacaoRefletancia {
    QString TETO;
    QString PAREDE;
    QString PLATRB;
};

// The answer of a statement: its rows, or the database's refusal in the user's words.
template <class Linha>
struct ResultadoConsulta {
    QList<Linha> linhas;
    QString erro; // empty when the statement ran
    bool Ok() const { return erro.isEmpty(); }
};

// QRY_AMB_: distinct (idlum, teto, parede, platrb) of tb_ies for pCodigoLuminaria; unsorted.
ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_AMB_(const QString &pCodigoLuminaria);
// QRY_VALOR_: distinct (teto, parede, platrb) of tb_ies for piTeto and pCodigoLuminaria; unsorted.
ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_VALOR_(const QString &piTeto, const QString &pCodigoLuminaria);

// A catalogue row as the picker lists it: every field of QP_LUMINARIA_ but the two
// pictures, which are read for the current row only (LeFigurasLuminaria).
struct LinhaCatalogo {
    QVariant ID;      // int
    QVariant DESLUM;  // text
    QVariant CODSAP;  // text
    QVariant FLXLAM;  // qlonglong
    QVariant QTDLAM;  // qlonglong
    QVariant LARGLAM; // double
    QVariant COMPLAM; // double
};
// Every row of tb_luminaria, in the order the database returns them.
ResultadoConsulta<LinhaCatalogo> LeCatalogoLuminarias();

// The two stored pictures of one luminaire: null arrays where the column is NULL.
struct FigurasLuminaria {
    QByteArray IMGLUM;
    QByteArray IMGCUR;
};
std::optional<FigurasLuminaria> LeFigurasLuminaria(const QVariant &id, QString *erro = nullptr);

// The same statements on a given connection (benchmarks, tests).
ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_AMB_Em(const QSqlDatabase &c, const QString &pCodigoLuminaria);
ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_VALOR_Em(const QSqlDatabase &c, const QString &piTeto,
                                                             const QString &pCodigoLuminaria);
ResultadoConsulta<LinhaCatalogo> LeCatalogoLuminariasEm(const QSqlDatabase &c);
std::optional<FigurasLuminaria> LeFigurasLuminariaEm(const QSqlDatabase &c, const QVariant &id, QString *erro = nullptr);
