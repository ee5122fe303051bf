// SPDX-License-Identifier: GPL-3.0-or-later
// The real program killed at random moments of its start-up.
//
// One program folder, never reset: the executable of the build's program
// folder, its pictures and help, and a database of 1,000 users with both
// weeks. Again and again the executable is started and killed with SIGKILL
// after a random delay; whatever files a kill leaves are where the next start
// begins. After every kill the database that the next start will take
// (vuoro.mdb, or vuoro.bak when there is no vuoro.mdb) must be an intact
// database holding everything saved so far. Every few kills a clean start
// runs in this process on the same folder: it must finish without a single
// question and show the same data, and it then saves something new, which
// every later kill must keep.
//
// Options, read before QTest's own (environment variables in brackets):
//   --kills N    how many kills (VIIKKARI_CRASH_KILLS, default 25)
//   --seed S     the seed of the delays (VIIKKARI_CRASH_SEED)
//   --budget S   stop after this many seconds of kills (VIIKKARI_CRASH_BUDGET;
//                60 for the short form, 1800 when more kills are asked for)
#include "kantamalli.h"
#include "modal.h"
#include "programfolder.h"
#include "testutil.h"
#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"
#include "users/shared.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

using e2e::Malli;
using e2e::Sisalto;
using testutil::ProgramEnded;

namespace
{

struct Asetukset {
    int kills = 25;
    double budjetti = 60;
    quint64 seed = 20240917;
};
Asetukset g_asetukset;

using Kello = std::chrono::steady_clock;

double msSince(Kello::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Kello::now() - t0).count();
}

// CPU time used so far by a process, in clock ticks, and its state letter.
std::pair<long long, char> cpuTime(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {-1, '?'};
    const QByteArray s = f.readAll();
    const qsizetype paren = s.lastIndexOf(')');
    const QList<QByteArray> fields = s.mid(paren + 2).split(' ');
    // After the name: state(3) ... utime(14) stime(15).
    if (fields.size() < 13)
        return {-1, '?'};
    return {fields[11].toLongLong() + fields[12].toLongLong(), fields[0].isEmpty() ? '?' : fields[0][0]};
}

const QStringList kantatiedostot{QStringLiteral("vuoro.mdb"), QStringLiteral("vuoro.bak")};
const QStringList liitteet{QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// The database files of a folder, and anything the compaction left.
QStringList tietokantaTiedostot(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("vuoro.*"), QStringLiteral(".vuoro*")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

void kopioi(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& f : tietokantaTiedostot(from))
        QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
}

// What a kill left of one database: whether it is there, and the content
// SQLite finds in it with its journal, read from a copy.
struct Tila {
    bool on = false;
    bool ehja = false;
    QString virhe;
    Sisalto sisalto;
};

Tila tutki(const QString& folder, const QString& nimi, const QString& tyo)
{
    Tila t;
    t.on = QFileInfo::exists(folder + QLatin1Char('/') + nimi);
    if (!t.on)
        return t;
    QDir(tyo).removeRecursively();
    QDir().mkpath(tyo);
    for (const QString& l : liitteet) {
        const QString f = folder + QLatin1Char('/') + nimi + l;
        if (QFileInfo::exists(f))
            QFile::copy(f, tyo + QLatin1Char('/') + nimi + l);
    }
    try {
        t.sisalto = e2e::lueKanta(tyo + QLatin1Char('/') + nimi);
        t.ehja = true;
    } catch (const std::exception& e) {
        t.virhe = QString::fromLocal8Bit(e.what());
    }
    return t;
}

// Which files a kill left: "vuoro.mdb+wal vuoro.bak" and the like.
QString tilanne(const QString& folder)
{
    QStringList osat;
    for (const QString& k : kantatiedostot) {
        if (!QFileInfo::exists(folder + QLatin1Char('/') + k))
            continue;
        QString o = k;
        for (const QString& l : liitteet.mid(1))
            if (QFileInfo::exists(folder + QLatin1Char('/') + k + l))
                o += QLatin1Char('+') + l.mid(1);
        osat << o;
    }
    for (const QString& f : tietokantaTiedostot(folder))
        if (f.startsWith(QLatin1Char('.')))
            osat << QStringLiteral("compaction copy");
    osat.removeDuplicates();
    return osat.isEmpty() ? QStringLiteral("no database") : osat.join(QLatin1Char(' '));
}

QString tiedostoluettelo(const QString& folder)
{
    QStringList out;
    for (const QString& f : tietokantaTiedostot(folder)) {
        QFile file(folder + QLatin1Char('/') + f);
        QByteArray head;
        if (file.open(QIODevice::ReadOnly))
            head = file.read(20);
        QString kuvaus = QStringLiteral("%1 (%2 bytes").arg(f).arg(QFileInfo(file).size());
        // Bytes 18 and 19 of a database header: 1 rollback journal, 2 WAL.
        if (head.startsWith("SQLite format 3") && head.size() >= 20)
            kuvaus += QStringLiteral(", database header, format %1/%2").arg(int(head[18])).arg(int(head[19]));
        out << kuvaus + QLatin1Char(')');
    }
    return out.join(QLatin1String(", "));
}

int g_modaalit = 0;

} // namespace

class TestCrash : public QObject
{
    Q_OBJECT

    QTemporaryDir m_juuri;
    QString m_kansio; // the program folder
    Malli m_malli;
    std::mt19937_64 m_rng;
    double m_kesto = 0;       // a whole start-up, ms from QProcess::start
    double m_huoltoAlkaa = 0; // the first touch of a database file, ms
    double m_kopioAlkaa = 0;  // the compaction copy first made: the maintenance after the first paint, ms
    int m_muutoksia = 0;

    QString polku(const QString& nimi) const { return m_kansio + QLatin1Char('/') + nimi; }

    QStringList m_historia; // what the last kills left, for a report

    void pidaTallessa()
    {
        m_juuri.setAutoRemove(false);
        qWarning().noquote() << "The folders are kept for inspection:" << m_juuri.path();
        for (const QString& h : m_historia)
            qWarning().noquote() << "  earlier:" << h;
    }

    QProcess* kaynnista()
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setWorkingDirectory(m_juuri.path());
        p->start(polku(QStringLiteral("viikkari")), {});
        return p;
    }

    // One start run to its end. The start has finished when the database has
    // been opened for work (vuoro.mdb-wal exists: step 12 of the start-up,
    // which leaves only the binding and the loader's reads) and the process
    // has then used no CPU time and touched no database file for 300 ms.
    // Returns the moment of its last activity, and the moment it first
    // touched a database file (where Qt's own start-up ends), from start().
    double m_kopioNahty = -1; // set by mittaaKaynnistys

    std::pair<double, double> mittaaKaynnistys()
    {
        const int in = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (in < 0 || inotify_add_watch(in, m_kansio.toLocal8Bit().constData(), IN_ALL_EVENTS) < 0)
            qFatal("inotify is not available");
        const auto t0 = Kello::now();
        std::unique_ptr<QProcess> p(kaynnista());
        if (!p->waitForStarted(10000))
            qFatal("the program did not start: %s", qPrintable(p->errorString()));
        double ensimmainen = -1, viimeinen = 0;
        m_kopioNahty = -1;
        long long cpu = -1;
        for (;;) {
            alignas(inotify_event) char buf[4096];
            ssize_t n;
            while ((n = ::read(in, buf, sizeof buf)) > 0) {
                for (char* q = buf; q < buf + n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(q);
                    const QString nimi = e->len ? QString::fromLocal8Bit(e->name) : QString();
                    if (nimi.startsWith(QLatin1String("vuoro.")) || nimi.startsWith(QLatin1String(".vuoro."))) {
                        viimeinen = msSince(t0);
                        if (ensimmainen < 0)
                            ensimmainen = viimeinen;
                        if (m_kopioNahty < 0 && nimi.startsWith(QLatin1String(".vuoro.mdb")))
                            m_kopioNahty = viimeinen;
                    }
                    q += sizeof(inotify_event) + e->len;
                }
            }
            const auto [c, tila] = cpuTime(p->processId());
            if (c < 0 || p->state() == QProcess::NotRunning)
                qFatal("the program ended during its start-up: %s", p->readAll().constData());
            if (c != cpu) {
                cpu = c;
                viimeinen = std::max(viimeinen, msSince(t0));
            }
            if (QFileInfo::exists(polku(QStringLiteral("vuoro.mdb-wal"))) && tila == 'S' &&
                msSince(t0) - viimeinen > 300)
                break;
            if (msSince(t0) > 30000)
                qFatal("the start-up did not finish within 30 s (files: %s)", qPrintable(tiedostoluettelo(m_kansio)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(in);
        p->kill();
        p->waitForFinished();
        return {viimeinen, ensimmainen};
    }

    // The file that the next start takes must hold exactly what was saved:
    // vuoro.mdb when there is one (the start verifies it and then deletes the
    // backup), otherwise vuoro.bak. Reports the whole state when it does not.
    void tarkistaTiedostot(const QString& mita)
    {
        const Sisalto odotettu = m_malli.sisalto();
        const QString tyo = m_juuri.filePath(QStringLiteral("tarkistus"));
        const Tila mdb = tutki(m_kansio, QStringLiteral("vuoro.mdb"), tyo + QStringLiteral("/mdb"));
        const Tila bak = tutki(m_kansio, QStringLiteral("vuoro.bak"), tyo + QStringLiteral("/bak"));
        const Tila& seuraava = mdb.on ? mdb : bak;
        if (seuraava.on && seuraava.ehja && seuraava.sisalto == odotettu)
            return;
        auto kuvaa = [&](const char* nimi, const Tila& t) {
            if (!t.on)
                return QStringLiteral("%1: missing").arg(QLatin1String(nimi));
            if (!t.ehja)
                return QStringLiteral("%1: not intact (%2)").arg(QLatin1String(nimi), t.virhe);
            if (t.sisalto == odotettu)
                return QStringLiteral("%1: intact, holds everything").arg(QLatin1String(nimi));
            return QStringLiteral("%1: intact, %2; differs: %3")
                .arg(QLatin1String(nimi), t.sisalto.yhteenveto(), e2e::ero(odotettu, t.sisalto));
        };
        const bool jokin = (mdb.ehja && mdb.sisalto == odotettu) || (bak.ehja && bak.sisalto == odotettu);
        pidaTallessa();
        qWarning().noquote() << "DATA LOST" << mita << "(seed" << g_asetukset.seed << ")";
        qWarning().noquote() << "  expected:" << odotettu.yhteenveto();
        qWarning().noquote() << "  files now:" << tiedostoluettelo(m_kansio);
        qWarning().noquote() << "  files before this start (in" << m_juuri.filePath(QStringLiteral("edellinen"))
                             << "):" << tiedostoluettelo(m_juuri.filePath(QStringLiteral("edellinen")));
        qWarning().noquote() << "  " << kuvaa("vuoro.mdb", mdb);
        qWarning().noquote() << "  " << kuvaa("vuoro.bak", bak);
        QFAIL(qPrintable(
            QStringLiteral("%1: the database the next start takes (%2) does not hold everything saved; "
                           "%3")
                .arg(mita, mdb.on ? QStringLiteral("vuoro.mdb") : QStringLiteral("vuoro.bak"),
                     jokin ? QStringLiteral("the other file still does") : QStringLiteral("neither file does"))));
    }

    // A clean start of the program in this process on the same folder. It
    // must finish without any question or dialog, show the last user's A
    // week, and hold exactly what was saved; then, when asked, it saves one
    // change the way the program does and closes like the program.
    void puhdasKaynnistys(const QString& mita, bool muuta)
    {
        kanta.reset();
        kayttajaId = 0;
        toolkit::setProgramFolder(m_kansio);
        toolkit::MessageBoxSeam::clear();
        // A retry question is answered No, which ends the start.
        for (int i = 0; i < 4; ++i)
            toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        testutil::throwOnEnd();
        const int modaalit = g_modaalit;
        testutil::whenModal(QString(), [](QWidget* w) {
            ++g_modaalit;
            w->close();
        });

        auto w = std::make_unique<fViikkari>();
        struct Siivous {
            std::unique_ptr<fViikkari>& w;
            ~Siivous()
            {
                if (w && w->isVisible())
                    w->unload();
                w.reset();
                kanta.reset();
                toolkit::setEndProgramHook(nullptr);
                toolkit::MessageBoxSeam::clear();
                toolkit::setProgramFolder(QString());
            }
        } siivous{w};

        std::optional<int> loppui;
        try {
            w->load();
        } catch (const ProgramEnded& e) {
            loppui = e.status;
        }
        const auto kysymykset = toolkit::MessageBoxSeam::shown();
        if (loppui || !kysymykset.isEmpty() || g_modaalit != modaalit) {
            pidaTallessa();
            QStringList k;
            for (const auto& b : kysymykset)
                k << QStringLiteral("[%1] %2").arg(b.title, b.prompt);
            qWarning().noquote() << "  files:" << tiedostoluettelo(m_kansio);
            QFAIL(qPrintable(QStringLiteral("%1: the clean start %2; questions: %3; other dialogs: %4")
                                 .arg(mita, loppui ? QStringLiteral("ended the program") : QStringLiteral("finished"),
                                      k.isEmpty() ? QStringLiteral("none") : k.join(QLatin1String(" | ")))
                                 .arg(g_modaalit - modaalit)));
        }
        QVERIFY(kanta && kanta->isOpen());
        const Sisalto odotettu = m_malli.sisalto();
        const Sisalto nyt = e2e::lueKanta(kanta->path(), true);
        if (nyt != odotettu) {
            pidaTallessa();
            QFAIL(qPrintable(
                QStringLiteral("%1: after a clean start the database differs: %2").arg(mita, e2e::ero(odotettu, nyt))));
        }
        const int viimeinen = m_malli.asetus.at(0);
        QCOMPARE(kayttajaId, viimeinen);
        QCOMPARE(w->caption(), QStringLiteral("Lukujärjestys: ") + m_malli.kayttajat.at(viimeinen).nimi);
        QVERIFY(fViikkariSisus(*w).DBGrid1()->model());
        QCOMPARE(fViikkariSisus(*w).DBGrid1()->model()->rowCount(), 14);

        if (!muuta)
            return;
        const int laji = m_muutoksia++ % 3;
        switch (laji) {
        case 0: paivanTeksti(); break;
        case 1: uusiKayttaja(*w); break;
        case 2: break; // after the close: a session killed with its saves in the log
        }
        if (QTest::currentTestFailed())
            return;
        const Sisalto tallessa = e2e::lueKanta(kanta->path(), true);
        if (tallessa != m_malli.sisalto())
            QFAIL(qPrintable(QStringLiteral("%1: the change was not stored as expected: %2")
                                 .arg(mita, e2e::ero(m_malli.sisalto(), tallessa))));
        w->unload();
        QCOMPARE(fViikkariSisus(*w).kannanSulkemiset(), 1);
        w.reset();
        if (laji == 2)
            tapettuIstunto();
    }

    int satunnainenKayttaja()
    {
        auto it = m_malli.kayttajat.begin();
        std::advance(it, std::uniform_int_distribution<std::size_t>(0, m_malli.kayttajat.size() - 1)(m_rng));
        return it->first;
    }

    // A day text changed through kanta, as the program writes a record.
    void paivanTeksti()
    {
        const int kid = satunnainenKayttaja();
        const int vko = std::uniform_int_distribution<int>(1, 2)(m_rng);
        const int tunti = std::uniform_int_distribution<int>(1, 14)(m_rng);
        const int paiva = std::uniform_int_distribution<int>(0, 4)(m_rng);
        const QString teksti = QStringLiteral("Muutos %1: äidinkieli").arg(m_muutoksia);
        store::Recordset rs = kanta->openRecordset(QStringLiteral("tunnit"), store::Recordset::Table);
        rs.setIndex(QStringLiteral("kidviikko"));
        rs.seek(QStringLiteral("="), QVariant(kid), QVariant::fromValue(static_cast<short>(vko)));
        QVERIFY(!rs.noMatch());
        while (!rs.eof() && rs.field(QStringLiteral("tunti")).toInt() != tunti)
            rs.moveNext();
        QVERIFY(!rs.eof());
        QCOMPARE(rs.field(QStringLiteral("kid")).toInt(), kid);
        rs.edit();
        rs.setField(e2e::paivat[paiva], teksti);
        rs.update();
        rs.close();
        m_malli.tunnit[{kid, vko, tunti}].paiva[paiva] = teksti;
    }

    // A new user added through kanta, both weeks made by the loader, and the
    // user made the last one in Asetus: the counter moves on.
    void uusiKayttaja(fViikkari& w)
    {
        const QString nimi = QStringLiteral("UUSI ÖRN %1").arg(m_muutoksia);
        const int taustaid = m_muutoksia % 7;
        store::Recordset u = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
        u.addNew();
        const int kid = u.field(QStringLiteral("kid")).toInt();
        u.setField(QStringLiteral("nimi"), nimi);
        u.setField(QStringLiteral("taustaid"), QVariant::fromValue(static_cast<short>(taustaid)));
        u.update();
        u.close();
        w.haeLukkari(kid, 2);
        w.haeLukkari(kid, 1);
        store::Recordset a = kanta->openRecordset(QStringLiteral("Asetus"), store::Recordset::Table);
        a.moveFirst();
        a.edit();
        a.setField(QStringLiteral("viimkäyttäjä"), QVariant(kid));
        a.update();
        a.close();
        QVERIFY(kid > m_malli.laskuri);
        m_malli.lisaaKayttaja(kid, nimi, taustaid);
        m_malli.asetus = {kid};
        QCOMPARE(fViikkariSisus(w).DBGrid1()->model()->rowCount(), 14);
    }

    // A session that saved and was then killed before SQLite moved its saves
    // from the log into the file: they are only in vuoro.mdb-wal.
    void tapettuIstunto()
    {
        const int kid = satunnainenKayttaja();
        const int tunti = std::uniform_int_distribution<int>(1, 14)(m_rng);
        const QString teksti = QStringLiteral("Vain lokissa %1").arg(m_muutoksia);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(polku(QStringLiteral("vuoro.mdb")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                                 nullptr),
                 SQLITE_OK);
        int pois = 0;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &pois);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "UPDATE tunnit SET Perjantai = ? WHERE kid = ? AND viikko = 2 AND tunti = ?", -1, &s,
                           nullptr);
        const QByteArray t = teksti.toUtf8();
        sqlite3_bind_text(s, 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, kid);
        sqlite3_bind_int(s, 3, tunti);
        const int rc = sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_close(db);
        QCOMPARE(rc, SQLITE_DONE);
        QVERIFY(QFileInfo(polku(QStringLiteral("vuoro.mdb-wal"))).size() > 0);
        m_malli.tunnit[{kid, 2, tunti}].paiva[4] = teksti;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_juuri.isValid());
        qInfo().noquote() << QStringLiteral("seed %1, at most %2 kills in %3 s")
                                 .arg(g_asetukset.seed)
                                 .arg(g_asetukset.kills)
                                 .arg(g_asetukset.budjetti);
        m_rng.seed(g_asetukset.seed);
        m_kansio = m_juuri.filePath(QStringLiteral("Viikkari"));
        QVERIFY(QDir().mkpath(m_kansio + QStringLiteral("/kuvat")));
        const QString ohjelma = QStringLiteral(VIIKKARI_PROGRAM_DIR);
        QVERIFY2(QFile::copy(ohjelma + QStringLiteral("/viikkari"), polku(QStringLiteral("viikkari"))),
                 "the program folder has no executable");
        QVERIFY(QFile::copy(ohjelma + QStringLiteral("/viikkari.hlp"), polku(QStringLiteral("viikkari.hlp"))));
        const QDir kuvat(ohjelma + QStringLiteral("/kuvat"));
        QVERIFY(!kuvat.entryList(QDir::Files).isEmpty());
        for (const QString& f : kuvat.entryList(QDir::Files))
            QVERIFY(QFile::copy(kuvat.filePath(f), polku(QStringLiteral("kuvat/") + f)));

        // 1,000 users with both weeks, some day texts, and a last user.
        const QStringList etunimet{QStringLiteral("AINO"),   QStringLiteral("EETU"), QStringLiteral("ÄLLI"),
                                   QStringLiteral("ÖRVELÖ"), QStringLiteral("SAMI"), QStringLiteral("JÄÄ")};
        const QStringList aineet{QStringLiteral("Matematiikka"), QStringLiteral("Äidinkieli"),
                                 QStringLiteral("Englanti"),     QStringLiteral("Liikunta"),
                                 QStringLiteral("Käsityö"),      QStringLiteral("Historia")};
        for (int kid = 1; kid <= 1000; ++kid) {
            m_malli.lisaaKayttaja(kid, QStringLiteral("%1 %2").arg(etunimet[kid % etunimet.size()]).arg(kid), kid % 7);
            for (int vko = 1; vko <= 2; ++vko)
                for (int tunti = 1; tunti <= 14; ++tunti)
                    for (int p = 0; p < 5; ++p)
                        if ((kid + vko * 3 + tunti * 5 + p) % 4 == 0)
                            m_malli.tunnit[{kid, vko, tunti}].paiva[p] = aineet[(kid + tunti + p) % aineet.size()];
        }
        m_malli.asetus = {777};
        testutil::makeDatabase(polku(QStringLiteral("vuoro.mdb")));
        m_malli.kirjoita(polku(QStringLiteral("vuoro.mdb")));
        const Sisalto alku = e2e::lueKanta(polku(QStringLiteral("vuoro.mdb")), true);
        QCOMPARE(alku.kayttajat.size(), std::size_t(1000));
        QCOMPARE(alku.tunnit.size(), std::size_t(28000));
        QVERIFY2(alku == m_malli.sisalto(), qPrintable(e2e::ero(m_malli.sisalto(), alku)));
        qInfo().noquote() << "database:" << alku.yhteenveto();

        // How long a whole start takes: three starts left to finish, each then
        // killed while it waits for the user; the median of the three.
        std::vector<double> kestot, huollot, kopiot;
        for (int i = 0; i < 3; ++i) {
            const auto [kesto, huolto] = mittaaKaynnistys();
            kestot.push_back(kesto);
            huollot.push_back(huolto);
            kopiot.push_back(m_kopioNahty);
            qInfo().noquote() << QStringLiteral("a whole start: %1 ms, the first touch of the database at %2 ms")
                                     .arg(kesto, 0, 'f', 1)
                                     .arg(huolto, 0, 'f', 1);
            tarkistaTiedostot(QStringLiteral("after a whole start %1").arg(i + 1));
        }
        std::sort(kestot.begin(), kestot.end());
        std::sort(huollot.begin(), huollot.end());
        std::sort(kopiot.begin(), kopiot.end());
        m_kopioAlkaa = kopiot[1];
        m_kesto = kestot[1];
        m_huoltoAlkaa = huollot[1];
        QVERIFY(m_huoltoAlkaa > 0 && m_huoltoAlkaa < m_kesto);
    }

    // SQLite writes a journal's header first with its magic and record count
    // zeroed and fills them in only once the saved pages are synced. A kill
    // in between leaves a journal that is not hot and holds nothing to roll
    // back; SQLite passes over it, and so must the start, without a question
    // and with the data kept. (A kill during the switch of a fresh compaction
    // to WAL once left exactly this.)
    void aJournalWhoseHeaderWasNeverFinished()
    {
        testutil::ProgramFolder kansio;
        const int kid = testutil::addUser(kansio.mdb(), QStringLiteral("KESKEN"));
        testutil::sql(kansio.mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(kid));
        QVERIFY(QFile::copy(kansio.mdb(), kansio.bak()));
        const Sisalto ennen = e2e::lueKanta(kansio.mdb(), true);
        QFile mdb(kansio.mdb());
        QVERIFY(mdb.open(QIODevice::ReadOnly));
        const QByteArray sivu1 = mdb.read(4096);
        QCOMPARE(sivu1.size(), 4096);
        auto be32 = [](quint32 v) {
            const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
            return QByteArray(b, 4);
        };
        QByteArray loki(12, '\0'); // magic and record count, not yet written
        loki += be32(0x9ff32c30) + be32(quint32(mdb.size() / 4096)) + be32(512) + be32(4096);
        loki.append(512 - loki.size(), '\0');
        loki += be32(1) + sivu1 + be32(0);
        QFile j(kansio.mdb() + QStringLiteral("-journal"));
        QVERIFY(j.open(QIODevice::WriteOnly));
        QCOMPARE(j.write(loki), qint64(loki.size()));
        j.close();

        kanta.reset();
        kayttajaId = 0;
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        testutil::throwOnEnd();
        std::optional<int> loppui;
        {
            fViikkari w;
            try {
                w.load();
            } catch (const ProgramEnded& e) {
                loppui = e.status;
            }
            const auto kysymykset = toolkit::MessageBoxSeam::shown();
            toolkit::setEndProgramHook(nullptr);
            QVERIFY2(!loppui && kysymykset.isEmpty(),
                     qPrintable(kysymykset.isEmpty() ? QStringLiteral("the start ended") : kysymykset.first().prompt));
            QCOMPARE(w.caption(), QStringLiteral("Lukujärjestys: KESKEN"));
            const Sisalto jalkeen = e2e::lueKanta(kanta->path(), true);
            QVERIFY2(jalkeen.kayttajat == ennen.kayttajat && jalkeen.asetus == ennen.asetus &&
                         jalkeen.laskuri == ennen.laskuri,
                     qPrintable(e2e::ero(ennen, jalkeen)));
            w.unload();
        }
        kanta.reset();
        QVERIFY(!QFileInfo::exists(kansio.mdb() + QStringLiteral("-journal")));
        QCOMPARE(e2e::lueKanta(kansio.bak(), true), ennen);
    }

    void killsDuringTheStartUp()
    {
        // Half of the delays fall anywhere from the start to a little after
        // its end, half within the database work, where the files change.
        const double loppu = m_kesto * 1.2;
        std::uniform_real_distribution<double> koko(0, loppu);
        std::uniform_real_distribution<double> huolto(m_huoltoAlkaa, m_kesto);
        // Every fourth kill falls in the maintenance that follows the first
        // paint of the week: from the compaction copy's first write to the end.
        std::uniform_real_distribution<double> lykatty(m_kopioAlkaa > 0 ? m_kopioAlkaa : m_huoltoAlkaa, m_kesto);
        std::map<QString, int> tilanteet;
        QElapsedTimer kello;
        kello.start();
        int tehty = 0;
        const int valein = 5;
        for (; tehty < g_asetukset.kills && static_cast<double>(kello.elapsed()) < g_asetukset.budjetti * 1000;
             ++tehty) {
            const double viive = tehty % 4 == 3 ? lykatty(m_rng) : (tehty % 2 ? huolto : koko)(m_rng);
            kopioi(m_kansio, m_juuri.filePath(QStringLiteral("edellinen")));
            const auto t0 = Kello::now();
            std::unique_ptr<QProcess> p(kaynnista());
            QVERIFY2(p->waitForStarted(10000), qPrintable(p->errorString()));
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(static_cast<long long>(viive * 1000)));
            if (p->state() == QProcess::NotRunning) {
                pidaTallessa();
                QFAIL(qPrintable(QStringLiteral("kill %1: the program ended by itself with status %2: %3")
                                     .arg(tehty + 1)
                                     .arg(p->exitCode())
                                     .arg(QString::fromLocal8Bit(p->readAll()))));
            }
            p->kill();
            QVERIFY(p->waitForFinished(10000));
            QCOMPARE(p->exitStatus(), QProcess::CrashExit);
            ++tilanteet[tilanne(m_kansio)];
            const QString mita = QStringLiteral("kill %1 at %2 ms").arg(tehty + 1).arg(viive, 0, 'f', 1);
            tarkistaTiedostot(mita);
            m_historia << mita + QStringLiteral(" left ") + tiedostoluettelo(m_kansio);
            if (m_historia.size() > valein)
                m_historia.removeFirst();
            if (QTest::currentTestFailed())
                return;
            if (tehty % valein == valein - 1) {
                puhdasKaynnistys(QStringLiteral("clean start after ") + mita, true);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        puhdasKaynnistys(QStringLiteral("the last clean start"), false);
        if (QTest::currentTestFailed())
            return;
        qInfo().noquote()
            << QStringLiteral("the maintenance after the first paint from %1 ms").arg(m_kopioAlkaa, 0, 'f', 1);
        qInfo().noquote() << QStringLiteral("%1 kills in %2 s (a whole start %3 ms, database work from %4 ms), "
                                            "%5 changes saved between them, nothing lost")
                                 .arg(tehty)
                                 .arg(static_cast<double>(kello.elapsed()) / 1000.0, 0, 'f', 1)
                                 .arg(m_kesto, 0, 'f', 1)
                                 .arg(m_huoltoAlkaa, 0, 'f', 1)
                                 .arg(m_muutoksia);
        for (const auto& [t, n] : tilanteet)
            qInfo().noquote() << QStringLiteral("  %1 x left: %2").arg(n, 3).arg(t);
        if (tehty < g_asetukset.kills)
            qInfo().noquote() << QStringLiteral("stopped after %1 of %2 kills: the time budget of %3 s ran out")
                                     .arg(tehty)
                                     .arg(g_asetukset.kills)
                                     .arg(g_asetukset.budjetti);
        QVERIFY(tehty > 0);
    }
};

int main(int argc, char** argv)
{
    bool budjettiAnnettu = false;
    auto env = [](const char* name, auto& target) {
        bool ok = false;
        const qulonglong v = qEnvironmentVariable(name).toULongLong(&ok);
        if (ok)
            target = static_cast<std::remove_reference_t<decltype(target)>>(v);
        return ok;
    };
    env("VIIKKARI_CRASH_KILLS", g_asetukset.kills);
    env("VIIKKARI_CRASH_SEED", g_asetukset.seed);
    budjettiAnnettu = env("VIIKKARI_CRASH_BUDGET", g_asetukset.budjetti);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if ((a == "--kills" || a == "--seed" || a == "--budget") && i + 1 < argc) {
            const QByteArray v = argv[++i];
            if (a == "--kills")
                g_asetukset.kills = v.toInt();
            else if (a == "--seed")
                g_asetukset.seed = v.toULongLong();
            else {
                g_asetukset.budjetti = v.toDouble();
                budjettiAnnettu = true;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!budjettiAnnettu && g_asetukset.kills > 25)
        g_asetukset.budjetti = 1800;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int n = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    QApplication app(n, rest.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCrash t;
    return QTest::qExec(&t, n, rest.data());
}

#include "test_crash.moc"
