#pragma once
// The report's and the technical window's statements. The code arrives as the main window
// shows it (text); it is read strictly as a whole number and bound as one: a text that is no
// code finds no row (an empty optional), which is no failure.
#include "calc/resultado.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

class QSqlDatabase;

// QRY_LUM_: SELECT TB_LUMINARIA.IMGLUM FROM TB_LUMINARIA WHERE TB_LUMINARIA.ID = :ID
Resultado<std::optional<QByteArray>> QRY_LUM_(const QSqlDatabase &conexao, const QString &ID);

// QRY_DADOS_: id, deslum, qtdlam, flxlam, tiplam, imglum, imgcur of the luminaire `codigo`.
struct DadosLuminaria {
    QVariant ID, DESLUM, QTDLAM, FLXLAM, TIPLAM;
    QByteArray IMGLUM, IMGCUR;
};
Resultado<std::optional<DadosLuminaria>> QRY_DADOS_(const QSqlDatabase &conexao, const QString &codigo);
