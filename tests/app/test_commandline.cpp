// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the program itself: the built executable is run with
// each command line and its status and output are read back. Every run but
// the last has a window system that cannot be loaded (a platform plugin that
// does not exist): a command line that made the application object, let
// alone a window, would end in Qt's own failure instead of the expected
// status. The data folder of a fresh home tells whether the start-up ran.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// A fresh home for a run: the environment that points the program at it, and
// a copy of the program folder without its data (the modules included), so
// that the data goes to the per-user folder of that home. Returns the copied
// executable; empty when a step failed.
QString freshHome(const QTemporaryDir& home, const QString& platform, QProcessEnvironment& env)
{
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("ajo")))
        return QString();
    QFile::setPermissions(home.filePath(QStringLiteral("ajo")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("ajo")));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));

    const QDir from(QStringLiteral(VIIKKARI_PROGRAM_DIR));
    const QString folder = home.filePath(QStringLiteral("ohjelma"));
    if (!QDir(home.path()).mkpath(QStringLiteral("ohjelma/kuvat")))
        return QString();
    for (const QString& f : QDir(from.filePath(QStringLiteral("kuvat"))).entryList(QDir::Files))
        if (!QFile::copy(from.filePath(QStringLiteral("kuvat/") + f), folder + QStringLiteral("/kuvat/") + f))
            return QString();
    for (const char* f : {"malli.mdb", "viikkari.hlp", "viikkari-tulostus.so", "viikkari-kalenteri.so"})
        if (!QFile::copy(from.filePath(QString::fromLatin1(f)), folder + QLatin1Char('/') + QString::fromLatin1(f)))
            return QString();
    const QString exe = folder + QStringLiteral("/viikkari");
    return QFile::copy(QStringLiteral(VIIKKARI_EXECUTABLE), exe) ? exe : QString();
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void aStartLoadsNeitherPrintingNorTheCalendar();
};

void TestCommandLine::runs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a line standard output begins with
    QTest::addColumn<QString>("err");  // the first line of standard error
    QTest::addColumn<bool>("started"); // the start-up ran (the data folder made)

    const QString none = QStringLiteral("ei-tallaista");
    const QString usage = QStringLiteral("Käyttö: viikkari [valitsin]");
    const QString version = QStringLiteral("viikkari " VIIKKARI_VERSION);
    QTest::newRow("--help") << QStringList{"--help"} << none << 0 << usage << QString() << false;
    QTest::newRow("-h") << QStringList{"-h"} << none << 0 << usage << QString() << false;
    QTest::newRow("--version") << QStringList{"--version"} << none << 0 << version << QString() << false;
    QTest::newRow("-v") << QStringList{"-v"} << none << 0 << version << QString() << false;
    QTest::newRow("unknown option") << QStringList{"--anything"} << none << 2 << QString()
                                    << QStringLiteral("viikkari: tuntematon valitsin: --anything") << false;
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << none << 2 << QString() << QStringLiteral("viikkari: tuntematon valitsin: -x") << false;
    QTest::newRow("unknown beside --help") << QStringList{"--help", "--anything"} << none << 2 << QString()
                                           << QStringLiteral("viikkari: tuntematon valitsin: --anything") << false;
    QTest::newRow("stray argument") << QStringList{"vuoro.mdb"} << none << 2 << QString()
                                    << QStringLiteral("viikkari: ylimääräinen argumentti: vuoro.mdb") << false;
    QTest::newRow("stray after --") << QStringList{"--check", "--", "--help"} << none << 2 << QString()
                                    << QStringLiteral("viikkari: ylimääräinen argumentti: --help") << false;
    QTest::newRow("value to --check") << QStringList{"--check=1"} << none << 2 << QString()
                                      << QStringLiteral("viikkari: valitsin ei ota arvoa: --check=1") << false;
    QTest::newRow("Qt option without its value")
        << QStringList{"--check", "-platform"} << none << 2 << QString()
        << QStringLiteral("viikkari: valitsimelta puuttuu arvo: -platform") << false;
    // Qt's own options reach Qt: -platform wins over the environment's
    // platform that cannot load, and the check goes the whole way.
    QTest::newRow("Qt's -platform, then --check") << QStringList{"-platform", "offscreen", "--check"} << none << 0
                                                  << QStringLiteral("viikkari: tiedot kansiossa ") << QString() << true;
}

void TestCommandLine::runs()
{
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, started);

    QTemporaryDir home;
    QProcessEnvironment env;
    const QString exe = freshHome(home, platform, env);
    QVERIFY(!exe.isEmpty());

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, args);
    QVERIFY2(p.waitForFinished(120000), "the program did not end");
    const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(p.readAllStandardError());
    const QString said = QStringLiteral("status %1\nstdout: %2\nstderr: %3").arg(p.exitCode()).arg(stdOut, stdErr);
    QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable(said));
    QVERIFY2(p.exitCode() == status, qPrintable(said));
    if (out.isEmpty())
        QVERIFY2(stdOut.isEmpty(), qPrintable(said));
    else
        QVERIFY2(stdOut.startsWith(out), qPrintable(said));
    if (err.isEmpty())
        QVERIFY2(stdErr.isEmpty(), qPrintable(said));
    else
        QVERIFY2(stdErr.section(QLatin1Char('\n'), 0, 0) == err, qPrintable(said));
    if (status == 2)
        QVERIFY2(stdErr.contains(QStringLiteral("viikkari --help")), qPrintable(said));
    QCOMPARE(QFileInfo::exists(home.filePath(QStringLiteral("data/Viikkari/vuoro.mdb"))), started);
}

// Printing (Qt PrintSupport, CUPS) and the calendar export (libical) are
// modules of their own, loaded when the command first runs: a whole start
// loads none of them. Nor does it load the readers of picture formats that
// the program does not show (Qt's reading asks every one installed about a
// file it is not told the format of). The dynamic loader lists every
// library it loads.
void TestCommandLine::aStartLoadsNeitherPrintingNorTheCalendar()
{
    // The modules lie beside the copied executable: a program that looked
    // for them at the start would find them there.
    QTemporaryDir home;
    QProcessEnvironment env;
    const QString exe = freshHome(home, QStringLiteral("offscreen"), env);
    QVERIFY(!exe.isEmpty());
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, {QStringLiteral("--check")});
    QVERIFY2(p.waitForFinished(120000), "the program did not end");
    QCOMPARE(p.exitCode(), 0);
    const QString loaded = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(loaded.contains(QStringLiteral("libQt6Widgets.so")), "the loader listed nothing");
    QVERIFY2(loaded.contains(QStringLiteral("libsqlite3.so")), "the loader listed nothing");
    for (const char* library : {"libQt6PrintSupport", "libical", "libcups", "viikkari-tulostus", "viikkari-kalenteri",
                                "imageformats/libqsvg", "imageformats/libqjpeg", "imageformats/libqico", "libQt6Svg"})
        QVERIFY2(!loaded.contains(QLatin1String(library)), library);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
