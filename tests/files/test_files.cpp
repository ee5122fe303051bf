// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of the data folder against a second program: at each
// step that looks at or makes a name, the name (or the folder itself) is put
// aside and a link to a folder or a file outside takes its place, as another
// pupil of the group could do in a shared folder. After every such step
// nothing outside the data folder has changed: the same entries, bytes and
// permission bits.
#include "files/files.h"
#include "files/names.h"
#include "store/engine.h"
#include "store/viikko.h"
#include "toolkit/program.h"
#include "users/varmuuskopiot.h"

#include "testutil.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using Snapshot = std::map<QString, QString>;

// Every entry under folder, not following links: kind and permission bits,
// and the bytes' checksum of a file or the target of a link.
Snapshot snapshot(const QString& folder)
{
    Snapshot out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {
        };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        QString what = QString::number(st.st_mode, 8);
        if (S_ISREG(st.st_mode)) {
            QFile f(path);
            what += QLatin1Char(' ') +
                    (f.open(QIODevice::ReadOnly)
                         ? QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex())
                         : QStringLiteral("unreadable"));
        } else if (S_ISLNK(st.st_mode)) {
            what += QLatin1Char(' ') + QFileInfo(path).symLinkTarget();
        }
        out[path.mid(folder.size())] = what;
    }
    return out;
}

void write(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

enum class Target { Folder, File };

// The second program: at step `at` it puts the name just looked at aside
// and a link to the outside in its place.
struct Racer {
    int at = 0;
    int steps = 0;
    bool swapped = false;
    QString outside;
    Target target = Target::Folder;

    void operator()(const files::Folder& folder, const QString& name)
    {
        if (++steps != at)
            return;
        const QString path = name.isEmpty() ? folder.path() : folder.path() + QLatin1Char('/') + name;
        const QByteArray p = QFile::encodeName(path);
        // Put aside, so that nothing of the data folder is lost either.
        struct stat st {
        };
        if (::lstat(p.constData(), &st) == 0 &&
            ::rename(p.constData(), QFile::encodeName(path + QStringLiteral(".syrjassa")).constData()) != 0)
            return;
        const QString to = target == Target::Folder ? outside : outside + QStringLiteral("/salaisuus");
        swapped = ::symlink(QFile::encodeName(to).constData(), p.constData()) == 0;
    }
};

struct Operation {
    const char* name;
    std::function<void(const QString& data)> run;
};

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> ops = {
        {"the backup moved into varmuuskopiot", [](const QString& d) { varmuuskopiot::siirra(d + "/vuoro.bak"); }},
        {"the data kept in varmuuskopiot",
         [](const QString& d) { varmuuskopiot::talletaKopio(d + "/vuoro.mdb", QString()); }},
        {"the data kept before a log",
         [](const QString& d) { varmuuskopiot::talletaKopio(d + "/vuoro.mdb", QStringLiteral("loki")); }},
        {"the backups pruned", [](const QString& d) { varmuuskopiot::karsi(d + "/varmuuskopiot"); }},
        {"a compaction",
         [](const QString& d) {
             store::defaultWorkspace().compact(d + "/vuoro.bak", d + "/uusi.mdb", store::startupLocale);
         }},
        {"a checked compaction put in place",
         [](const QString& d) {
             store::Compaction c =
                 store::defaultWorkspace().checkAndCompact(d + "/vuoro.mdb", d + "/uusi.mdb", store::startupLocale);
             c.install();
         }},
        {"a copy", [](const QString& d) { toolkit::copyFile(d + "/vuoro.mdb", d + "/kopio.mdb"); }},
        {"a rename", [](const QString& d) { toolkit::renameFile(d + "/vuoro.bak", d + "/vanha.bak"); }},
        {"a replacing rename", [](const QString& d) { toolkit::replaceFile(d + "/vuoro.bak", d + "/vuoro.mdb"); }},
        {"a deletion", [](const QString& d) { toolkit::deleteFile(d + "/vuoro.bak"); }},
        {"a new folder", [](const QString& d) { toolkit::makeFolder(d + "/uusi"); }},
    };
    return ops;
}

// Backups of days long gone, which the pruning removes.
void fillWithBackups(const QString& folder, const QByteArray& bytes)
{
    for (int i = 1; i <= 4; ++i)
        write(folder + QLatin1Char('/') + varmuuskopiot::nimi(QDateTime(QDate(2020, 1, i), QTime(12, 0))), bytes, 0600);
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { files::setStepHook({}); }

    void theSnapshotSeesAChangedMode()
    {
        QTemporaryDir dir;
        write(dir.filePath("a"), "a", 0600);
        const Snapshot before = snapshot(dir.path());
        QVERIFY(::chmod(QFile::encodeName(dir.filePath("a")).constData(), 0660) == 0);
        QVERIFY(snapshot(dir.path()) != before);
    }

    void nothingOutsideChangesWhateverIsSwapped_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("target");
        for (int i = 0; i < static_cast<int>(operations().size()); ++i) {
            QTest::addRow("%s, a link to a folder", operations()[i].name) << i << int(Target::Folder);
            QTest::addRow("%s, a link to a file", operations()[i].name) << i << int(Target::File);
        }
    }

    void nothingOutsideChangesWhateverIsSwapped()
    {
        QFETCH(int, operation);
        QFETCH(int, target);
        const Operation& op = operations()[operation];

        QTemporaryDir master;
        testutil::makeDatabase(master.filePath("vuoro.mdb"));
        QFile mdb(master.filePath("vuoro.mdb"));
        QVERIFY(mdb.open(QIODevice::ReadOnly));
        const QByteArray database = mdb.readAll();

        int swaps = 0;
        for (int at = 1;; ++at) {
            QVERIFY2(at < 200, "the operation never ends its steps");
            QTemporaryDir root;
            const QString data = root.filePath("data");
            const QString outside = root.filePath("muualla");
            QVERIFY(QDir().mkpath(data + "/varmuuskopiot") && QDir().mkpath(outside + "/varmuuskopiot"));
            write(data + "/vuoro.mdb", database, 0660);
            write(data + "/vuoro.bak", database, 0660);
            fillWithBackups(data + "/varmuuskopiot", "vanha");
            // Outside: what a link could lead the program to, each a name
            // the program would write, rename over or remove.
            write(outside + "/salaisuus", "toisen oppilaan tiedosto", 0600);
            write(outside + "/vuoro.mdb", "ei tietokanta", 0600);
            write(outside + "/vuoro.bak", "ei varmuuskopio", 0600);
            write(outside + "/uusi.mdb", "", 0600);
            fillWithBackups(outside, "muualla");
            fillWithBackups(outside + "/varmuuskopiot", "muualla");
            const Snapshot before = snapshot(outside);

            Racer racer;
            racer.at = at;
            racer.outside = outside;
            racer.target = Target(target);
            files::setStepHook(std::ref(racer));
            try {
                op.run(data);
            } catch (const std::exception&) {
                // Refusing is fine; changing anything outside is not.
            }
            files::setStepHook({});
            if (racer.swapped)
                ++swaps;

            const Snapshot after = snapshot(outside);
            for (const auto& [name, what] : after)
                QVERIFY2(before.count(name) && before.at(name) == what,
                         qPrintable(QStringLiteral("step %1: %2 is new or changed outside").arg(at).arg(name)));
            for (const auto& [name, what] : before)
                QVERIFY2(after.count(name),
                         qPrintable(QStringLiteral("step %1: %2 is gone outside").arg(at).arg(name)));
            if (racer.steps < at)
                break; // every step has had its swap
        }
        QVERIFY2(swaps > 0, "no step was raced");
    }

    // Without a second program each operation does its work: the race above
    // is of operations that really write.
    void theOperationsWorkUnraced()
    {
        for (const Operation& op : operations()) {
            QTemporaryDir root;
            const QString data = root.filePath("data");
            QVERIFY(QDir().mkpath(data + "/varmuuskopiot"));
            testutil::makeDatabase(data + "/vuoro.mdb");
            QVERIFY(QFile::copy(data + "/vuoro.mdb", data + "/vuoro.bak"));
            fillWithBackups(data + "/varmuuskopiot", "vanha");
            const Snapshot before = snapshot(data);
            op.run(data);
            QVERIFY2(snapshot(data) != before, op.name);
        }
    }

    void aPlantedTemporaryNameIsNeverOpened()
    {
        // A FIFO or a file under a name the copy could take: the names are
        // not to be guessed, and a taken one is never opened.
        QTemporaryDir dir;
        const files::Folder folder = files::Folder::open(dir.path());
        const QString name = files::temporaryName(QStringLiteral("vuoro.mdb"), files::tagCopy);
        QVERIFY(name != files::temporaryName(QStringLiteral("vuoro.mdb"), files::tagCopy));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0666) == 0);
        try {
            folder.create(name, 0600);
            QFAIL("a taken name was opened");
        } catch (const files::Error& e) {
            QCOMPARE(e.code(), EEXIST);
        }
        try {
            folder.openForReading(name);
            QFAIL("a FIFO was opened for reading");
        } catch (const files::Error& e) {
            QCOMPARE(e.code(), files::notRegularFile);
        }
    }

    void leftoversAreOtherProcessesTemporaryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        const QString own = QString::number(QCoreApplication::applicationPid());
        QTest::newRow("another's copy") << ".vuoro.mdb.1.0123456789abcdef.kopio" << true;
        QTest::newRow("another's compaction log") << ".vuoro.mdb.1.0123456789abcdef.tiivistys-wal" << true;
        QTest::newRow("an older version's restore") << ".vuoro.mdb.12.palautus" << true;
        QTest::newRow("a restore's compaction")
            << "..vuoro.mdb.5.0123456789abcdef.palautus.5.fedcba9876543210.tiivistys" << true;
        QTest::newRow("this process's own")
            << files::temporaryName(QStringLiteral("vuoro.mdb"), files::tagCopy) << false;
        QTest::newRow("the database") << "vuoro.mdb" << false;
        QTest::newRow("a pupil's hidden file") << ".kopio" << false;
        QTest::newRow("no process id") << ".vuoro.mdb.x.kopio" << false;
    }

    void leftoversAreOtherProcessesTemporaryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, leftover);
        QCOMPARE(files::isLeftover(name), leftover);
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
