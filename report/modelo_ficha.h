#pragma once
// The report template (FichaTecnica.fr3): an XML layout of our own, read at every report.
// The format is described at the top of FichaTecnica.fr3 and in report/LEIAME.md.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

inline constexpr const char *NomeArquivoModelo = "FichaTecnica.fr3";

enum class TipoElemento { Texto, Linha, Retangulo, Imagem, Figura };
enum class AjusteImagem { Natural, Proporcional };

struct ElementoFicha {
    TipoElemento tipo = TipoElemento::Texto;
    QRectF caixa;              // mm from the printable area's top left corner
    QString texto;             // fixed text (Texto without campo)
    QString campo;             // bound field of the data source (Texto, Imagem)
    QString figura;            // drawing of our own (Figura): "logotipo", "esquema_montagem"
    QString fonte = QStringLiteral("Arial");
    double tamanho = 10;       // pt
    bool negrito = false;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    int rotacao = 0;           // 0 or 90 (reads upwards)
    bool cresce = false;       // widens to the right to fit its text
    QColor cor = Qt::black;    // text, line
    QColor preenchimento;      // rectangle fill (invalid: none)
    QColor contorno;           // rectangle outline (invalid: none)
    double espessura = 0.26;   // mm, lines and outlines
    AjusteImagem ajuste = AjusteImagem::Proporcional;
    bool centraliza = true;    // pictures scaled to fit are centred in their box
};

struct ModeloFicha {
    QSizeF folha{210, 297};                 // mm
    QMarginsF margens{15, 10, 15, 10};      // left, top, right, bottom, mm
    bool moldura = true;                    // frame around the printable area
    double espessuraMoldura = 0.26;
    QList<ElementoFicha> elementos;
};

// The data source a template must name, and its fields (CDS_DADOS_).
inline constexpr const char *NomeFonteDados = "frxDBDataset1";

// Reads and checks a template. On failure returns nothing and says why in `erro`
// (for developers: the user sees one fixed message).
std::optional<ModeloFicha> LeModeloFicha(const QByteArray &xml, QString *erro = nullptr);
std::optional<ModeloFicha> LeArquivoModeloFicha(const QString &caminho, QString *erro = nullptr);
