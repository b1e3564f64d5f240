#pragma once
// The report of a project: first the schedule of its rooms (one line each, over as many pages as
// it takes), then each calculated room's pages as the one-room report prints them.
#include "calc/projeto.h"
#include "calc/resultado.h"
#include "report/pdf_ficha.h"
#include "report/relatorio.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One line of the schedule, as printed.
struct LinhaQuadro {
    QString ambiente, area, luminaria, grade, pedida, obtida;
    QStringList avisos;
};
QList<LinhaQuadro> LinhasQuadro(const Projeto &projeto);

// A room's report texts as the main window would show them with the room loaded and calculated;
// none when the room has no laid-out result to print.
std::optional<DadosRelatorio> DadosRelatorioDe(const Ambiente &a);

// The whole report (schedule, then the rooms) for the preview; its PDF is suggested beside the
// project's file, under the project's name. Refusal: the cause, in the user's words.
Resultado<DocumentoRelatorio> DocumentoProjeto(const Projeto &projeto, const QString &caminhoModelo = {});
// The whole PDF: schedule, then the rooms. Refusal: the cause, in the user's words.
Resultado<QByteArray> GeraPdfProjeto(const Projeto &projeto, const QString &caminhoModelo = {});
