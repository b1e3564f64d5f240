#pragma once
// The report's and the technical window's statements on CONEXAO_ (no SQL in the windows).
// The code arrives as the main window shows it (text); it is read strictly as a whole
// number here and bound as one: a text that is no code finds no row.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Result of a statement: the row (if any) or the database's refusal.
template <class Linha>
struct ResultadoLeitura {
    std::optional<Linha> linha;
    QString erro; // empty: the statement ran
    bool Falhou() const { return !erro.isEmpty(); }
};

// QRY_LUM_: SELECT TB_LUMINARIA.IMGLUM FROM TB_LUMINARIA WHERE TB_LUMINARIA.ID = :ID
ResultadoLeitura<QByteArray> QRY_LUM_(const QString &ID);

// QRY_DADOS_: id, deslum, qtdlam, flxlam, tiplam, imglum, imgcur of the luminaire `codigo`.
struct DadosLuminaria {
    QVariant ID, DESLUM, QTDLAM, FLXLAM, TIPLAM;
    QByteArray IMGLUM, IMGCUR;
};
ResultadoLeitura<DadosLuminaria> QRY_DADOS_(const QString &codigo);
