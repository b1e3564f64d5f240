// The Debian package as a user's machine gets it: built by cpack from this build into a
// temporary folder, unpacked with dpkg-deb into a temporary root, its files validated and
// its program started there against a temporary home.
#include "data/dm_dados.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Saida {
    int codigo = -1;
    QString texto; // standard output and error together
};

Saida Executa(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment(),
              int espera = 120000)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(espera) || p.exitStatus() != QProcess::NormalExit)
        return {-1, programa + QStringLiteral(" não terminou: ") + QString::fromUtf8(p.readAll())};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// Whether the process holds this file open (the engine keeps an open catalogue open).
bool TemAberto(qint64 pid, const QString &arquivo)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == arquivo)
            return true;
    return false;
}
} // namespace

class TstPacote : public QObject {
    Q_OBJECT

    QTemporaryDir vTemp;
    QString vDeb;
    QString vRaiz;

    QString Instalado(const QString &relativo) const { return QDir(vRaiz).filePath(relativo); }

private slots:
    void initTestCase()
    {
        QVERIFY(vTemp.isValid());
        const QString saida = vTemp.filePath(QStringLiteral("saida"));
        const Saida cpack = Executa(QStringLiteral(VELTRA_CPACK),
                                    {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"), QStringLiteral(VELTRA_CPACK_CONFIG),
                                     QStringLiteral("-B"), saida},
                                    QProcessEnvironment::systemEnvironment(), 240000);
        QVERIFY2(cpack.codigo == 0, qPrintable(cpack.texto));
        const QStringList debs = QDir(saida).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(debs, QStringList{QStringLiteral("veltra_" VELTRA_VERSAO "_amd64.deb")});
        vDeb = QDir(saida).filePath(debs.first());
        vRaiz = vTemp.filePath(QStringLiteral("raiz"));
        const Saida x = Executa(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), vDeb, vRaiz});
        QVERIFY2(x.codigo == 0, qPrintable(x.texto));
    }

    void conteudo()
    {
        for (const char *arquivo : {"usr/bin/veltra", "usr/share/veltra/DBLUMINARIA.FDB", "usr/share/veltra/FichaTecnica.fr3",
                                    "usr/share/applications/br.com.norvik.veltra.desktop", "usr/share/metainfo/br.com.norvik.veltra.metainfo.xml",
                                    "usr/share/icons/hicolor/scalable/apps/veltra.svg", "usr/share/icons/hicolor/48x48/apps/veltra.png",
                                    "usr/share/icons/hicolor/256x256/apps/veltra.png", "usr/share/doc/veltra/copyright",
                                    "usr/share/mime/packages/br.com.norvik.veltra.xml"})
            QVERIFY2(QFileInfo(Instalado(QString::fromLatin1(arquivo))).isFile(), arquivo);
        QVERIFY(QFileInfo(Instalado(QStringLiteral("usr/bin/veltra"))).isExecutable());
        // What the program loads at run time, whether the library scan sees it or not.
        const Saida depende = Executa(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), vDeb, QStringLiteral("Depends")});
        QCOMPARE(depende.codigo, 0);
        QStringList pacotes;
        for (const QString &d : depende.texto.split(QLatin1Char(',')))
            pacotes << d.trimmed().section(QLatin1Char(' '), 0, 0);
        for (const char *pacote : {"libqt6sql6-ibase", "libfbclient2", "firebird3.0-server-core", "fonts-liberation", "qt6-translations-l10n",
                                   "libqt6widgets6", "libqt6printsupport6", "libqpdf29"})
            QVERIFY2(pacotes.contains(QString::fromLatin1(pacote)), qPrintable(depende.texto));
    }

    void arquivosValidos_data()
    {
        QTest::addColumn<QString>("validador");
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("menu") << QStringLiteral("desktop-file-validate") << QStringList{QStringLiteral("usr/share/applications/br.com.norvik.veltra.desktop")};
        QTest::newRow("metainfo") << QStringLiteral("appstreamcli")
                                  << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("usr/share/metainfo/br.com.norvik.veltra.metainfo.xml")};
        QTest::newRow("tipo de arquivo") << QStringLiteral("xmllint")
                                         << QStringList{QStringLiteral("--noout"), QStringLiteral("usr/share/mime/packages/br.com.norvik.veltra.xml")};
    }
    void arquivosValidos()
    {
        QFETCH(QString, validador);
        QFETCH(QStringList, argumentos);
        argumentos.last() = Instalado(argumentos.last());
        const Saida s = Executa(validador, argumentos);
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QVERIFY2(!s.texto.contains(QStringLiteral("warning"), Qt::CaseInsensitive), qPrintable(s.texto));
    }

    // The menu entry names the program and icon the package installs.
    void entradaDoMenu()
    {
        QSettings entrada(Instalado(QStringLiteral("usr/share/applications/br.com.norvik.veltra.desktop")), QSettings::IniFormat);
        entrada.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(entrada.value(QStringLiteral("Exec")).toString(), QStringLiteral("veltra %f"));
        // (QSettings reads the list's closing ";" as the start of a comment.)
        QCOMPARE(entrada.value(QStringLiteral("MimeType")).toString(), QStringLiteral("application/x-veltra-projeto"));
        QCOMPARE(entrada.value(QStringLiteral("Icon")).toString(), QStringLiteral("veltra"));
        QCOMPARE(entrada.value(QStringLiteral("Comment[pt_BR]")).toString(),
                 QStringLiteral("Cálculo luminotécnico de ambientes internos pelo método dos lúmens"));
    }

    void versaoSemJanela()
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char *nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ambiente.remove(QString::fromLatin1(nome));
        const Saida s = Executa(Instalado(QStringLiteral("usr/bin/veltra")), {QStringLiteral("--version")}, ambiente);
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.texto, QStringLiteral("Veltra versão " VELTRA_VERSAO "\n"));
    }

    // First start of the unpacked program: its catalogue made in the user's data folder from
    // the sample beside it (found from the program's own folder), opened, and the Firebird
    // lock folder in the user's runtime folder.
    void primeiraExecucao()
    {
        QTemporaryDir casa;
        const QString dados = casa.filePath(QStringLiteral("dados"));
        const QString execucao = casa.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(execucao));
        const QString catalogo = QDir(dados).filePath(QStringLiteral("veltra/DBLUMINARIA.FDB"));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dados);
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess programa;
        programa.setProcessEnvironment(ambiente);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.setWorkingDirectory(casa.path());
        programa.start(Instalado(QStringLiteral("usr/bin/veltra")), {});
        QVERIFY(programa.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(TemAberto(programa.processId(), catalogo) || programa.state() != QProcess::Running, 30000);
        QVERIFY2(programa.state() == QProcess::Running, programa.readAll().constData());
        QVERIFY(QFileInfo(QDir(execucao).filePath(QStringLiteral("veltra-firebird"))).isDir());
        programa.terminate();
        QVERIFY(programa.waitForFinished(15000));
        QCOMPARE(programa.exitCode(), 0);

        // The user's copy is the whole sample, and the user can write it.
        QVERIFY(QFileInfo(catalogo).permissions().testFlag(QFileDevice::WriteOwner));
        TDmDados leitura;
        QStringList mensagens;
        QVERIFY(leitura.ConectaArquivoFDB([&](const QString &m) { mensagens << m; }, catalogo));
        QSqlQuery q(leitura.CONEXAO_());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM TB_LUMINARIA")) && q.next());
        QVERIFY(q.value(0).toInt() >= 12);
        QVERIFY(mensagens.isEmpty());
    }
};

QTEST_MAIN(TstPacote)
#include "tst_pacote.moc"
