#include "report/modelo_ficha.h"

#include "report/cds_dados.h"
#include "report/desenho_ficha.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// A template is a small file; anything larger is not one of ours.
constexpr qint64 kMaiorModelo = 4 * 1024 * 1024;
constexpr double kMaiorMedida = 2000; // mm

struct Leitor {
    QXmlStreamReader &xml;
    QString erro;

    bool Falha(const QString &texto)
    {
        if (erro.isEmpty())
            erro = QStringLiteral("linha %1: %2").arg(xml.lineNumber()).arg(texto);
        return false;
    }

    bool Confere(const QSet<QString> &permitidos)
    {
        for (const QXmlStreamAttribute &a : xml.attributes())
            if (!permitidos.contains(a.name().toString()))
                return Falha(QStringLiteral("atributo desconhecido \"%1\" em <%2>").arg(a.name(), xml.name()));
        return true;
    }

    std::optional<QString> Texto(const QString &nome)
    {
        if (!xml.attributes().hasAttribute(nome))
            return std::nullopt;
        return xml.attributes().value(nome).toString();
    }

    bool Numero(const QString &nome, double &saida, bool obrigatorio, double minimo = 0, double maximo = kMaiorMedida)
    {
        const auto t = Texto(nome);
        if (!t)
            return obrigatorio ? Falha(QStringLiteral("falta \"%1\" em <%2>").arg(nome, xml.name())) : true;
        bool ok = false;
        const double v = t->trimmed().toDouble(&ok); // XML numbers: decimal point
        if (!ok || !std::isfinite(v) || v < minimo || v > maximo)
            return Falha(QStringLiteral("valor inválido \"%1\" em %2").arg(*t, nome));
        saida = v;
        return true;
    }

    bool SimNao(const QString &nome, bool &saida)
    {
        const auto t = Texto(nome);
        if (!t)
            return true;
        if (*t == QLatin1String("sim"))
            saida = true;
        else if (*t == QLatin1String("nao") || *t == QLatin1String("não"))
            saida = false;
        else
            return Falha(QStringLiteral("\"%1\" deve ser sim ou nao").arg(nome));
        return true;
    }

    bool Cor(const QString &nome, QColor &saida)
    {
        const auto t = Texto(nome);
        if (!t)
            return true;
        if (*t == QLatin1String("nenhuma")) {
            saida = QColor();
            return true;
        }
        const QColor c = QColor::fromString(*t);
        if (!t->startsWith(QLatin1Char('#')) || !c.isValid())
            return Falha(QStringLiteral("cor inválida \"%1\"").arg(*t));
        saida = c;
        return true;
    }

    bool Caixa(ElementoFicha &e, bool comAltura)
    {
        double topo = 0, esquerda = 0, largura = 0, altura = 0;
        if (!Numero(QStringLiteral("topo"), topo, true) || !Numero(QStringLiteral("esquerda"), esquerda, true)
            || !Numero(QStringLiteral("largura"), largura, true)
            || !Numero(QStringLiteral("altura"), altura, comAltura))
            return false;
        e.caixa = QRectF(esquerda, topo, largura, altura);
        return true;
    }

    bool Campo(ElementoFicha &e, bool imagem)
    {
        const auto campo = Texto(QStringLiteral("campo"));
        if (!campo)
            return true;
        const auto dados = Texto(QStringLiteral("dados"));
        if (!dados || *dados != QLatin1String(NomeFonteDados))
            return Falha(QStringLiteral("o campo \"%1\" deve ser de dados=\"%2\"").arg(*campo, NomeFonteDados));
        const bool eImagem = *campo == QLatin1String(CampoImagemLuminaria);
        if (!TCdsDados::CampoExiste(*campo) || eImagem != imagem)
            return Falha(QStringLiteral("campo desconhecido \"%1\"").arg(*campo));
        e.campo = *campo;
        return true;
    }

    bool Fonte(ElementoFicha &e)
    {
        if (const auto f = Texto(QStringLiteral("fonte"))) {
            if (f->trimmed().isEmpty())
                return Falha(QStringLiteral("fonte vazia"));
            e.fonte = f->trimmed();
        }
        if (!Numero(QStringLiteral("tamanho"), e.tamanho, false, 1, 200) || !SimNao(QStringLiteral("negrito"), e.negrito)
            || !Cor(QStringLiteral("cor"), e.cor))
            return false;
        if (!e.cor.isValid())
            return Falha(QStringLiteral("o texto precisa de cor"));
        return true;
    }

    bool Texto(ElementoFicha &e)
    {
        static const QSet<QString> permitidos{"topo",  "esquerda", "largura", "altura",  "fonte", "tamanho", "negrito",
                                              "cor",   "alinhamento", "rotacao", "cresce", "dados", "campo"};
        if (!Confere(permitidos) || !Caixa(e, true) || !Fonte(e) || !Campo(e, false)
            || !SimNao(QStringLiteral("cresce"), e.cresce))
            return false;
        if (const auto a = Texto(QStringLiteral("alinhamento"))) {
            if (*a == QLatin1String("esquerda"))
                e.alinhamento = Qt::AlignLeft;
            else if (*a == QLatin1String("direita"))
                e.alinhamento = Qt::AlignRight;
            else if (*a == QLatin1String("centro"))
                e.alinhamento = Qt::AlignHCenter;
            else
                return Falha(QStringLiteral("alinhamento inválido \"%1\"").arg(*a));
        }
        if (const auto r = Texto(QStringLiteral("rotacao"))) {
            if (*r == QLatin1String("0"))
                e.rotacao = 0;
            else if (*r == QLatin1String("90"))
                e.rotacao = 90;
            else
                return Falha(QStringLiteral("rotação inválida \"%1\" (0 ou 90)").arg(*r));
        }
        const QString conteudo = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml.hasError())
            return Falha(xml.errorString());
        if (!e.campo.isEmpty() && !conteudo.trimmed().isEmpty())
            return Falha(QStringLiteral("texto com campo e conteúdo ao mesmo tempo"));
        e.texto = conteudo;
        return true;
    }

    bool Ajuste(ElementoFicha &e)
    {
        if (const auto a = Texto(QStringLiteral("ajuste"))) {
            if (*a == QLatin1String("natural"))
                e.ajuste = AjusteImagem::Natural;
            else if (*a == QLatin1String("proporcional"))
                e.ajuste = AjusteImagem::Proporcional;
            else
                return Falha(QStringLiteral("ajuste inválido \"%1\"").arg(*a));
        }
        return SimNao(QStringLiteral("centraliza"), e.centraliza);
    }

    bool Elemento(ModeloFicha &m)
    {
        ElementoFicha e;
        const QString nome = xml.name().toString();
        bool ok = false;
        if (nome == QLatin1String("texto")) {
            e.tipo = TipoElemento::Texto;
            return Texto(e) && (m.elementos << e, true);
        }
        if (nome == QLatin1String("linha")) {
            e.tipo = TipoElemento::Linha;
            ok = Confere({"topo", "esquerda", "largura", "espessura", "cor"}) && Caixa(e, false)
                 && Numero(QStringLiteral("espessura"), e.espessura, false, 0, 10) && Cor(QStringLiteral("cor"), e.cor);
            e.caixa.setHeight(0);
        } else if (nome == QLatin1String("retangulo")) {
            e.tipo = TipoElemento::Retangulo;
            e.contorno = Qt::black;
            ok = Confere({"topo", "esquerda", "largura", "altura", "espessura", "preenchimento", "contorno"})
                 && Caixa(e, true) && Numero(QStringLiteral("espessura"), e.espessura, false, 0, 10)
                 && Cor(QStringLiteral("preenchimento"), e.preenchimento) && Cor(QStringLiteral("contorno"), e.contorno);
        } else if (nome == QLatin1String("imagem")) {
            e.tipo = TipoElemento::Imagem;
            ok = Confere({"topo", "esquerda", "largura", "altura", "dados", "campo", "ajuste", "centraliza"})
                 && Caixa(e, true) && Campo(e, true) && Ajuste(e);
            if (ok && e.campo.isEmpty())
                ok = Falha(QStringLiteral("imagem sem campo"));
        } else if (nome == QLatin1String("figura")) {
            e.tipo = TipoElemento::Figura;
            ok = Confere({"topo", "esquerda", "largura", "altura", "nome", "ajuste", "centraliza"}) && Caixa(e, true)
                 && Ajuste(e);
            if (ok) {
                e.figura = Texto(QStringLiteral("nome")).value_or(QString());
                if (!TamanhoNaturalFigura(e.figura).isValid())
                    ok = Falha(QStringLiteral("figura desconhecida \"%1\"").arg(e.figura));
            }
        } else {
            return Falha(QStringLiteral("elemento desconhecido <%1>").arg(nome));
        }
        if (!ok)
            return false;
        m.elementos << e;
        xml.skipCurrentElement();
        return true;
    }

    bool Pagina(ModeloFicha &m)
    {
        double esquerda = 0, topo = 0, direita = 0, base = 0, largura = 0, altura = 0;
        if (!Confere({"largura", "altura", "esquerda", "direita", "topo", "base", "moldura"})
            || !Numero(QStringLiteral("largura"), largura, true, 10) || !Numero(QStringLiteral("altura"), altura, true, 10)
            || !Numero(QStringLiteral("esquerda"), esquerda, true) || !Numero(QStringLiteral("direita"), direita, true)
            || !Numero(QStringLiteral("topo"), topo, true) || !Numero(QStringLiteral("base"), base, true)
            || !SimNao(QStringLiteral("moldura"), m.moldura))
            return false;
        if (esquerda + direita >= largura || topo + base >= altura)
            return Falha(QStringLiteral("margens maiores que a folha"));
        m.folha = QSizeF(largura, altura);
        m.margens = QMarginsF(esquerda, topo, direita, base);
        xml.skipCurrentElement();
        return true;
    }

    // Elements of <ficha> or of a <banda>; a band only groups, its children keep page positions.
    bool Filhos(ModeloFicha &m, bool &temPagina)
    {
        while (xml.readNextStartElement()) {
            const QString nome = xml.name().toString();
            if (nome == QLatin1String("pagina")) {
                if (temPagina)
                    return Falha(QStringLiteral("mais de uma <pagina>"));
                temPagina = true;
                if (!Pagina(m))
                    return false;
            } else if (nome == QLatin1String("banda")) {
                ElementoFicha faixa;
                if (!Confere({"nome", "topo", "esquerda", "largura", "altura"}) || !Caixa(faixa, true)
                    || !Filhos(m, temPagina))
                    return false;
            } else if (!Elemento(m)) {
                return false;
            }
        }
        return !xml.hasError() || Falha(xml.errorString());
    }

    std::optional<ModeloFicha> Le()
    {
        if (!xml.readNextStartElement() || xml.name() != QLatin1String("ficha")) {
            Falha(xml.hasError() ? xml.errorString() : QStringLiteral("a raiz deve ser <ficha>"));
            return std::nullopt;
        }
        double versao = 0;
        if (!Confere({"versao"}) || !Numero(QStringLiteral("versao"), versao, true, 1, 1))
            return std::nullopt;
        ModeloFicha m;
        bool temPagina = false;
        if (!Filhos(m, temPagina))
            return std::nullopt;
        if (!temPagina) {
            Falha(QStringLiteral("falta <pagina>"));
            return std::nullopt;
        }
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError()) {
            Falha(xml.errorString());
            return std::nullopt;
        }
        return m;
    }
};

} // namespace

std::optional<ModeloFicha> LeModeloFicha(const QByteArray &xml, QString *erro)
{
    QXmlStreamReader leitor(xml);
    Leitor l{leitor, {}};
    auto m = l.Le();
    if (erro)
        *erro = m ? QString() : l.erro;
    return m;
}

std::optional<ModeloFicha> LeArquivoModeloFicha(const QString &caminho, QString *erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return std::nullopt;
    }
    if (f.size() > kMaiorModelo) {
        if (erro)
            *erro = QStringLiteral("arquivo grande demais para um modelo");
        return std::nullopt;
    }
    return LeModeloFicha(f.readAll(), erro);
}
