// The calculation report: record, checks and messages, template, PDF (pages, texts, picture,
// metadata, viewer preferences), preview and export.
#include "calc/desenho.h"
#include "calc/numeros.h"
#include "report/desenho_ficha.h"
#include "report/frm_visualiza_ficha.h"
#include "report/pdf_ficha.h"
#include "report/relatorio.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QScrollBar>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <memory>
#include <unistd.h>

namespace {

constexpr int kSemImagem = 900, kImagemDanificada = 901, kImagemPng = 902;

// Text of the whole PDF, or of one page.
QString TextoPdf(const QString &caminho, int pagina = 0)
{
    QProcess p;
    QStringList argumentos{QStringLiteral("-layout")};
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), argumentos << caminho << QStringLiteral("-"));
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Word boxes from pdftotext -bbox, in points from the sheet's top left corner.
QMultiHash<QString, QRectF> PalavrasPdf(const QString &caminho, int pagina = 0)
{
    QProcess p;
    QStringList argumentos{QStringLiteral("-bbox")};
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), argumentos << caminho << QStringLiteral("-"));
    QMultiHash<QString, QRectF> r;
    if (!p.waitForFinished(20000))
        return r;
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = palavra.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        r.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return r;
}

constexpr double Pt(double mm) { return mm * 72 / 25.4; }

struct InfoPdf {
    int paginas = 0;
    int imagens = 0;
    std::string titulo, assunto;
    bool cifrado = true, temSumario = true, imprime = false, copia = false, altera = false, anota = false;
    QPDFObjectHandle preferencias;
    std::shared_ptr<QPDF> pdf;
};

InfoPdf LePdf(const QString &caminho)
{
    InfoPdf r;
    r.pdf = std::make_shared<QPDF>();
    r.pdf->processFile(QFile::encodeName(caminho).constData());
    const auto paginas = QPDFPageDocumentHelper(*r.pdf).getAllPages();
    r.paginas = int(paginas.size());
    for (auto pagina : paginas)
        r.imagens += int(QPDFPageObjectHelper(pagina).getImages().size());
    QPDFObjectHandle info = r.pdf->getTrailer().getKey("/Info");
    if (info.isDictionary()) {
        if (info.getKey("/Title").isString())
            r.titulo = info.getKey("/Title").getUTF8Value();
        if (info.getKey("/Subject").isString())
            r.assunto = info.getKey("/Subject").getUTF8Value();
    }
    r.cifrado = r.pdf->isEncrypted();
    r.temSumario = r.pdf->getRoot().hasKey("/Outlines");
    r.imprime = r.pdf->allowPrintHighRes();
    r.copia = r.pdf->allowExtractAll();
    r.altera = r.pdf->allowModifyAll();
    r.anota = r.pdf->allowModifyAnnotation();
    r.preferencias = r.pdf->getRoot().getKey("/ViewerPreferences");
    return r;
}

// Closes the preview once it is up, checking what it shows first.
struct FechaPrevia {
    int abertas = 0;
    double zoom = 0;
    int paginas = 0;
    QTimer timer;
    FechaPrevia()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *p = qobject_cast<TFrmVisualizaFicha *>(QApplication::activeModalWidget())) {
                ++abertas;
                zoom = p->Previa()->zoomFactor();
                paginas = p->Previa()->pageCount();
                p->reject();
            }
        });
        timer.start();
    }
};

} // namespace

class TstFicha : public QObject {
    Q_OBJECT
    std::unique_ptr<apoio::BancoTemporario> vBanco;
    QTemporaryDir vPasta;
    QString vModelo;

    QString Pdf(const DadosRelatorio &d, const QString &nome = QStringLiteral("ficha.pdf"), QString modelo = {})
    {
        ModeloFicha m;
        QString causa;
        if (auto f = PreparaFichaTecnica(d, modelo.isEmpty() ? vModelo : modelo, m, &causa)) {
            qWarning() << f->mensagem << causa;
            return {};
        }
        const auto pdf = GeraPdfFicha(m, CDS_DADOS_(), LayoutFicha(m));
        const QString caminho = vPasta.filePath(nome);
        if (!pdf || !GravaArquivoPdf(caminho, *pdf))
            return {};
        return caminho;
    }

private slots:
    void initTestCase()
    {
        vBanco = std::make_unique<apoio::BancoTemporario>(apoio::BancoTemporario::Conteudo::Amostra);
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
        QVERIFY(vBanco->InsereLuminaria(kSemImagem, QStringLiteral("SEM FOTO")));
        QVERIFY(vBanco->InsereLuminaria(kImagemDanificada, QStringLiteral("FOTO DANIFICADA")));
        QVERIFY(vBanco->Executa(QStringLiteral("UPDATE TB_LUMINARIA SET IMGLUM = ? WHERE ID = ?"),
                                {QByteArray("BM isto não é uma imagem"), kImagemDanificada}));
        QVERIFY(vBanco->InsereLuminaria(kImagemPng, QStringLiteral("FOTO PNG")));
        QImage png(40, 20, QImage::Format_RGB32);
        png.fill(Qt::red);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        png.save(&b, "PNG");
        QVERIFY(vBanco->Executa(QStringLiteral("UPDATE TB_LUMINARIA SET IMGLUM = ? WHERE ID = ?"), {bytes, kImagemPng}));
        vModelo = CaminhoModeloFicha(apoio::PastaFonte() + QStringLiteral("/report"));
        QVERIFY(QFile::exists(vModelo));
    }

    // The first page with the eighteen texts and the luminaire's picture, the memorial after
    // it, and the PDF settings.
    void pdfDeUmCalculo()
    {
        const DadosRelatorio d = apoio::FichaExemplo();
        const QString caminho = Pdf(d);
        QVERIFY(!caminho.isEmpty());

        const InfoPdf info = LePdf(caminho);
        QCOMPARE(info.paginas, 2);
        QCOMPARE(info.imagens, 1); // logo and scheme are drawings, the luminaire's photo the only image
        QCOMPARE(QString::fromStdString(info.titulo), QStringLiteral("Ficha Técnica"));
        QCOMPARE(QString::fromStdString(info.assunto), QStringLiteral("Norvik PDF"));
        QVERIFY(!info.cifrado);
        QVERIFY(!info.temSumario);
        QVERIFY(info.imprime && info.copia && info.altera && info.anota);
        QPDFObjectHandle vp = info.preferencias;
        QVERIFY(vp.isDictionary());
        QCOMPARE(vp.getKey("/HideToolbar").getBoolValue(), true);
        QCOMPARE(vp.getKey("/HideMenubar").getBoolValue(), true);
        QCOMPARE(vp.getKey("/HideWindowUI").getBoolValue(), false);
        QCOMPARE(vp.getKey("/FitWindow").getBoolValue(), true);
        QCOMPARE(vp.getKey("/CenterWindow").getBoolValue(), false);
        QCOMPARE(QString::fromStdString(vp.getKey("/PrintScaling").getName()), QStringLiteral("/None"));

        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), caminho});
        QVERIFY(check.waitForFinished(20000));
        QCOMPARE(check.exitCode(), 0);

        const QString texto = TextoPdf(caminho, 1);
        const QStringList esperados{
            "CÁLCULO LUMINOTÉCNICO", "Ambiente:", d.NomeAmbiente, "Altura de instalação das luminárias:",
            "Índice de reflexão:", "Teto:", "Parede", "Piso", "limpo, médio ou sujo", "lúmens/luminária",
            "Modelo da luminária:", d.ModeloLuminaria, "Quantidade:", "luminárias", "Iluminância:",
            "Esquema de montagem:", "(m)", d.Largura, d.Comprimento, d.Altura, d.AlturaInstalacao, d.PlanoTrabalho,
            d.FatorPerda, d.FluxoLuminoso, d.QtdeLuminaria, d.Iluminancia, d.DistLargLum, d.DistCompLum,
            d.DistLargLumParede, d.DistCompLumParede};
        for (const QString &e : esperados)
            QVERIFY2(texto.contains(e), qPrintable(e));
        // The reflectances stand on their lines with the percent sign.
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Teto:\\s+80\\s+%"))));
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Largura do ambiente:\\.+\\s+8,00\\s+m"))));
    }

    // The first page is the one-page report as it was, its number added and nothing moved; the
    // second, the memorial, carries every figure of the calculation beside its caption.
    void memorialNaSegundaPagina()
    {
        DadosRelatorio semMemorial = apoio::FichaExemplo();
        semMemorial.Memorial.reset();
        const QString so = Pdf(semMemorial, QStringLiteral("so.pdf"));
        QCOMPARE(LePdf(so).paginas, 1);
        QVERIFY(!TextoPdf(so).contains(QStringLiteral("Página")));
        const QString caminho = Pdf(apoio::FichaExemplo(), QStringLiteral("memorial.pdf"));
        QVERIFY(!caminho.isEmpty());
        if (const QString capturas = qEnvironmentVariable("VELTRA_CAPTURAS"); !capturas.isEmpty()) {
            QFile::remove(QDir(capturas).filePath(QStringLiteral("ficha.pdf")));
            QFile::copy(caminho, QDir(capturas).filePath(QStringLiteral("ficha.pdf")));
        }

        auto palavras = [](const QMultiHash<QString, QRectF> &h) {
            QStringList l;
            for (auto it = h.cbegin(); it != h.cend(); ++it)
                l << QStringLiteral("%1@%2,%3").arg(it.key()).arg(qRound(it.value().left() * 10)).arg(qRound(it.value().top() * 10));
            l.sort();
            return l;
        };
        const QStringList antes = palavras(PalavrasPdf(so, 1));
        QStringList depois = palavras(PalavrasPdf(caminho, 1));
        QVERIFY(antes.size() > 50);
        for (const QString &w : antes)
            QVERIFY2(depois.removeOne(w), qPrintable(w));
        QStringList acrescentadas;
        for (const QString &w : depois)
            acrescentadas << w.section(QLatin1Char('@'), 0, 0);
        acrescentadas.sort();
        QCOMPARE(acrescentadas, (QStringList{"1", "2", "Página", "de"}));
        QVERIFY(TextoPdf(caminho, 1).contains(QStringLiteral("Página 1 de 2")));

        const QString texto = TextoPdf(caminho, 2);
        const QStringList esperados{
            "CÁLCULO LUMINOTÉCNICO", "Memorial de cálculo", "Calculado em 14/03/2026 09:30", "Página 2 de 2",
            "Nome:\\s+SALA DE REUNIÕES", "Comprimento \\(C\\):\\s+10,00 m", "Largura \\(L\\):\\s+8,00 m",
            "Área \\(A = C × L\\):\\s+80,00 m²", "Altura útil \\(h\\):\\s+2,15 m",
            "Refletâncias \\(teto/parede/piso\\):\\s+80 / 50 / 10 %", "Condição do ambiente:\\s+Médio",
            "Iluminância pedida \\(E\\):\\s+500 lx", "Modelo:\\s+CALHA EMBUTIR ALETADA 2X32W T8", "Código:\\s+1(?![\\d,])",
            "Lâmpadas por luminária:\\s+2(?![\\d,])", "Fluxo por lâmpada \\(φ\\):\\s+2.700 lm", "Largura × comprimento:\\s+0,62 × 1,25 m",
            "Índice do recinto \\(K\\):\\s+2,07", "coluna C3", "Fator de utilização \\(Fu\\):\\s+0,89",
            "Fator de depreciação \\(Fd\\):\\s+0,7(?![\\d,])", "Lâmpadas calculadas:\\s+23,78", "Lâmpadas:\\s+24(?![\\d,])",
            "Luminárias:\\s+12(?![\\d,])", "Grade distribuída:\\s+3 linhas × 4 colunas", "Rotação das luminárias:\\s+sem rotação",
            "Iluminância obtida:\\s+505 lx", "Fluxo total instalado:\\s+64.800 lm",
            "Entre eixos, no comprimento:\\s+2,50 m", "Entre eixos, na largura:\\s+2,67 m",
            "Parede a eixo, no comprimento:\\s+1,25 m", "Parede a eixo, na largura:\\s+1,33 m", "Nenhum aviso",
            "Planta do ambiente", "ESCALA 1:75"};
        for (const QString &e : esperados)
            QVERIFY2(texto.contains(QRegularExpression(e)), qPrintable(e));
        // The plan's dimension lines: the axis distances and the room's sides.
        const auto cotas = PalavrasPdf(caminho, 2);
        for (const char *c : {"1,25", "2,50", "1,33", "2,67", "10,00", "8,00"})
            QVERIFY2(cotas.count(QString::fromLatin1(c)) >= 2, c); // in the list and on the plan
    }

    // Any grid prints, quickly: each luminaire up to 5.000 places, beyond that the area the grid
    // covers, said in words; a room too long for the page's scales still gets its figures.
    void plantaDeGradesGrandes_data()
    {
        QTest::addColumn<qint64>("linhas");
        QTest::addColumn<qint64>("colunas");
        QTest::addColumn<double>("comprimento");
        QTest::addColumn<QString>("nota");
        QTest::newRow("70 x 70 desenhadas") << qint64(70) << qint64(70) << 10.0 << QString();
        QTest::newRow("1.000 x 1.000") << qint64(1000) << qint64(1000) << 10.0
                                       << QStringLiteral("Área ocupada pela grade de 1.000 × 1.000 luminárias");
        QTest::newRow("galpão de 2 km") << qint64(3) << qint64(4) << 2000.0 << QString();
    }
    void plantaDeGradesGrandes()
    {
        QFETCH(qint64, linhas);
        QFETCH(qint64, colunas);
        QFETCH(double, comprimento);
        QFETCH(QString, nota);
        DadosRelatorio d = apoio::FichaExemplo();
        MemorialCalculo &m = *d.Memorial;
        m.Comprimento = comprimento;
        m.resultado.Linhas = linhas;
        m.resultado.Colunas = colunas;
        const Espacamentos e = CalculaEspacamentos(8, comprimento, 0.62, 1.25, linhas, colunas, false);
        m.resultado.DistCompLum = e.DistCompLum;
        m.resultado.DistCompParede = e.DistCompParede;
        m.resultado.DistLargLum = e.DistLargLum;
        m.resultado.DistLargParede = e.DistLargParede;
        QElapsedTimer relogio;
        relogio.start();
        const QString caminho = Pdf(d, QStringLiteral("grande.pdf"));
        QVERIFY(!caminho.isEmpty());
        QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(LePdf(caminho).paginas, 2);
        const QString texto = TextoPdf(caminho, 2);
        QVERIFY(texto.contains(QStringLiteral("ESCALA 1:")));
        QVERIFY(texto.contains(QStringLiteral("%1 linhas × %2 colunas").arg(FormataInteiroMilhar(linhas), FormataInteiroMilhar(colunas))));
        if (!nota.isEmpty())
            QVERIFY2(texto.contains(nota), qPrintable(texto));
        else
            QVERIFY(!texto.contains(QStringLiteral("Área ocupada")));
    }

    // The plan takes the largest architectural scale at which the room fits its box.
    void escalaDaPlanta_data()
    {
        QTest::addColumn<double>("comprimento");
        QTest::addColumn<double>("largura");
        QTest::addColumn<qint64>("escala");
        QTest::newRow("escritório 10 x 8") << 10.0 << 8.0 << qint64(100);
        QTest::newRow("sala 3 x 2,5") << 3.0 << 2.5 << qint64(25);
        QTest::newRow("cabe exato a 1:25") << 4.0 << 2.0 << qint64(25);
        QTest::newRow("comprida e estreita") << 40.0 << 1.0 << qint64(250);
        QTest::newRow("galpão 120 x 60") << 120.0 << 60.0 << qint64(750);
        QTest::newRow("sem extensão") << 0.0 << 8.0 << qint64(0);
    }
    void escalaDaPlanta()
    {
        QFETCH(double, comprimento);
        QFETCH(double, largura);
        QFETCH(qint64, escala);
        QCOMPARE(EscalaQueCabe(largura, comprimento, QSizeF(160, 100)), escala);
    }

    // Texts longer than their field are cut to its width.
    void cortaNaLarguraDoCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("largura");
        QTest::newRow("nome do ambiente") << "NOME_AMBIENTE" << 20;
        QTest::newRow("modelo") << "MODELO_LUMINARIA" << 40;
        QTest::newRow("plano de trabalho") << "PLANO_TRABALHO" << 20;
        QTest::newRow("largura") << "LARGURA" << 10;
    }
    void cortaNaLarguraDoCampo()
    {
        QFETCH(QString, campo);
        QFETCH(int, largura);
        TCdsDados cds;
        cds.NovoRegistro();
        const QString longo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij");
        QVERIFY(cds.DefineTexto(campo, longo));
        QCOMPARE(cds.Texto(campo), longo.left(largura));
        QVERIFY(!cds.DefineTexto(QStringLiteral("NAO_EXISTE"), longo));
    }

    // Long texts: cut to the field's width, then printed whole on their one line.
    void textosLongos()
    {
        DadosRelatorio d = apoio::FichaExemplo();
        d.NomeAmbiente = QStringLiteral("ALMOXARIFADO CENTRAL NORTE");                         // 26
        d.ModeloLuminaria = QStringLiteral("LUMINÁRIA DE SOBREPOR PARA LÂMPADAS LED TUBULARES"); // 49
        d.QtdeLuminaria = QStringLiteral("1.000.000");
        const QString texto = TextoPdf(Pdf(d));
        QVERIFY(texto.contains(QStringLiteral("ALMOXARIFADO CENTRAL")));
        QVERIFY(!texto.contains(QStringLiteral("NORTE")));
        QVERIFY(texto.contains(QStringLiteral("LUMINÁRIA DE SOBREPOR PARA LÂMPADAS LED\n")));
        QVERIFY(!texto.contains(QStringLiteral("TUBULARES")));
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Quantidade:\\s+1\\.000\\.000\\s+luminárias"))));
    }

    // No picture, a picture that cannot be read, a luminaire gone: an empty box, the rest printed.
    void semImagemCaixaVazia_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("sem imagem") << QString::number(kSemImagem);
        QTest::newRow("imagem danificada") << QString::number(kImagemDanificada);
        QTest::newRow("luminária excluída") << "777";
        QTest::newRow("código que não é número") << "(...)";
    }
    void semImagemCaixaVazia()
    {
        QFETCH(QString, codigo);
        DadosRelatorio d = apoio::FichaExemplo();
        d.CodigoLuminaria = codigo;
        const QString caminho = Pdf(d);
        QVERIFY(!caminho.isEmpty());
        const InfoPdf info = LePdf(caminho);
        QCOMPARE(info.paginas, 2);
        QCOMPARE(info.imagens, 0);
        QVERIFY(TextoPdf(caminho).contains(d.NomeAmbiente));
    }

    // A picture stored in another format prints as the picker and the technical window show it.
    void imagemEmOutroFormato()
    {
        DadosRelatorio d = apoio::FichaExemplo();
        d.CodigoLuminaria = QString::number(kImagemPng);
        const QString caminho = Pdf(d);
        QVERIFY(!caminho.isEmpty());
        QCOMPARE(LePdf(caminho).imagens, 1);
    }

    // The three checks in their order, each with its one message; a passing command opens the preview.
    void mensagensEmOrdem_data()
    {
        QTest::addColumn<bool>("comModelo");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("mensagem");
        const QString semModelo = QString::fromUtf8(MsgModeloAusente);
        const QString semDados = QString::fromUtf8(MsgDadosIndisponiveis);
        QTest::newRow("sem modelo e sem cálculo") << false << "0" << "0" << semModelo;
        QTest::newRow("sem modelo") << false << "3" << "4" << semModelo;
        QTest::newRow("linhas vazias") << true << "  " << "4" << semDados;
        QTest::newRow("linhas zero") << true << "0" << "4" << semDados;
        QTest::newRow("linhas não numéricas") << true << "abc" << "4" << semDados;
        QTest::newRow("linhas negativas") << true << "-2" << "4" << semDados;
        QTest::newRow("colunas vazias") << true << "3" << "" << semDados;
        QTest::newRow("colunas zero") << true << "3" << "0" << semDados;
        QTest::newRow("calculado") << true << " 3 " << "1.000" << QString();
        // Inputs changed after the calculation: never new inputs beside old results.
        QTest::newRow("desatualizado") << true << "3" << "4" << QString::fromUtf8(MsgCalculoDesatualizado);
        QTest::newRow("desatualizado sem cálculo") << true << "0" << "4" << semDados;
        QTest::newRow("desatualizado sem modelo") << false << "3" << "4" << semModelo;
    }
    void mensagensEmOrdem()
    {
        QFETCH(bool, comModelo);
        QFETCH(QString, linhas);
        QFETCH(QString, colunas);
        QFETCH(QString, mensagem);
        DadosRelatorio d = apoio::FichaExemplo();
        d.Linhas = linhas;
        d.Colunas = colunas;
        d.Desatualizado = QString::fromUtf8(QTest::currentDataTag()).startsWith(QLatin1String("desatualizado"));
        apoio::DialogosRoteirizados dialogos;
        FechaPrevia fecha;
        GeraFichaTecnica(d, nullptr, comModelo ? vModelo : vPasta.filePath(QStringLiteral("nao_existe.fr3")));
        if (mensagem.isEmpty()) {
            QVERIFY(dialogos.todos.isEmpty());
            QCOMPARE(fecha.abertas, 1);
            QVERIFY(fecha.zoom > 0 && fecha.zoom <= 1.0);
            QCOMPARE(fecha.paginas, 2);
        } else {
            QCOMPARE(dialogos.todos, QStringList{mensagem});
            QCOMPARE(fecha.abertas, 0);
        }
    }

    // A template that cannot be read or understood: one message, no preview.
    void modeloDanificado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("não é xml") << QByteArray("\x00\x01garbage\xff", 11);
        QTest::newRow("xml cortado") << QByteArray("<ficha versao=\"1\"><pagina largura=\"210\"");
        QTest::newRow("outra raiz") << QByteArray("<report/>");
        QTest::newRow("sem página") << QByteArray("<ficha versao=\"1\"/>");
        QTest::newRow("campo desconhecido")
            << QByteArray("<ficha versao=\"1\"><pagina largura=\"210\" altura=\"297\" esquerda=\"15\" direita=\"15\" "
                          "topo=\"10\" base=\"10\"/><texto topo=\"1\" esquerda=\"1\" largura=\"5\" altura=\"5\" "
                          "dados=\"frxDBDataset1\" campo=\"SENHA\"/></ficha>");
        QTest::newRow("outra fonte de dados")
            << QByteArray("<ficha versao=\"1\"><pagina largura=\"210\" altura=\"297\" esquerda=\"15\" direita=\"15\" "
                          "topo=\"10\" base=\"10\"/><texto topo=\"1\" esquerda=\"1\" largura=\"5\" altura=\"5\" "
                          "dados=\"outra\" campo=\"LARGURA\"/></ficha>");
        QTest::newRow("medida inválida")
            << QByteArray("<ficha versao=\"1\"><pagina largura=\"210\" altura=\"297\" esquerda=\"15\" direita=\"15\" "
                          "topo=\"10\" base=\"10\"/><linha topo=\"abc\" esquerda=\"0\" largura=\"180\"/></ficha>");
        QTest::newRow("medida negativa")
            << QByteArray("<ficha versao=\"1\"><pagina largura=\"210\" altura=\"297\" esquerda=\"15\" direita=\"15\" "
                          "topo=\"10\" base=\"10\"/><linha topo=\"-1\" esquerda=\"0\" largura=\"1e999\"/></ficha>");
        QTest::newRow("elemento desconhecido")
            << QByteArray("<ficha versao=\"1\"><pagina largura=\"210\" altura=\"297\" esquerda=\"15\" direita=\"15\" "
                          "topo=\"10\" base=\"10\"/><script/></ficha>");
    }
    void modeloDanificado()
    {
        QFETCH(QByteArray, conteudo);
        const QString caminho = vPasta.filePath(QStringLiteral("FichaTecnica.fr3"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        apoio::DialogosRoteirizados dialogos;
        FechaPrevia fecha;
        GeraFichaTecnica(apoio::FichaExemplo(), nullptr, caminho);
        QCOMPARE(dialogos.todos, QStringList{QString::fromUtf8(MsgVisualizacaoIndisponivel)});
        QCOMPARE(fecha.abertas, 0);
    }

    // The catalogue cannot be read: the picture query fails, one message, no preview.
    void bancoIndisponivel()
    {
        TDmDados *dados = DmDados;
        DmDados = nullptr;
        apoio::DialogosRoteirizados dialogos;
        FechaPrevia fecha;
        GeraFichaTecnica(apoio::FichaExemplo(), nullptr, vModelo);
        DmDados = dados;
        QCOMPARE(dialogos.todos, QStringList{QString::fromUtf8(MsgVisualizacaoIndisponivel)});
        QCOMPARE(fecha.abertas, 0);
    }

    void modeloQueEPasta()
    {
        QTemporaryDir outra;
        const QString caminho = outra.filePath(QStringLiteral("FichaTecnica.fr3"));
        QVERIFY(QDir().mkpath(caminho));
        apoio::DialogosRoteirizados dialogos;
        GeraFichaTecnica(apoio::FichaExemplo(), nullptr, caminho);
        QCOMPARE(dialogos.todos, QStringList{QString::fromUtf8(MsgVisualizacaoIndisponivel)});
    }

    // The template is read at every report: an edited one shows at the next.
    void modeloEditadoValeNaProximaFicha()
    {
        QFile original(vModelo);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray xml = original.readAll();
        const QString copia = vPasta.filePath(QStringLiteral("editado.fr3"));
        auto grava = [&](const QByteArray &bytes) {
            QFile f(copia);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        grava(xml);
        QVERIFY(TextoPdf(Pdf(apoio::FichaExemplo(), QStringLiteral("a.pdf"), copia)).contains(QStringLiteral("CÁLCULO LUMINOTÉCNICO")));
        grava(xml.replace("CÁLCULO LUMINOTÉCNICO", "MEMORIAL DE CÁLCULO"));
        const QString texto = TextoPdf(Pdf(apoio::FichaExemplo(), QStringLiteral("b.pdf"), copia));
        QVERIFY(texto.contains(QStringLiteral("MEMORIAL DE CÁLCULO")));
        QVERIFY(!texto.contains(QStringLiteral("LUMINOTÉCNICO")));
    }

    // Export from the preview: suggested name, .pdf added, an existing file replaced without asking.
    void exportaDaVisualizacao()
    {
        ModeloFicha m;
        QVERIFY(!PreparaFichaTecnica(apoio::FichaExemplo(), vModelo, m));
        TFrmVisualizaFicha previa(m, CDS_DADOS_());
        QCOMPARE(previa.Previa()->pageCount(), 2);
        for (const char *nome : {"ACT_PRIMEIRA", "ACT_ANTERIOR"})
            QVERIFY2(!previa.findChild<QAction *>(QLatin1String(nome))->isEnabled(), nome);
        for (const char *nome : {"ACT_PROXIMA", "ACT_ULTIMA"})
            QVERIFY2(previa.findChild<QAction *>(QLatin1String(nome))->isEnabled(), nome);
        QString sugerido;
        const QString destino = vPasta.filePath(QStringLiteral("exportado"));
        QFile antigo(destino + QStringLiteral(".pdf"));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
        antigo.close();
        previa.EscolheArquivo = [&](QWidget *, const QString &s) {
            sugerido = s;
            return destino;
        };
        apoio::DialogosRoteirizados dialogos;
        previa.ExportaPdfEscolhido();
        QCOMPARE(QFileInfo(sugerido).fileName(), QStringLiteral("Ficha Tecnica.pdf"));
        QVERIFY(dialogos.todos.isEmpty());
        QCOMPARE(LePdf(destino + QStringLiteral(".pdf")).paginas, 2);

        // Cancelled dialog: nothing written, nothing said.
        previa.EscolheArquivo = [](QWidget *, const QString &) { return QString(); };
        previa.ExportaPdfEscolhido();
        QVERIFY(dialogos.todos.isEmpty());
    }

    // A target that cannot be written: a clear message, the preview stays.
    void exportacaoRecusada_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("causa");
        QTest::newRow("pasta inexistente") << "nao/existe/ficha.pdf" << "a pasta não existe";
        QTest::newRow("nome de uma pasta") << "pasta.pdf" << "já existe uma pasta com este nome";
        QTest::newRow("pasta só de leitura") << "leitura/ficha.pdf" << "sem permissão para gravar nesta pasta";
    }
    void exportacaoRecusada()
    {
        QFETCH(QString, alvo);
        QFETCH(QString, causa);
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("pasta.pdf")));
        QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("leitura")));
        QFile::setPermissions(pasta.filePath(QStringLiteral("leitura")), QFile::ReadOwner | QFile::ExeOwner);
        if (alvo.startsWith(QLatin1String("leitura")) && QFileInfo(pasta.filePath("leitura")).isWritable())
            QSKIP("this user writes in read-only folders (root)");
        ModeloFicha m;
        QVERIFY(!PreparaFichaTecnica(apoio::FichaExemplo(), vModelo, m));
        TFrmVisualizaFicha previa(m, CDS_DADOS_());
        apoio::DialogosRoteirizados dialogos;
        QVERIFY(!previa.ExportaPdf(pasta.filePath(alvo)));
        QCOMPARE(dialogos.mensagens.size(), 1);
        QVERIFY2(dialogos.mensagens.first().contains(causa), qPrintable(dialogos.mensagens.first()));
        QVERIFY(!QFile::exists(pasta.filePath(alvo)) || QFileInfo(pasta.filePath(alvo)).isDir());
    }

    // A failed export never damages a good PDF already there, and says whether the folder, the
    // file or the disk is to blame. A small filesystem is mounted for the full disk and the
    // read-only cases (root, as CI runs), or plain permissions serve (other users).
    void exportacaoNuncaEstragaOAntigo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("causa");
        QTest::newRow("disco cheio") << "cheio" << "não há espaço suficiente no disco";
        QTest::newRow("pasta só de leitura, disco cheio")
            << "pasta" << "sem permissão para gravar nesta pasta (o arquivo existente não foi alterado)";
        QTest::newRow("arquivo só de leitura") << "arquivo" << "o arquivo existente está protegido contra gravação";
    }
    void exportacaoNuncaEstragaOAntigo()
    {
        QFETCH(QString, caso);
        QFETCH(QString, causa);
        QTemporaryDir base;
        const QString disco = base.filePath(QStringLiteral("disco"));
        QVERIFY(QDir().mkpath(disco));
        ModeloFicha m;
        QVERIFY(!PreparaFichaTecnica(apoio::FichaExemplo(), vModelo, m));
        TFrmVisualizaFicha previa(m, CDS_DADOS_());

        const bool raiz = ::geteuid() == 0;
        auto monta = [](const QStringList &argumentos) { return QProcess::execute(QStringLiteral("mount"), argumentos) == 0; };
        QStringList desmontar;
        auto desmonta = qScopeGuard([&] {
            for (const QString &d : desmontar)
                QProcess::execute(QStringLiteral("umount"), {d});
        });
        if (raiz) {
            if (!monta({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=512k"),
                        QStringLiteral("tmpfs"), disco}))
                QSKIP("não foi possível montar um sistema de arquivos pequeno aqui");
            desmontar.prepend(disco);
        } else if (caso != QLatin1String("arquivo")) {
            QSKIP("encher um disco pede um sistema de arquivos montado (root)");
        }
        QString pasta = disco;
        QString alvo = pasta + QStringLiteral("/Ficha Tecnica.pdf");
        QVERIFY(previa.ExportaPdf(alvo));
        QFile lido(alvo);
        QVERIFY(lido.open(QIODevice::ReadOnly));
        const QByteArray antigo = lido.readAll();
        lido.close();
        QVERIFY(antigo.startsWith("%PDF") && antigo.size() > 1000);

        if (caso == QLatin1String("pasta")) {
            // The same small disk seen through a read-only folder, the file in it still writable.
            pasta = base.filePath(QStringLiteral("vista"));
            QVERIFY(QDir().mkpath(pasta));
            QVERIFY(monta({QStringLiteral("--bind"), disco, pasta}));
            desmontar.prepend(pasta);
            QVERIFY(monta({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), pasta}));
            const QString novoAlvo = pasta + QStringLiteral("/Ficha Tecnica.pdf");
            QVERIFY(monta({QStringLiteral("--bind"), alvo, novoAlvo}));
            desmontar.prepend(novoAlvo);
            alvo = novoAlvo;
            QVERIFY(!QFileInfo(pasta).isWritable() && QFileInfo(alvo).isWritable());
        }
        if (caso != QLatin1String("arquivo")) {
            // Leaves less room than one more copy of the file needs.
            QFile enche(disco + QStringLiteral("/enche"));
            QVERIFY(enche.open(QIODevice::WriteOnly));
            const QByteArray bloco(4096, 'x');
            while (enche.write(bloco) == bloco.size() && enche.flush()) {
            }
            enche.close();
            QFile::resize(enche.fileName(), enche.size() - antigo.size() / 2);
        } else if (raiz) {
            QVERIFY(monta({QStringLiteral("--bind"), alvo, alvo}));
            desmontar.prepend(alvo);
            QVERIFY(monta({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), alvo}));
        } else {
            QFile::setPermissions(alvo, QFile::ReadOwner);
        }
        apoio::DialogosRoteirizados dialogos;
        QVERIFY(!previa.ExportaPdf(alvo));
        QCOMPARE(dialogos.mensagens.size(), 1);
        QVERIFY2(dialogos.mensagens.first().contains(causa), qPrintable(dialogos.mensagens.first()));
        QVERIFY(lido.open(QIODevice::ReadOnly));
        QVERIFY(lido.readAll() == antigo);
        lido.close();
        // Nothing half-written left beside it.
        const QStringList sobras = QDir(disco).entryList(QDir::Files).filter(QStringLiteral("Ficha"));
        QCOMPARE(sobras, QStringList{QStringLiteral("Ficha Tecnica.pdf")});
    }

    // Texts stand where the layout puts them, on PDF and printer alike (a printer that paints
    // from its margins included): left-aligned from their box's left, right-aligned to its right.
    void posicoesAoMilimetro()
    {
        const QString pdf = Pdf(apoio::FichaExemplo());
        ModeloFicha m;
        QVERIFY(!PreparaFichaTecnica(apoio::FichaExemplo(), vModelo, m));
        TFrmVisualizaFicha previa(m, CDS_DADOS_());
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(vPasta.filePath(QStringLiteral("impressora.pdf")));
        impressora.setPageLayout(LayoutFicha(m));
        impressora.setFullPage(false);
        previa.DesenhaNaImpressora(&impressora);

        const double folga = 2 * 25.4 / 96; // the text's gap inside its box, mm
        for (const QString &caminho : {pdf, impressora.outputFileName()}) {
            QCOMPARE(LePdf(caminho).paginas, 2); // the printer gets the memorial too
            const auto palavras = PalavrasPdf(caminho, 1);
            QVERIFY2(palavras.contains(QStringLiteral("Ambiente:")), qPrintable(caminho));
            // "Ambiente:" at 2,0 mm from the printable area (15 mm margin), top 23,6 (10 mm margin).
            const QRectF ambiente = palavras.value(QStringLiteral("Ambiente:"));
            QVERIFY2(qAbs(ambiente.left() - Pt(15 + 2 + folga)) < 0.6, qPrintable(QString::number(ambiente.left())));
            QVERIFY(ambiente.top() > Pt(10 + 23.6) && ambiente.bottom() < Pt(10 + 23.6 + 5.5));
            // LARGURA right-aligned in 75,0 + 21,0 mm.
            const QRectF largura = palavras.value(QStringLiteral("8,00"));
            QVERIFY2(qAbs(largura.right() - Pt(15 + 75 + 21 - folga)) < 0.6, qPrintable(QString::number(largura.right())));
            // The title's box starts at 70,5 mm.
            const QRectF titulo = palavras.value(QStringLiteral("CÁLCULO"));
            QVERIFY(qAbs(titulo.left() - Pt(15 + 70.5 + folga)) < 0.6);
        }
    }

    // Whatever sheet the page setup leaves, the one page is never cut: it shrinks whole to fit,
    // and the four distances and the frame's corners stay on the sheet.
    void folhaEscolhidaNuncaCorta_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        const QMarginsF margens(15, 10, 15, 10);
        const auto mm = QPageLayout::Millimeter;
        QTest::newRow("A4 paisagem") << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, margens, mm);
        QTest::newRow("A5") << QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, margens, mm);
        QTest::newRow("Carta") << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margens, mm);
        QTest::newRow("A4 margens largas")
            << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(40, 40, 40, 40), mm);
        QTest::newRow("A3 (sem ampliar)") << QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, margens, mm);
    }
    void folhaEscolhidaNuncaCorta()
    {
        QFETCH(QPageLayout, layout);
        ModeloFicha m;
        QVERIFY(!PreparaFichaTecnica(apoio::FichaExemplo(), vModelo, m));
        TFrmVisualizaFicha previa(m, CDS_DADOS_());
        previa.Impressora().setPageLayout(layout);
        const QString caminho = vPasta.filePath(QStringLiteral("folha.pdf"));
        QVERIFY(previa.ExportaPdf(caminho));
        const QRectF folha(QPointF(0, 0), layout.fullRectPoints().size());
        const QString texto = TextoPdf(caminho);
        const auto palavras = PalavrasPdf(caminho);
        for (const char *d : {"2,67", "2,50", "1,33", "1,25", "CÁLCULO", "Página"}) {
            const QString palavra = QString::fromUtf8(d);
            QVERIFY2(texto.contains(palavra), d);
            QVERIFY2(folha.contains(palavras.value(palavra)), d);
        }
        const QRectF area = AreaFicha(m, layout);
        QVERIFY(QRectF(QPointF(0, 0), layout.fullRect(QPageLayout::Millimeter).size()).contains(area));
        // Never enlarged: on a big sheet the page keeps the template's own size.
        QVERIFY(area.width() <= m.folha.width() - m.margens.left() - m.margens.right() + 1e-9);
    }

    // The preview fits the screen with its frame and shows the page's whole width, at real
    // size where that fits.
    void previaCabeNaTela()
    {
        ModeloFicha m;
        QVERIFY(!PreparaFichaTecnica(apoio::FichaExemplo(), vModelo, m));
        TFrmVisualizaFicha previa(m, CDS_DADOS_());
        previa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&previa));
        const QRect livre = previa.screen()->availableGeometry();
        QVERIFY(previa.width() + 16 <= livre.width() && previa.height() + 48 <= livre.height());
        QVERIFY(previa.minimumSizeHint().width() + 16 <= 1024 && previa.minimumSizeHint().height() + 48 <= 768);
        auto *vista = previa.Previa()->findChild<QGraphicsView *>();
        QVERIFY(vista);
        QTRY_COMPARE(vista->horizontalScrollBar()->maximum(), 0);
        QVERIFY(previa.Previa()->zoomFactor() <= 1.0);
        // Wide enough for the page at real size: 100 %.
        TFrmVisualizaFicha larga(m, CDS_DADOS_());
        larga.resize(1200, 700);
        larga.show();
        QVERIFY(QTest::qWaitForWindowExposed(&larga));
        if (larga.width() >= 1000)
            QCOMPARE(larga.Previa()->zoomFactor(), 1.0);
    }

    // Turned texts read upwards: drawn into a picture, the ink of a 90° text is tall, not wide.
    void textoGiradoLeParaCima()
    {
        ModeloFicha m;
        m.moldura = false;
        ElementoFicha e;
        e.caixa = QRectF(10, 10, 5, 30);
        e.rotacao = 90;
        e.texto = QStringLiteral("12345678");
        m.elementos << e;
        QImage imagem(600, 600, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        {
            QPainter p(&imagem);
            QPageLayout layout = LayoutFicha(m);
            layout.setMargins(QMarginsF(0, 0, 0, 0));
            DesenhaFicha(p, m, TCdsDados(), layout, 254, 254); // 10 px per mm
        }
        QRect tinta;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                if (qGray(imagem.pixel(x, y)) < 128)
                    tinta |= QRect(x, y, 1, 1);
        QVERIFY(!tinta.isEmpty());
        QVERIFY2(tinta.height() > 3 * tinta.width(), qPrintable(QStringLiteral("%1x%2").arg(tinta.width()).arg(tinta.height())));
        QVERIFY(QRect(100, 100, 50, 300).contains(tinta)); // inside its box
        // Read upwards, a left-aligned text starts at the box's bottom: the ink fills the
        // lower part of the 30 mm box and leaves its upper part empty.
        QVERIFY(tinta.bottom() > 350);
        QVERIFY(tinta.top() > 200);
    }
};

QTEST_MAIN(TstFicha)
#include "tst_ficha.moc"
