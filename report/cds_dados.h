#pragma once
// CDS_DADOS_: the report's one-record dataset. Every field but the picture is a text of
// fixed width; a longer text is cut to the width without notice, as the report prints it.
#include "report/memorial.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct CampoFicha {
    const char *nome;
    int largura; // characters; 0 for the picture
};

// The fields in the order the report record is filled.
const QList<CampoFicha> &CamposFicha();
inline constexpr const char *CampoImagemLuminaria = "IMAGEM_LUMINARIA";

class TCdsDados {
public:
    // Empties the dataset and starts its one new record.
    void NovoRegistro();
    // Copies a text into a field, cut to the field's width. False for an unknown field.
    bool DefineTexto(const QString &campo, const QString &valor);
    void DefineImagem(const QByteArray &bytes) { vImagem = bytes; }
    // The second page's figures; a record without them prints the first page alone.
    void DefineMemorial(const std::optional<MemorialCalculo> &memorial) { vMemorial = memorial; }
    // Stores the record; only a stored record is read by the report.
    void Grava() { vGravado = true; }

    bool TemRegistro() const { return vGravado; }
    QString Texto(const QString &campo) const { return vTextos.value(campo); }
    QByteArray Imagem() const { return vImagem; }
    const std::optional<MemorialCalculo> &Memorial() const { return vMemorial; }
    static bool CampoExiste(const QString &campo);

private:
    QHash<QString, QString> vTextos;
    QByteArray vImagem;
    std::optional<MemorialCalculo> vMemorial;
    bool vGravado = false;
};

// The one dataset: it keeps the last report's record until the next report empties it.
TCdsDados &CDS_DADOS_();
