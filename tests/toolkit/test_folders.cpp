// SPDX-License-Identifier: GPL-3.0-or-later
// Where the data lives and where the program's own files are found: a
// portable folder, a read-only one whose data is copied, a new data folder
// that gets the template, an installed layout.
#include "suite.h"
#include "testutil.h"

#include "store/engine.h"
#include "toolkit/folders.h"
#include "toolkit/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace toolkit;
using suite::errorNumber;
using suite::writeFile;

namespace
{

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Every name in a folder, hidden ones included, sorted.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A user that is not root, for a folder that must really be read-only: root
// may write into any folder whatever its bits say.
constexpr uid_t nobody = 65534;

// Runs settleFolders in a child process that is not root (when the test runs
// as root) and returns what it found (the data folder, the folder copied
// from and the notice), or the error number.
QStringList settleAsAnotherUser(const QString& executable, const QString& other)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {QStringLiteral("no pipe")};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        QByteArray out;
        const int number = errorNumber([&] {
            const FolderChoice c = settleFolders(executable, other);
            out = (c.data + QChar(0x1f) + c.copiedFrom + QChar(0x1f) + c.notice).toUtf8();
        });
        if (number != 0)
            out = QByteArray::number(number);
        (void)!::write(fds[1], out.constData(), static_cast<size_t>(out.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<qsizetype>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {QStringLiteral("child failed")};
    return QString::fromUtf8(result).split(QChar(0x1f));
}

} // namespace

class FolderTests : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString path(const QString& name) const { return m_root.filePath(name); }

private slots:
    void init()
    {
        suite::reset();
        QVERIFY(m_root.isValid());
        // Other users may pass through, as through a real home.
        QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                         QFile::ExeGroup));
    }
    void cleanup()
    {
        // A read-only folder left by a test would keep the temporary folder.
        for (const QString& name : namesIn(m_root.path()))
            ::chmod(QFile::encodeName(path(name)).constData(), 0755);
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        setProgramFolder(QString());
    }

    void portableFolderKeepsItsData()
    {
        // The program's folder with a database, or with only the backup a
        // broken start left: the data stays there, nothing is made elsewhere.
        for (const QString& name : {QStringLiteral("vuoro.mdb"), QStringLiteral("vuoro.bak")}) {
            const QString exe = path(QStringLiteral("ohjelma-") + name);
            QVERIFY(QDir().mkpath(exe + QStringLiteral("/kuvat")));
            QVERIFY(writeFile(exe + QLatin1Char('/') + name, "tiedot"));
            const QString other = path(QStringLiteral("muualla-") + name);
            const FolderChoice c = settleFolders(exe, other);
            QCOMPARE(c.data, exe);
            QCOMPARE(c.resources, exe);
            QVERIFY(c.portable);
            QVERIFY(c.notice.isEmpty());
            QVERIFY(!QFileInfo::exists(other));
            QCOMPARE(namesIn(exe), QStringList({QStringLiteral("kuvat"), name}));
        }
    }

    void emptyDataFolderGetsTheTemplate()
    {
        // Installed: the executable in bin, the resources in share/viikkari.
        const QString bin = path(QStringLiteral("usr/bin"));
        const QString share = path(QStringLiteral("usr/share/viikkari"));
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(share + QStringLiteral("/kuvat")));
        QVERIFY(writeFile(share + QStringLiteral("/malli.mdb"), "tyhjä kanta"));
        const QString home = path(QStringLiteral("koti/.local/share/Viikkari"));

        FolderChoice c = settleFolders(bin, home);
        QCOMPARE(c.resources, QDir::cleanPath(share));
        QCOMPARE(c.data, home);
        QVERIFY(!c.portable);
        QVERIFY(c.templateCopied);
        QVERIFY(c.notice.isEmpty());
        QCOMPARE(readFile(home + QStringLiteral("/vuoro.mdb")), QByteArray("tyhjä kanta"));
        // Only the database: no temporary file left; the folder and the file
        // are the user's own.
        QCOMPARE(namesIn(home), QStringList({QStringLiteral("vuoro.mdb")}));
        QCOMPARE(modeOf(home), mode_t(0700));
        QCOMPARE(modeOf(home + QStringLiteral("/vuoro.mdb")), mode_t(0600));
        QCOMPARE(namesIn(bin), QStringList());

        // The next start finds the data and copies nothing over it.
        QVERIFY(writeFile(home + QStringLiteral("/vuoro.mdb"), "oppilaiden tiedot"));
        c = settleFolders(bin, home);
        QVERIFY(!c.templateCopied);
        QCOMPARE(readFile(home + QStringLiteral("/vuoro.mdb")), QByteArray("oppilaiden tiedot"));

        // A folder with only the backup is the start-up's to recover.
        QVERIFY(QFile::remove(home + QStringLiteral("/vuoro.mdb")));
        QVERIFY(writeFile(home + QStringLiteral("/vuoro.bak"), "varmuuskopio"));
        c = settleFolders(bin, home);
        QVERIFY(!c.templateCopied);
        QCOMPARE(namesIn(home), QStringList({QStringLiteral("vuoro.bak")}));
    }

    // A data folder reached through links (the folder itself, or a folder on
    // its way such as a home on another disk) is used by its real path, where
    // the database opens, since no file is opened through a link.
    void dataFolderBehindALinkIsUsedByItsRealPath()
    {
        const QString bin = path(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        testutil::makeDatabase(bin + QStringLiteral("/malli.mdb"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("levy/koti"))));
        QVERIFY(QFile::link(path(QStringLiteral("levy/koti")), path(QStringLiteral("koti"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("levy/oma"))));
        QVERIFY(QFile::link(path(QStringLiteral("levy/oma")), path(QStringLiteral("koti/Viikkari"))));
        for (const QString& kautta : {path(QStringLiteral("koti/Uusi")), path(QStringLiteral("koti/Viikkari"))}) {
            const FolderChoice c = settleFolders(bin, kautta);
            const QString real = QFileInfo(kautta).canonicalFilePath();
            QCOMPARE(c.data, real);
            QVERIFY(c.data.startsWith(QFileInfo(path(QStringLiteral("levy"))).canonicalFilePath()));
            QVERIFY(c.templateCopied);
            store::Database db = store::defaultWorkspace().openDatabase(c.data + QStringLiteral("/vuoro.mdb"));
            db.close();
        }
    }

    // Starts at the same moment on a new data folder (a double click twice):
    // each puts its own whole copy of the template in place or finds one
    // there, and none fails or leaves a copy behind.
    void startsTogetherOnANewFolderEachGoOn()
    {
        const QString bin = path(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QByteArray malli = "SQLite format 3";
        malli += QByteArray(8 << 20, 'm');
        QVERIFY(writeFile(bin + QStringLiteral("/malli.mdb"), malli));
        const QString home = path(QStringLiteral("koti/Viikkari"));
        int lahto[2];
        QVERIFY(::pipe(lahto) == 0);
        std::fflush(nullptr);
        std::vector<pid_t> lapset;
        for (int i = 0; i < 6; ++i) {
            const pid_t lapsi = ::fork();
            if (lapsi == 0) {
                ::close(lahto[1]);
                char c;
                (void)!::read(lahto[0], &c, 1); // all go when the pipe closes
                const int number = errorNumber([&] { settleFolders(bin, home); });
                ::_exit(number == 0 ? 0 : 1);
            }
            lapset.push_back(lapsi);
        }
        ::close(lahto[0]);
        ::close(lahto[1]);
        int onnistui = 0;
        for (const pid_t lapsi : lapset) {
            int status = 0;
            ::waitpid(lapsi, &status, 0);
            onnistui += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        QCOMPARE(onnistui, 6);
        QCOMPARE(namesIn(home), QStringList{QStringLiteral("vuoro.mdb")});
        QVERIFY(readFile(home + QStringLiteral("/vuoro.mdb")) == malli);
    }

    void sharedFolderGivesItsGroupTheFiles()
    {
        // A group-writable folder that the packager made: the template copy
        // may be written by the group too, whatever the umask.
        const QString exe = path(QStringLiteral("ohjelma"));
        QVERIFY(QDir().mkpath(exe + QStringLiteral("/kuvat")));
        QVERIFY(writeFile(exe + QStringLiteral("/malli.mdb"), "tyhjä"));
        const QString shared = path(QStringLiteral("var-lib-viikkari"));
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 02770), 0);
        const mode_t mask = ::umask(022);
        const FolderChoice c = settleFolders(exe, shared);
        ::umask(mask);
        QVERIFY(c.templateCopied);
        QCOMPARE(modeOf(shared + QStringLiteral("/vuoro.mdb")), mode_t(0660));
        // A folder made in it (the dated backups') keeps its bits, the
        // group's set-group-id too, so that the files in it stay the group's.
        const mode_t mask2 = ::umask(022);
        toolkit::makeFolder(shared + QStringLiteral("/varmuuskopiot"));
        ::umask(mask2);
        QCOMPARE(modeOf(shared + QStringLiteral("/varmuuskopiot")), mode_t(02770));
    }

    void readOnlyPortableFolderIsCopiedOnceNeverMoved()
    {
        const QString exe = path(QStringLiteral("lukittu"));
        QVERIFY(QDir().mkpath(exe + QStringLiteral("/kuvat")));
        QVERIFY(writeFile(exe + QStringLiteral("/vuoro.mdb"), "kanta"));
        QVERIFY(writeFile(exe + QStringLiteral("/vuoro.mdb-wal"), "loki"));
        QVERIFY(writeFile(exe + QStringLiteral("/vuoro.bak"), "varmuuskopio"));
        QVERIFY(writeFile(exe + QStringLiteral("/malli.mdb"), "tyhjä"));
        const QStringList before = namesIn(exe);
        QCOMPARE(::chmod(QFile::encodeName(exe).constData(), 0555), 0);
        // The other user's data folder lies in a folder that user may write.
        const QString home = path(QStringLiteral("koti"));
        QVERIFY(QDir().mkpath(home));
        QCOMPARE(::chmod(QFile::encodeName(home).constData(), 0777), 0);
        const QString data = home + QStringLiteral("/Viikkari");

        QStringList r = settleAsAnotherUser(exe, data);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0], data);
        QCOMPARE(r[1], exe);
        QVERIFY2(r[2].contains(QStringLiteral("kopioitiin")) && r[2].contains(data) && r[2].contains(exe),
                 qPrintable(r[2]));
        QCOMPARE(readFile(data + QStringLiteral("/vuoro.mdb")), QByteArray("kanta"));
        QCOMPARE(readFile(data + QStringLiteral("/vuoro.mdb-wal")), QByteArray("loki"));
        QCOMPARE(readFile(data + QStringLiteral("/vuoro.bak")), QByteArray("varmuuskopio"));
        QCOMPARE(namesIn(data), QStringList({QStringLiteral("vuoro.bak"), QStringLiteral("vuoro.mdb"),
                                             QStringLiteral("vuoro.mdb-wal")}));
        // Never moved: the program's folder holds what it held.
        QCOMPARE(namesIn(exe), before);
        QCOMPARE(readFile(exe + QStringLiteral("/vuoro.mdb")), QByteArray("kanta"));

        // Once: what the pupil saved since stays, and no message comes again.
        QVERIFY(QFile::remove(data + QStringLiteral("/vuoro.mdb-wal")));
        QVERIFY(writeFile(data + QStringLiteral("/vuoro.mdb"), "uudet tunnit"));
        r = settleAsAnotherUser(exe, data);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0], data);
        QCOMPARE(r[1], QString());
        QCOMPARE(r[2], QString());
        QCOMPARE(readFile(data + QStringLiteral("/vuoro.mdb")), QByteArray("uudet tunnit"));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/vuoro.mdb-wal")));
    }

    void linkInAReadOnlyProgramFolderIsNotCopied()
    {
        // A vuoro.mdb that leads to another of the user's files: nothing of
        // that file reaches the data folder.
        const QString exe = path(QStringLiteral("linkki"));
        QVERIFY(QDir().mkpath(exe + QStringLiteral("/kuvat")));
        QVERIFY(writeFile(path(QStringLiteral("oma.txt")), "salainen"));
        QVERIFY(QFile::link(path(QStringLiteral("oma.txt")), exe + QStringLiteral("/vuoro.mdb")));
        QCOMPARE(::chmod(QFile::encodeName(exe).constData(), 0555), 0);
        const QString home = path(QStringLiteral("koti"));
        QVERIFY(QDir().mkpath(home));
        QCOMPARE(::chmod(QFile::encodeName(home).constData(), 0777), 0);
        const QStringList r = settleAsAnotherUser(exe, home + QStringLiteral("/Viikkari"));
        QCOMPARE(r, QStringList({QStringLiteral("75")}));
        QCOMPARE(namesIn(home + QStringLiteral("/Viikkari")), QStringList());
    }

    void dataFolderFollowsTheChoiceForItsProgramFolderOnly()
    {
        // Before the start settles the folders, and for a program folder a
        // test points the toolkit at, both are the program folder.
        const QString exe = path(QStringLiteral("testi"));
        QVERIFY(QDir().mkpath(exe));
        setProgramFolder(exe);
        QCOMPARE(dataFolder(), exe);
        QCOMPARE(resourceFolder(), exe);
    }

    // The per-user folder by the XDG rules: a relative XDG_DATA_HOME is
    // ignored, and without a home of an absolute path there is none.
    void perUserFolderByTheXdgRules_data()
    {
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("odotettu"); // %H the home given
        QTest::newRow("an absolute XDG_DATA_HOME") << "/srv/tiedot"
                                                   << "/home/oppilas"
                                                   << "/srv/tiedot";
        QTest::newRow("a relative XDG_DATA_HOME") << "tiedot"
                                                  << "/home/oppilas"
                                                  << "/home/oppilas/.local/share";
        QTest::newRow("no XDG_DATA_HOME") << ""
                                          << "/home/oppilas"
                                          << "/home/oppilas/.local/share";
        QTest::newRow("no HOME") << ""
                                 << ""
                                 << "";
        QTest::newRow("a relative HOME") << "tiedot"
                                         << "koti"
                                         << "";
    }

    void perUserFolderByTheXdgRules()
    {
        QFETCH(QString, xdg);
        QFETCH(QString, home);
        QFETCH(QString, odotettu);
        const QByteArray vanhaXdg = qgetenv("XDG_DATA_HOME");
        const QByteArray vanhaHome = qgetenv("HOME");
        const bool xdgOli = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        xdg.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", xdg.toUtf8());
        home.isEmpty() ? qunsetenv("HOME") : qputenv("HOME", home.toUtf8());
        const QString kansio = nonPortableDataFolder();
        xdgOli ? qputenv("XDG_DATA_HOME", vanhaXdg) : qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", vanhaHome);
        if (!kansio.isEmpty() && !kansio.startsWith(QStringLiteral("/srv/")) &&
            !kansio.startsWith(QStringLiteral("/home/oppilas/")))
            QSKIP("a build whose data folder is shared by every login");
        QCOMPARE(odotettu.isEmpty() ? kansio : QFileInfo(kansio).path(), odotettu);
        if (odotettu.isEmpty()) {
            QVERIFY(QDir().mkpath(path(QStringLiteral("ohjelma"))));
            QCOMPARE(errorNumber([&] { settleFolders(path(QStringLiteral("ohjelma")), kansio); }), 75);
        }
    }

    void noHomeAndNoWritableFolderIsSaid()
    {
        const QString exe = path(QStringLiteral("ohjelma"));
        QVERIFY(QDir().mkpath(exe));
        QCOMPARE(errorNumber([&] { settleFolders(exe, QString()); }), 75);
        // A data folder that cannot be made: a file is in the way.
        QVERIFY(writeFile(path(QStringLiteral("tiedosto")), "x"));
        QCOMPARE(errorNumber([&] { settleFolders(exe, path(QStringLiteral("tiedosto/Viikkari"))); }), 75);
    }
};

TOOLKIT_TEST(FolderTests);
#include "test_folders.moc"
