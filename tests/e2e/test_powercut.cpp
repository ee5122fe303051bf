// SPDX-License-Identifier: GPL-3.0-or-later
// Power cuts: the store and the start-up run over a layer that records what
// has been made durable (a file's bytes by its fsync, a folder's entries by
// the folder's fsync), through SQLite's VFS and the file operations of the
// seams. At a chosen operation the power goes: that operation and every
// later one fail, and the folder is then put back to what the disk would
// hold after the cut: every file name as of its folder's last sync, every
// file's bytes as of its last sync (a name made durable before its bytes
// holds nothing). The next start must then need no answer from anybody and
// show everything that was acknowledged as saved, and the previous backup
// must still be there among the backups.
//
// Every operation of a start followed by a save in the grid is a cut point
// in turn (VIIKKARI_POWERCUT_STEP=n takes every n-th, for a quick look).
#include "faultvfs.h"
#include "kantamalli.h"
#include "programfolder.h"
#include "store/durability.h"
#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"
#include "users/shared.h"
#include "users/varmuuskopiot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace
{

using Inode = std::pair<dev_t, ino_t>;

std::optional<Inode> inodeOf(const QString& path)
{
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Inode{st.st_dev, st.st_ino};
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the disk holds for certain, and the cut.
class Levy
{
public:
    struct Nimi {
        bool kansio = false;
        Inode inode{};
    };

    // Everything in the folder is durable as it stands now.
    explicit Levy(const QString& juuri) : m_juuri(QDir(juuri).absolutePath())
    {
        muistaKansio(m_juuri, true);
        if (QFileInfo(m_juuri + QStringLiteral("/varmuuskopiot")).isDir())
            muistaKansio(m_juuri + QStringLiteral("/varmuuskopiot"), true);
    }

    // The operation with this number (from 1) cuts the power; 0 for none.
    void katkaise(int kohta) { m_kohta = kohta; }
    int operaatioita() const { return m_operaatioita; }
    bool katkesi() const { return m_katkesi; }

    // One operation that reaches the disk. False: it must fail, the power is off.
    bool operaatio(const QString& mika)
    {
        if (m_katkesi)
            return false;
        ++m_operaatioita;
        m_luettelo << QStringLiteral("%1 %2").arg(m_operaatioita).arg(mika);
        if (m_kohta > 0 && m_operaatioita == m_kohta) {
            m_katkesi = true;
            return false;
        }
        return true;
    }

    void tiedostoSynkattu(const QString& path)
    {
        if (const auto i = inodeOf(path)) {
            m_tavut[*i] = bytesOf(path);
            // SQLite's VFS syncs the folder of a journal or log it has made,
            // and with it every entry of the folder.
            const QFileInfo fi(path);
            if ((path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-journal"))) &&
                m_nimet.count(fi.absolutePath()))
                muistaKansio(fi.absolutePath(), false);
        }
    }

    void kansioSynkattu(const QString& kansio) { muistaKansio(QDir(kansio).absolutePath(), false); }

    void uusiKansio(const QString& kansio)
    {
        // Its entries are none until it is synced; its own name is its
        // parent's business.
        m_nimet.try_emplace(QDir(kansio).absolutePath());
    }

    // Puts every folder back to what is durable.
    void palauta() { palautaKansio(m_juuri); }

private:
    void muistaKansio(const QString& kansio, bool tavutkin)
    {
        auto& nimet = m_nimet[kansio];
        nimet.clear();
        const QDir d(kansio);
        for (const QFileInfo& fi :
             d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const auto i = inodeOf(fi.absoluteFilePath());
            if (!i)
                continue;
            nimet[fi.fileName()] = Nimi{fi.isDir(), *i};
            if (fi.isDir())
                m_nimet.try_emplace(fi.absoluteFilePath());
            else if (tavutkin)
                m_tavut[*i] = bytesOf(fi.absoluteFilePath());
        }
    }

    void palautaKansio(const QString& kansio)
    {
        const auto& nimet = m_nimet[kansio];
        QDir d(kansio);
        for (const QFileInfo& fi :
             d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const auto n = nimet.find(fi.fileName());
            if (fi.isDir() && n != nimet.end() && n->second.kansio)
                continue;
            if (fi.isDir())
                QDir(fi.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(fi.absoluteFilePath());
        }
        for (const auto& [nimi, n] : nimet) {
            const QString polku = d.filePath(nimi);
            if (n.kansio) {
                QDir().mkpath(polku);
                palautaKansio(polku);
                continue;
            }
            QFile f(polku);
            f.open(QIODevice::WriteOnly);
            const auto t = m_tavut.find(n.inode);
            if (t != m_tavut.end())
                f.write(t->second);
        }
    }

    QString m_juuri;
    std::map<QString, std::map<QString, Nimi>> m_nimet;
    std::map<Inode, QByteArray> m_tavut;
    int m_kohta = 0;
    int m_operaatioita = 0;

public:
    QStringList m_luettelo; // every operation, for a report

private:
    bool m_katkesi = false;
};

Levy* g_levy = nullptr;

void kuuntele()
{
    using Op = testutil::FaultVfs::Op;
    testutil::FaultVfs::hook() = [](Op op, const std::string& polku) {
        if (!g_levy || polku.empty())
            return SQLITE_OK;
        const QString p = QString::fromStdString(polku);
        static const char* nimet[] = {"write", "truncate", "sync", "delete", "delete+dirsync"};
        if (!g_levy->operaatio(QString::fromLatin1(nimet[int(op)]) + QLatin1Char(' ') + QFileInfo(p).fileName()))
            return SQLITE_IOERR;
        if (op == Op::Sync)
            g_levy->tiedostoSynkattu(p);
        return SQLITE_OK;
    };
    store::setFileEventObserver([](store::FileEvent e, const QString& p) {
        if (!g_levy)
            return;
        static const char* nimet[] = {"fsync", "folder fsync", "rename to", "unlink", "mkdir", "copy write"};
        if (!g_levy->operaatio(QString::fromLatin1(nimet[int(e)]) + QLatin1Char(' ') + QFileInfo(p).fileName()))
            throw store::Error(store::errWriteFailure, QStringLiteral("Virta katkesi."));
        switch (e) {
        case store::FileEvent::SyncedFile: g_levy->tiedostoSynkattu(p); break;
        case store::FileEvent::SyncedFolder: g_levy->kansioSynkattu(p); break;
        case store::FileEvent::MakeFolder: g_levy->uusiKansio(p); break;
        default: break;
        }
    });
}

} // namespace

class TestPowerCut : public QObject
{
    Q_OBJECT

    std::unique_ptr<testutil::ProgramFolder> m_kansio;
    e2e::Sisalto m_alussa;
    QByteArray m_varmuuskopio; // the previous backup's bytes
    int m_kid = 0;
    QStringList m_operaatiot;

    QString mdb() const { return m_kansio->mdb(); }

    // A folder as a previous run left it: users with weeks, texts, and the
    // backup of the run before that.
    void valmistele()
    {
        m_kansio.reset(); // first: it points the toolkit back at no folder
        m_kansio = std::make_unique<testutil::ProgramFolder>();
        for (int i = 0; i < 6; ++i) {
            const int kid = testutil::addUser(mdb(), QStringLiteral("OPPILAS %1").arg(i));
            if (i == 0)
                m_kid = kid;
            testutil::sql(mdb(),
                          QStringLiteral("WITH RECURSIVE n(t) AS (SELECT 1 UNION ALL SELECT t + 1 FROM n WHERE t < 14) "
                                         "INSERT INTO tunnit(kid, viikko, tunti, klo, Maanantai) "
                                         "SELECT %1, 1, t, printf('%02d:00:00', 6 + t), 'Aine ' || t FROM n")
                              .arg(kid));
        }
        testutil::sql(mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(m_kid));
        QVERIFY(QFile::copy(mdb(), m_kansio->bak()));
        testutil::addUser(m_kansio->bak(), QStringLiteral("EDELLINEN"));
        // Of a day of its own: one backup a day is kept.
        QFile bak(m_kansio->bak());
        QVERIFY(bak.open(QIODevice::ReadWrite));
        QVERIFY(bak.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        bak.close();
        m_varmuuskopio = bytesOf(m_kansio->bak());
        m_alussa = e2e::lueKanta(mdb(), true);
    }

    // A start of the main window; false when it ended the program.
    static bool kaynnista(std::unique_ptr<fViikkari>& w)
    {
        kanta.reset();
        kayttajaId = 0;
        w = std::make_unique<fViikkari>();
        try {
            w->load();
        } catch (const testutil::ProgramEnded&) {
            return false;
        }
        return true;
    }

    // A start, then "Tallessa" typed into Tuesday's first lesson and Enter,
    // and a second save. True when the grid acknowledged the first save.
    bool kaynnistaJaTallenna(std::unique_ptr<fViikkari>& w) { return kaynnista(w) && tallenna(w); }

    // "Tallessa" typed into Tuesday's first lesson and Enter, and a second
    // save. True when the grid acknowledged the first save.
    static bool tallenna(std::unique_ptr<fViikkari>& w)
    {
        toolkit::DBGrid* grid = fViikkariSisus(*w).DBGrid1();
        if (!grid->model() || grid->model()->rowCount() < 1)
            return false;
        grid->setCurrentIndex(grid->model()->index(0, 5));
        grid->setFocus();
        const qsizetype ennen = toolkit::MessageBoxSeam::shown().size();
        QTest::keyClicks(grid, QStringLiteral("Tallessa"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const bool kuitattu = !grid->isEditing() && toolkit::MessageBoxSeam::shown().size() == ennen;
        // A second save, so that the power can go after the first.
        grid->setCurrentIndex(grid->model()->index(1, 5));
        QTest::keyClicks(grid, QStringLiteral("Toinen"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return kuitattu;
    }

    static void sulje(std::unique_ptr<fViikkari>& w)
    {
        if (w && w->isVisible())
            w->unload();
        w.reset();
        kanta.reset();
    }

    // Every backup's bytes in the folder: vuoro.bak and the dated ones.
    QList<QByteArray> varmuuskopiot()
    {
        QList<QByteArray> out{bytesOf(m_kansio->bak())};
        QDirIterator it(m_kansio->path(QStringLiteral("varmuuskopiot")), QDir::Files);
        while (it.hasNext())
            out << bytesOf(it.next());
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        testutil::FaultVfs::install();
        kuuntele();
    }

    void cleanup()
    {
        g_levy = nullptr;
        toolkit::setEndProgramHook(nullptr);
        toolkit::MessageBoxSeam::setUnexpectedHandler(&testutil::failOnUnexpectedBox);
        m_kansio.reset();
    }

    // Each step of a start that makes something durable comes in its
    // place: between the last operation matching "after" and the first
    // matching "before" comes one matching "step" (%R is the data folder).
    void theDurableStepsOfAStartInTheirOrder_data()
    {
        QTest::addColumn<QString>("mika"); // a start and a save; a restore of a dated backup, or of one user of it,
                                           // after the start, and a save
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("before");
        const QString kopio = QStringLiteral("\\.vuoro\\.mdb\\.\\d+\\.[0-9a-f]{16}\\.tiivistys");
        QTest::newRow("the compacted copy's bytes before its name") << "start"
                                                                    << "write " + kopio + "$"
                                                                    << "fsync " + kopio + "$"
                                                                    << "rename to vuoro\\.mdb$";
        QTest::newRow("the compacted file's name before its first save") << "start"
                                                                         << "rename to vuoro\\.mdb$"
                                                                         << "folder fsync %R$"
                                                                         << "write vuoro\\.mdb-wal$";
        QTest::newRow("the backups folder's name before a backup goes in") << "start"
                                                                           << "mkdir varmuuskopiot$"
                                                                           << "folder fsync %R$"
                                                                           << "rename to vuoro-[^ ]*\\.bak$";
        QTest::newRow("the dated backup's name before vuoro.bak is taken again") << "start"
                                                                                 << "rename to vuoro-[^ ]*\\.bak$"
                                                                                 << "folder fsync varmuuskopiot$"
                                                                                 << "rename to vuoro\\.bak$";
        QTest::newRow("the old backup gone from the folder before vuoro.bak is taken again")
            << "start"
            << "rename to vuoro-[^ ]*\\.bak$"
            << "folder fsync %R$"
            << "rename to vuoro\\.bak$";
        const QString palautus =
            QStringLiteral("\\.\\.vuoro\\.mdb\\.\\d+\\.[0-9a-f]{16}\\.palautus\\.\\d+\\.[0-9a-f]{16}\\.tiivistys");
        QTest::newRow("a restore: the checked copy's bytes before its name")
            << "restore"
            << "write " + palautus + "$"
            << "fsync " + palautus + "$"
            << "rename to \\.vuoro\\.mdb\\.\\d+\\.[0-9a-f]{16}\\.palautus$";
        QTest::newRow("a restore: the kept data's bytes before its name")
            << "restore"
            << "copy write \\.vuoro-[^ ]*\\.bak\\.\\d+\\.[0-9a-f]{16}\\.kopio$"
            << "fsync \\.vuoro-[^ ]*\\.bak\\.\\d+\\.[0-9a-f]{16}\\.kopio$"
            << "rename to vuoro-[^ ]*\\.bak$";
        QTest::newRow("a restore: the kept data's name before the data is replaced") << "restore"
                                                                                     << "rename to vuoro-[^ ]*\\.bak$"
                                                                                     << "folder fsync varmuuskopiot$"
                                                                                     << "rename to vuoro\\.mdb$";
        QTest::newRow("a restore: the restored file's name before its first save") << "restore"
                                                                                   << "rename to vuoro\\.mdb$"
                                                                                   << "folder fsync %R$"
                                                                                   << "write vuoro\\.mdb-wal$";
        QTest::newRow("one user's restore: the kept data's bytes before its name")
            << "user"
            << "copy write \\.vuoro-[^ ]*-palautus\\.bak\\.\\d+\\.[0-9a-f]{16}\\.kopio$"
            << "fsync \\.vuoro-[^ ]*-palautus\\.bak\\.\\d+\\.[0-9a-f]{16}\\.kopio$"
            << "rename to vuoro-[^ ]*-palautus\\.bak$";
        QTest::newRow("one user's restore: the kept data's name before the user's rows are written")
            << "user"
            << "rename to vuoro-[^ ]*-palautus\\.bak$"
            << "folder fsync varmuuskopiot$"
            << "write vuoro\\.mdb-wal$";
    }

    void theDurableStepsOfAStartInTheirOrder()
    {
        QFETCH(QString, mika);
        const bool restore = mika != QLatin1String("start");
        QFETCH(QString, after);
        QFETCH(QString, step);
        QFETCH(QString, before);
        valmistele();
        QStringList ops;
        {
            std::unique_ptr<fViikkari> w;
            QString vanha;
            if (restore) {
                QVERIFY(kaynnista(w));
                vanha = m_kansio->path(QStringLiteral("varmuuskopiot/")) +
                        varmuuskopiot::nimi(QDateTime(QDate::currentDate().addDays(-5), QTime(12, 0)));
                testutil::sql(mdb(), QStringLiteral("VACUUM INTO '%1'").arg(vanha));
            }
            Levy levy(m_kansio->path());
            g_levy = &levy;
            if (mika == QLatin1String("user")) {
                // The user is there: the question whether to replace the weeks.
                toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
                QVERIFY(w->palautaKayttaja(vanha, m_kid) && tallenna(w));
            } else if (restore)
                QVERIFY(w->palautaVarmuuskopio(vanha) && tallenna(w));
            else
                QVERIFY(kaynnistaJaTallenna(w));
            g_levy = nullptr;
            sulje(w);
            for (const QString& o : levy.m_luettelo)
                ops << o.section(QLatin1Char(' '), 1);
        }
        const QString juuri = QRegularExpression::escape(QFileInfo(m_kansio->path()).fileName());
        const QRegularExpression a(QString(after).replace(QStringLiteral("%R"), juuri));
        const QRegularExpression b(QString(step).replace(QStringLiteral("%R"), juuri));
        const QRegularExpression c(QString(before).replace(QStringLiteral("%R"), juuri));
        const QString kaikki = ops.join(QStringLiteral(", "));
        const qsizetype ennen = ops.indexOf(c);
        QVERIFY2(ennen >= 0, qPrintable(QStringLiteral("no ") + before + QStringLiteral(" in ") + kaikki));
        const qsizetype jalkeen = ops.lastIndexOf(a, ennen);
        QVERIFY2(jalkeen >= 0, qPrintable(QStringLiteral("no ") + after + QStringLiteral(" in ") + kaikki));
        bool tehty = false;
        for (qsizetype i = jalkeen + 1; i < ennen; ++i)
            tehty = tehty || b.match(ops[i]).hasMatch();
        QVERIFY2(tehty, qPrintable(step + QStringLiteral(" missing in ") + kaikki));
    }

    void everyOperationOfAStartAndASave()
    {
        // How many operations a whole start and one save make.
        valmistele();
        int kaikki = 0;
        {
            Levy levy(m_kansio->path());
            g_levy = &levy;
            std::unique_ptr<fViikkari> w;
            QVERIFY(kaynnistaJaTallenna(w));
            g_levy = nullptr;
            sulje(w);
            kaikki = levy.operaatioita();
            m_operaatiot = levy.m_luettelo;
        }
        QVERIFY(kaikki > 10);
        const int askel = std::max(1, qEnvironmentVariableIntValue("VIIKKARI_POWERCUT_STEP"));

        int katkoja = 0, kuitattuja = 0;
        std::set<QString> tulokset;
        for (int kohta = 1; kohta <= kaikki + 1; kohta += askel) {
            valmistele();
            const QString mita = QStringLiteral("cut at operation %1 of %2").arg(kohta).arg(kaikki);
            bool kuitattu = false;
            {
                Levy levy(m_kansio->path());
                levy.katkaise(kohta);
                g_levy = &levy;
                // After the cut the program sees failures: its questions are
                // answered No, its messages closed.
                toolkit::MessageBoxSeam::setUnexpectedHandler([](const toolkit::ShownBox&) {});
                testutil::throwOnEnd();
                std::unique_ptr<fViikkari> w;
                kuitattu = kaynnistaJaTallenna(w);
                try {
                    sulje(w);
                } catch (const testutil::ProgramEnded&) {
                }
                g_levy = nullptr;
                if (levy.katkesi())
                    levy.palauta();
                else
                    QVERIFY2(kohta > kaikki, qPrintable(mita));
            }
            katkoja += kohta <= kaikki ? 1 : 0;
            kuitattuja += kuitattu && kohta <= kaikki ? 1 : 0;

            // The next start: nobody is asked anything.
            toolkit::MessageBoxSeam::clear();
            toolkit::MessageBoxSeam::setUnexpectedHandler(&testutil::failOnUnexpectedBox);
            testutil::throwOnEnd();
            std::unique_ptr<fViikkari> w;
            QVERIFY2(kaynnista(w), qPrintable(mita + QStringLiteral(": the next start ended the program")));
            const QList<toolkit::ShownBox> laatikot = toolkit::MessageBoxSeam::shown();
            QVERIFY2(laatikot.isEmpty(),
                     qPrintable(mita + QStringLiteral(": ") + (laatikot.isEmpty() ? QString() : laatikot[0].prompt)));
            QCOMPARE(kayttajaId, m_kid);
            sulje(w);
            e2e::Sisalto odotettu = m_alussa;
            const e2e::Sisalto nyt = e2e::lueKanta(mdb(), true);
            // The save is there when it was acknowledged; it may be there
            // when the cut came after it reached the disk.
            const QString tallessa = testutil::scalar(
                mdb(), QStringLiteral("SELECT Tiistai FROM tunnit WHERE kid=%1 AND viikko=1 AND tunti=1").arg(m_kid));
            if (kuitattu)
                QVERIFY2(tallessa == QStringLiteral("Tallessa"),
                         qPrintable(mita + QStringLiteral(": the save is lost")));
            testutil::sql(
                mdb(),
                QStringLiteral("UPDATE tunnit SET Tiistai=NULL WHERE kid=%1 AND viikko=1 AND tunti<=2").arg(m_kid));
            const e2e::Sisalto ilman = e2e::lueKanta(mdb(), true);
            QVERIFY2(ilman == odotettu, qPrintable(mita + QStringLiteral(": ") + e2e::ero(odotettu, ilman)));
            Q_UNUSED(nyt);
            QVERIFY2(varmuuskopiot().contains(m_varmuuskopio),
                     qPrintable(mita + QStringLiteral(": the previous backup is lost; operations: ") +
                                m_operaatiot.join(QStringLiteral(", "))));
            tulokset.insert(QFileInfo::exists(m_kansio->path(QStringLiteral("varmuuskopiot")))
                                ? QStringLiteral("dated")
                                : QStringLiteral("none"));
            m_kansio.reset();
        }
        qInfo().noquote() << QStringLiteral("operations: ") + m_operaatiot.join(QStringLiteral(", "));
        qInfo().noquote() << QStringLiteral("%1 power cuts at %1 distinct operations of %2 (a start and a save), "
                                            "%3 after the save was acknowledged; nothing lost, no start asked anything")
                                 .arg(katkoja)
                                 .arg(kaikki)
                                 .arg(kuitattuja);
    }
};

QTEST_MAIN(TestPowerCut)
#include "test_powercut.moc"
