// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of the data folder against a second program: at each
// step that looks at or makes a name, the name (or the folder itself) is put
// aside and a link to a folder or a file outside takes its place, as another
// pupil of the group could do in a shared folder. After every such step
// nothing outside the data folder has changed: the same entries, bytes and
// permission bits.
#include "files/durability.h"
#include "files/files.h"
#include "files/names.h"
#include "store/engine.h"
#include "store/viikko.h"
#include "toolkit/folders.h"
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

// The operations whose durable steps are checked beside those raced: a
// rename into another folder (a log moved beside the data kept before a
// restore), the backup moved into a folder that the move makes, and the
// template put into a data folder that has no database.
const std::vector<Operation>& durableOperations()
{
    static const std::vector<Operation> ops = {
        {"a rename into another folder",
         [](const QString& d) { toolkit::renameFile(d + "/vuoro.bak", d + "/varmuuskopiot/vuoro.bak"); }},
        {"the backup moved into a new varmuuskopiot",
         [](const QString& d) {
             QDir(d + "/varmuuskopiot").removeRecursively();
             varmuuskopiot::siirra(d + "/vuoro.bak");
         }},
        {"the template put into an empty data folder",
         [](const QString& d) {
             QFile::remove(d + "/vuoro.mdb");
             QFile::rename(d + "/vuoro.bak", d + "/" + toolkit::templateName);
             QVERIFY(toolkit::settleFolders(d, d + "/uusi").templateCopied);
         }},
    };
    return ops;
}

const Operation* operationNamed(const QString& name)
{
    for (const auto* list : {&operations(), &durableOperations()})
        for (const Operation& op : *list)
            if (name == QLatin1String(op.name))
                return &op;
    return nullptr;
}

// Backups of days long gone, which the pruning removes.
void fillWithBackups(const QString& folder, const QByteArray& bytes)
{
    for (int i = 1; i <= 4; ++i)
        write(folder + QLatin1Char('/') + varmuuskopiot::nimi(QDateTime(QDate(2020, 1, i), QTime(12, 0))), bytes, 0600);
}

// A data folder in root as a start leaves it: the database, its backup
// beside it and a folder of older backups. Empty when it could not be made.
QString dataFolderIn(const QTemporaryDir& root)
{
    const QString data = root.filePath("data");
    if (!QDir().mkpath(data + "/varmuuskopiot"))
        return {};
    testutil::makeDatabase(data + "/vuoro.mdb");
    if (!QFile::copy(data + "/vuoro.mdb", data + "/vuoro.bak"))
        return {};
    fillWithBackups(data + "/varmuuskopiot", "vanha");
    return data;
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        files::setStepHook({});
        files::setFileEventObserver({});
    }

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
            const QString data = dataFolderIn(root);
            QVERIFY(!data.isEmpty());
            const Snapshot before = snapshot(data);
            op.run(data);
            QVERIFY2(snapshot(data) != before, op.name);
        }
    }

    // Each step of an operation that makes something durable comes in its
    // place: between the last event matching "after" and the first matching
    // "before" comes one matching "step". The events are those of the file
    // observer, each as "kind name" with the last part of its path; the
    // list begins with "begin" and ends with "end".
    void theDurableStepsOfEachOperationInTheirOrder_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("before");
        const auto temporary = [](const char* name, const char* tag) {
            return QStringLiteral("\\.%1\\.\\d+\\.[0-9a-f]{16}\\.%2")
                .arg(QRegularExpression::escape(QLatin1String(name)), QLatin1String(tag));
        };
        const QString dated = QStringLiteral("vuoro-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.bak");
        const QString copy = temporary("kopio.mdb", "kopio");
        const QString compacted = temporary("uusi.mdb", "tiivistys");
        const QString kept = QStringLiteral("\\.") + dated + QStringLiteral("\\.\\d+\\.[0-9a-f]{16}\\.kopio");
        const QString put = temporary("vuoro.mdb", "kopio");
        struct Row {
            const char* tag;
            const char* operation;
            QString after, step, before;
        };
        const std::vector<Row> rows = {
            {"a copy: its bytes before its name", "a copy", "write " + copy, "fsync " + copy, "rename kopio\\.mdb"},
            {"a copy: its name after the rename", "a copy", "rename kopio\\.mdb", "folder data", "end"},
            {"a rename: the new name", "a rename", "rename vanha\\.bak", "folder data", "end"},
            {"a rename into another folder: the new name", "a rename into another folder", "rename vuoro\\.bak",
             "folder varmuuskopiot", "end"},
            {"a rename into another folder: the old name gone", "a rename into another folder", "rename vuoro\\.bak",
             "folder data", "end"},
            {"a replacing rename: the new name", "a replacing rename", "rename vuoro\\.mdb", "folder data", "end"},
            {"a new folder: its name", "a new folder", "mkdir uusi", "folder data", "end"},
            {"a compaction: its bytes before its name", "a compaction", "begin", "fsync " + compacted,
             "rename uusi\\.mdb"},
            {"a compaction: its name after the rename", "a compaction", "rename uusi\\.mdb", "folder data", "end"},
            {"a checked compaction: its bytes before its name", "a checked compaction put in place", "begin",
             "fsync " + compacted, "rename uusi\\.mdb"},
            {"a checked compaction: its name after the rename", "a checked compaction put in place",
             "rename uusi\\.mdb", "folder data", "end"},
            {"the backup moved: its new name before any pruning", "the backup moved into varmuuskopiot",
             "rename " + dated, "folder varmuuskopiot", "delete vuoro-2020-.*"},
            {"the backup moved: its old name gone before any pruning", "the backup moved into varmuuskopiot",
             "rename " + dated, "folder data", "delete vuoro-2020-.*"},
            {"the backup moved into a new folder: the folder's name before the move",
             "the backup moved into a new varmuuskopiot", "mkdir varmuuskopiot", "folder data", "rename " + dated},
            {"the data kept: its bytes before its name", "the data kept in varmuuskopiot", "write " + kept,
             "fsync " + kept, "rename " + dated},
            {"the data kept: its name before any pruning", "the data kept in varmuuskopiot", "rename " + dated,
             "folder varmuuskopiot", "delete vuoro-2020-.*"},
            {"the template put in: its bytes before its name", "the template put into an empty data folder",
             "write " + put, "fsync " + put, "rename vuoro\\.mdb"},
            {"the template put in: the new data folder's name before its bytes",
             "the template put into an empty data folder", "begin", "folder data", "write " + put},
            {"the template put in: its name after the rename", "the template put into an empty data folder",
             "rename vuoro\\.mdb", "folder uusi", "end"},
        };
        for (const Row& r : rows)
            QTest::newRow(r.tag) << QString::fromLatin1(r.operation) << r.after << r.step << r.before;
    }

    void theDurableStepsOfEachOperationInTheirOrder()
    {
        QFETCH(QString, operation);
        QFETCH(QString, after);
        QFETCH(QString, step);
        QFETCH(QString, before);
        const Operation* op = operationNamed(operation);
        QVERIFY2(op, qPrintable(operation));

        QTemporaryDir root;
        const QString data = dataFolderIn(root);
        QVERIFY(!data.isEmpty());

        QStringList events{QStringLiteral("begin")};
        files::setFileEventObserver([&](files::FileEvent e, const QString& path) {
            static const std::map<files::FileEvent, const char*> kinds = {
                {files::FileEvent::SyncedFile, "fsync"}, {files::FileEvent::SyncedFolder, "folder"},
                {files::FileEvent::Rename, "rename"},    {files::FileEvent::Delete, "delete"},
                {files::FileEvent::MakeFolder, "mkdir"}, {files::FileEvent::Write, "write"},
            };
            const QString event = QLatin1String(kinds.at(e)) + QLatin1Char(' ') + QFileInfo(path).fileName();
            if (events.last() != event) // a file is written in many pieces
                events << event;
        });
        op->run(data);
        files::setFileEventObserver({});
        events << QStringLiteral("end");

        const auto whole = [](const QString& pattern) {
            return QRegularExpression(QStringLiteral("^(?:") + pattern + QStringLiteral(")$"));
        };
        const QString all = events.join(QStringLiteral(", "));
        const qsizetype until = events.indexOf(whole(before));
        QVERIFY2(until >= 0, qPrintable(QStringLiteral("no ") + before + QStringLiteral(" in ") + all));
        const qsizetype from = events.lastIndexOf(whole(after), until);
        QVERIFY2(from >= 0, qPrintable(QStringLiteral("no ") + after + QStringLiteral(" before ") + before +
                                       QStringLiteral(" in ") + all));
        bool done = false;
        for (qsizetype i = from + 1; i < until; ++i)
            done = done || whole(step).match(events[i]).hasMatch();
        QVERIFY2(done, qPrintable(step + QStringLiteral(" missing in ") + all));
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
