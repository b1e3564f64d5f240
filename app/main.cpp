#include "app/inicio.h"
#include "app/linha_comando.h"
#include "data/dm_dados.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/recalculo_projeto.h"
#include "report/pdf_ficha.h"
#include "report/quadro_projeto.h"

#include <QApplication>
#include <cstdio>

namespace {
QStringList Argumentos(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return argumentos;
}

void Escreve(std::FILE *saida, const QString &texto)
{
    std::fputs(texto.toLocal8Bit().constData(), saida);
}
// --pdf SAIDA.pdf PROJETO.veltra: the project recalculated against the catalogue and its report
// written, with no window; what went wrong on stderr and a non-zero exit.
int GeraPdfSemJanela(const LinhaDeComando &linha)
{
    TDmDados dados;
    DmDados = &dados;
    struct Solta {
        ~Solta() { DmDados = nullptr; }
    } solta;
    auto falha = [](const QString &texto) {
        Escreve(stderr, texto + QLatin1Char('\n'));
        return 1;
    };
    QString erro;
    const auto informa = [&](const QString &texto) { erro = texto; };
    // The same catalogue the window would use: --banco (a file or a server), else the settings file's.
    if (!(linha.banco.isEmpty() ? dados.ConectaConfigurado(informa) : dados.ConectaDestino(informa, linha.banco)))
        return falha(erro.isEmpty() ? QStringLiteral("Não foi possível abrir o catálogo de luminárias.") : erro);
    auto projeto = AbreProjeto(linha.projeto);
    if (!projeto)
        return falha(projeto.Motivo());
    if (const auto r = RecalculaProjeto(*projeto, ConexaoPrograma()); !r)
        return falha(r.Motivo());
    const auto pdf = GeraPdfProjeto(*projeto);
    if (!pdf)
        return falha(QStringLiteral("Não foi possível gerar o relatório do projeto: ") + pdf.Motivo());
    if (const auto g = GravaArquivoPdf(linha.pdf, *pdf); !g)
        return falha(g.Motivo());
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    BloqueiaSinaisDeTermino();
    // Help and version are answered before any window system is touched: they work in a
    // terminal without a display, and open neither a window nor the catalogue.
    const LinhaDeComando antes = LeLinhaDeComando(Argumentos(argc, argv));
    if (antes.acao == LinhaDeComando::Acao::MostraAjuda || antes.acao == LinhaDeComando::Acao::MostraVersao) {
        Escreve(stdout, antes.texto);
        return 0;
    }
    // The report without a window works in a terminal with no display.
    if (antes.acao == LinhaDeComando::Acao::GeraPdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Read again without Qt's own options, which QApplication has taken.
    const LinhaDeComando linha = LeLinhaDeComando(app.arguments());
    if (linha.acao == LinhaDeComando::Acao::Recusa) {
        Escreve(stderr, linha.texto);
        return 2;
    }
    ConfiguraAplicacao(app);
    if (linha.acao == LinhaDeComando::Acao::GeraPdf)
        return GeraPdfSemJanela(linha);
    return ExecutaPrograma(app, {}, linha.banco, linha.projeto);
}
