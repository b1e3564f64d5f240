#pragma once
// The main window's statements: the reflectance combinations of a luminaire
// (QRY_AMB_, QRY_VALOR_) and the pictures of the picker's current row (its rows: AbreConsulta
// over QP_LUMINARIA_, data/manutencao.h).
// Parameters arrive as the window's texts and are read here, strictly: a text
// that is no whole number finds no row (an empty list, no failure).
#include "calc/resultado.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QSqlDatabase;

// One distinct reflectance combination of tb_ies, each value as integer text ("80").
struct CombinacaoRefletancia {
    QString TETO;
    QString PAREDE;
    QString PLATRB;
};

// QRY_AMB_: distinct (idlum, teto, parede, platrb) of tb_ies for pCodigoLuminaria; unsorted.
Resultado<QList<CombinacaoRefletancia>> QRY_AMB_(const QSqlDatabase &conexao, const QString &pCodigoLuminaria);
// QRY_VALOR_: distinct (teto, parede, platrb) of tb_ies for piTeto and pCodigoLuminaria; unsorted.
Resultado<QList<CombinacaoRefletancia>> QRY_VALOR_(const QSqlDatabase &conexao, const QString &piTeto,
                                                   const QString &pCodigoLuminaria);

// The two stored pictures of one luminaire: null arrays where the column is NULL, or when
// `id` is no key.
struct FigurasLuminaria {
    QByteArray IMGLUM;
    QByteArray IMGCUR;
};
Resultado<FigurasLuminaria> LeFigurasLuminaria(const QSqlDatabase &conexao, const QVariant &id);
