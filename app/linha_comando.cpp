#include "app/linha_comando.h"

#include "data/dm_dados.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <optional>

namespace {

// Every text is ours: Qt's own help and error texts are English when its translations are absent.
const QCommandLineOption kAjuda({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda e sai."));
const QCommandLineOption kVersao({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Mostra a versão do programa e sai."));
const QCommandLineOption kBanco(QStringLiteral("banco"),
                                QStringLiteral("Abre o catálogo de luminárias deste arquivo (ou servidor[/porta]:/caminho) em vez do habitual."),
                                QStringLiteral("CAMINHO"));
const QCommandLineOption kPdf(QStringLiteral("pdf"),
                              QStringLiteral("Grava o relatório do PROJETO neste PDF, sem abrir a janela, e sai."),
                              QStringLiteral("SAIDA.pdf"));

QString TextoAjuda(const QString &programa)
{
    QString texto = QStringLiteral("Uso: %1 [opções] [PROJETO.veltra]\n"
                                   "Veltra %2: cálculo luminotécnico de ambientes internos pelo método dos lúmens.\n\n"
                                   "Opções:\n")
                        .arg(programa, QStringLiteral(VELTRA_VERSAO));
    for (const QCommandLineOption &o : {kAjuda, kVersao, kBanco, kPdf}) {
        QStringList nomes;
        for (const QString &n : o.names())
            nomes << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString nome = nomes.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            nome += QStringLiteral(" ") + o.valueName();
        texto += QStringLiteral("  %1%2\n").arg(nome, -22).arg(o.description());
    }
    texto += QStringLiteral("\nCatálogo: DBLUMINARIA.FDB ao lado do programa, se existir; senão a cópia do usuário em\n"
                            "$XDG_DATA_HOME/veltra (normalmente ~/.local/share/veltra), criada na primeira execução\n"
                            "a partir da amostra instalada e nunca substituída. Num servidor Firebird:\n"
                            "--banco servidor[/porta]:/caminho/DBLUMINARIA.FDB, ou \"banco = ...\" em\n"
                            "$XDG_CONFIG_HOME/veltra/veltra.conf; usuário e senha em VELTRA_USUARIO e VELTRA_SENHA\n"
                            "ou em \"usuario = ...\" e \"senha = ...\" nesse arquivo.\n");
    return texto;
}

LinhaDeComando Recusa(const QString &programa, const QString &motivo)
{
    LinhaDeComando linha;
    linha.acao = LinhaDeComando::Acao::Recusa;
    linha.texto = QStringLiteral("%1: %2\nUse %1 --help para ver as opções.\n").arg(programa, motivo);
    return linha;
}

// The project and --pdf: at most one project; --pdf needs one and must not name it.
std::optional<QString> LeProjeto(const QCommandLineParser &leitor, LinhaDeComando &linha)
{
    const QStringList soltos = leitor.positionalArguments();
    if (soltos.size() > 1)
        return QStringLiteral("argumento inesperado: %1 (abre-se um projeto por vez)").arg(soltos.at(1));
    if (!soltos.isEmpty()) {
        linha.projeto = soltos.first();
        if (linha.projeto.trimmed().isEmpty())
            return QStringLiteral("o caminho do PROJETO está vazio");
    }
    if (!leitor.isSet(kPdf))
        return std::nullopt;
    linha.pdf = leitor.values(kPdf).constLast();
    if (linha.pdf.trimmed().isEmpty())
        return QStringLiteral("o arquivo PDF depois de --pdf está vazio");
    if (linha.projeto.isEmpty())
        return QStringLiteral("falta o PROJETO.veltra de que --pdf grava o relatório");
    if (QFileInfo(linha.pdf).absoluteFilePath() == QFileInfo(linha.projeto).absoluteFilePath())
        return QStringLiteral("o PDF não pode ser gravado sobre o próprio projeto");
    linha.acao = LinhaDeComando::Acao::GeraPdf;
    return std::nullopt;
}

} // namespace

LinhaDeComando LeLinhaDeComando(const QStringList &argumentos)
{
    const QString programa = argumentos.isEmpty() ? QStringLiteral("veltra") : QFileInfo(argumentos.first()).fileName();
    QCommandLineParser leitor;
    // Long options only: Qt's own single-dash options (-reverse) must never read as -v.
    leitor.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    leitor.addOptions({kAjuda, kVersao, kBanco, kPdf});
    const bool lido = leitor.parse(argumentos);

    LinhaDeComando linha;
    if (leitor.isSet(kAjuda)) {
        linha.acao = LinhaDeComando::Acao::MostraAjuda;
        linha.texto = TextoAjuda(programa);
        return linha;
    }
    if (leitor.isSet(kVersao)) {
        linha.acao = LinhaDeComando::Acao::MostraVersao;
        linha.texto = QStringLiteral("Veltra versão %1\n").arg(QStringLiteral(VELTRA_VERSAO));
        return linha;
    }
    if (!leitor.unknownOptionNames().isEmpty()) {
        const QString nome = leitor.unknownOptionNames().first();
        return Recusa(programa, QStringLiteral("opção desconhecida: %1%2").arg(nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nome));
    }
    // The one fault left once help and version have won: an option without its value, the last argument.
    if (!lido && !argumentos.isEmpty() && (argumentos.constLast() == QLatin1String("--pdf") || argumentos.constLast() == QLatin1String("-pdf")))
        return Recusa(programa, QStringLiteral("falta o arquivo PDF depois de --pdf"));
    if (!lido)
        return Recusa(programa, QStringLiteral("falta o CAMINHO depois de --banco"));
    if (auto recusa = LeProjeto(leitor, linha))
        return Recusa(programa, *recusa);
    if (leitor.isSet(kBanco)) {
        linha.banco = leitor.values(kBanco).constLast();
        if (linha.banco.trimmed().isEmpty())
            return Recusa(programa, QStringLiteral("o CAMINHO depois de --banco está vazio"));
        if (const auto destino = LeDestinoBanco(linha.banco); !destino)
            return Recusa(programa, destino.Motivo());
    }
    return linha;
}
