// SPDX-License-Identifier: GPL-3.0-or-later
// Kills at work: a program that saves in the real grid with real keys, one
// that makes weeks, each killed with SIGKILL at a random moment; and two
// programs started together on one folder. After every kill the folder is
// checked as the next start would take it, and the next run starts there.
#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/types.h>

#include <map>
#include <random>
#include <thread>

namespace
{

constexpr int kertoja = 8;

// Reads a copy of the database the next start would take (vuoro.mdb with its
// log, or the backup when a kill left only that), letting SQLite take in the
// log as the start does.
std::vector<QStringList> lue(const QString& kansio, const QString& kysely)
{
    QTemporaryDir kopio;
    const bool mdb = QFileInfo::exists(kansio + QStringLiteral("/vuoro.mdb"));
    const QString nimi = mdb ? QStringLiteral("vuoro.mdb") : QStringLiteral("vuoro.bak");
    for (const char* loppu : {"", "-wal", "-journal"}) {
        const QString l = QString::fromLatin1(loppu);
        if (QFileInfo::exists(kansio + QLatin1Char('/') + nimi + l))
            QFile::copy(kansio + QLatin1Char('/') + nimi + l, kopio.filePath(QStringLiteral("k.mdb") + l));
    }
    sqlite3* db = nullptr;
    sqlite3_open(kopio.filePath(QStringLiteral("k.mdb")).toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return testutil::rows(kopio.filePath(QStringLiteral("k.mdb")), kysely);
}

} // namespace

class TestKills : public QObject
{
    Q_OBJECT

    std::unique_ptr<testutil::ProgramFolder> m_kansio;
    std::mt19937 m_rng{20261224};

    QProcess* kaynnista(const QString& tapa, int alku = 0)
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(VIIKKARI_KIRJOITTAJA), {m_kansio->path(), tapa, QString::number(alku)});
        return p;
    }

    static bool odotaRivi(QProcess* p, const QByteArray& alku, int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (p->canReadLine()) {
                if (p->readLine().startsWith(alku))
                    return true;
            }
            if (p->state() == QProcess::NotRunning && !p->canReadLine())
                return false;
            p->waitForReadyRead(50);
        }
        return false;
    }

    // What a program that never said it was ready left to go by: its output,
    // or why it did not run (a program being rebuilt, say).
    static QByteArray miksiEi(QProcess* p)
    {
        const QByteArray tuloste = p->readAll();
        if (p->error() == QProcess::UnknownError)
            return tuloste;
        return tuloste + "(" + p->errorString().toUtf8() + ")";
    }

    // Kills after a random moment of work; returns the lines it printed.
    QList<QByteArray> tapa(QProcess* p)
    {
        QList<QByteArray> rivit;
        std::uniform_int_distribution<int> viive(20, 400);
        std::this_thread::sleep_for(std::chrono::milliseconds(viive(m_rng)));
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished(10000);
        while (p->canReadLine())
            rivit << p->readLine().trimmed();
        rivit << p->readAll().split('\n');
        return rivit;
    }

private Q_SLOTS:
    void init()
    {
        m_kansio.reset();
        m_kansio = std::make_unique<testutil::ProgramFolder>();
        const int kid = testutil::addUser(m_kansio->mdb(), QStringLiteral("KIRJOITTAJA"));
        testutil::sql(m_kansio->mdb(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(kid));
    }
    void cleanup() { m_kansio.reset(); }

    void killsWhileTheGridSaves()
    {
        // The last text acknowledged in each cell: what the file holds there
        // is that one or one typed after it.
        std::map<std::pair<int, int>, int> kuitattu;
        int tallennuksia = 0;
        for (int kerta = 0; kerta < kertoja; ++kerta) {
            // Each run's texts are numbered on from the last run's.
            std::unique_ptr<QProcess> p(kaynnista(QStringLiteral("tallenna"), kerta * 1000000));
            QVERIFY2(odotaRivi(p.get(), "valmis"), miksiEi(p.get()).constData());
            for (const QByteArray& r : tapa(p.get())) {
                const QList<QByteArray> osat = r.split(' ');
                if (osat.size() == 4 && osat[0] == "tallessa") {
                    kuitattu[{osat[1].toInt(), osat[2].toInt()}] = osat[3].mid(1).toInt();
                    ++tallennuksia;
                }
                QVERIFY2(!r.startsWith("laatikko") && !r.startsWith("loppu"), r.constData());
            }
            static const char* paivat[] = {"Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai"};
            for (const auto& [solu, i] : kuitattu) {
                const auto r = lue(m_kansio->path(), QStringLiteral("SELECT %1 FROM tunnit WHERE viikko=1 AND tunti=%2")
                                                         .arg(QString::fromLatin1(paivat[solu.second - 4]))
                                                         .arg(solu.first + 1));
                QVERIFY2(r.size() == 1 && r[0][0].startsWith(QLatin1Char('T')) && r[0][0].mid(1).toInt() >= i,
                         qPrintable(QStringLiteral("kill %1: T%2 acknowledged in row %3, column %4, the file holds %5")
                                        .arg(kerta + 1)
                                        .arg(i)
                                        .arg(solu.first)
                                        .arg(solu.second)
                                        .arg(r.empty() ? QStringLiteral("no row") : r[0][0])));
            }
        }
        QVERIFY(tallennuksia > 0);
        qInfo().noquote() << QStringLiteral("%1 kills while the grid saved, %2 saves acknowledged, none lost")
                                 .arg(kertoja)
                                 .arg(tallennuksia);
    }

    void killsWhileWeeksAreMade()
    {
        int viikkoja = 0;
        for (int kerta = 0; kerta < kertoja; ++kerta) {
            std::unique_ptr<QProcess> p(kaynnista(QStringLiteral("viikot")));
            QVERIFY2(odotaRivi(p.get(), "valmis"), miksiEi(p.get()).constData());
            QList<std::pair<int, int>> nahty;
            for (const QByteArray& r : tapa(p.get())) {
                const QList<QByteArray> osat = r.split(' ');
                if (osat.size() == 3 && osat[0] == "viikko")
                    nahty.append({osat[1].toInt(), osat[2].toInt()});
                QVERIFY2(!r.startsWith("laatikko") && !r.startsWith("loppu"), r.constData());
            }
            viikkoja += static_cast<int>(nahty.size());
            // Every week is whole or not there.
            for (const QStringList& r :
                 lue(m_kansio->path(), QStringLiteral("SELECT kid, viikko, count(*), count(DISTINCT "
                                                      "tunti) FROM tunnit GROUP BY kid, viikko")))
                QVERIFY2(
                    r[2] == QStringLiteral("14") && r[3] == QStringLiteral("14"),
                    qPrintable(
                        QStringLiteral("kill %1: user %2 week %3 has %4 rows").arg(kerta + 1).arg(r[0], r[1], r[2])));
            for (const auto& [kid, vko] : nahty) {
                const auto r =
                    lue(m_kansio->path(),
                        QStringLiteral("SELECT count(*) FROM tunnit WHERE kid=%1 AND viikko=%2").arg(kid).arg(vko));
                QCOMPARE(r[0][0], QStringLiteral("14"));
            }
        }
        QVERIFY(viikkoja > 0);
        qInfo().noquote() << QStringLiteral("%1 kills while weeks were made, %2 weeks shown, every week whole")
                                 .arg(kertoja)
                                 .arg(viikkoja);
    }

    void twoProgramsStartedTogether()
    {
        const auto ennen = testutil::rows(m_kansio->mdb(), QStringLiteral("SELECT * FROM käyttäjä"));
        int yksi = 0;
        for (int kerta = 0; kerta < kertoja; ++kerta) {
            std::unique_ptr<QProcess> a(kaynnista(QStringLiteral("odota")));
            std::unique_ptr<QProcess> b(kaynnista(QStringLiteral("odota")));
            QVERIFY(a->waitForStarted(10000) && b->waitForStarted(10000));
            // One of them starts; the other says that Viikkari is open, and ends.
            QProcess* toinen = nullptr;
            for (int odotus = 0; odotus < 400 && !toinen; ++odotus) {
                for (QProcess* p : {a.get(), b.get()})
                    if (p->state() == QProcess::NotRunning)
                        toinen = p;
                QTest::qWait(25);
            }
            QVERIFY2(toinen, "neither program ended");
            const QByteArray viesti = toinen->readAll();
            QVERIFY2(viesti.contains("laatikko Viikkari on jo auki"), viesti.constData());
            QProcess* ensimmainen = toinen == a.get() ? b.get() : a.get();
            QVERIFY2(odotaRivi(ensimmainen, "valmis"), "the first program did not start");
            if (kerta % 2)
                ::kill(static_cast<pid_t>(ensimmainen->processId()), SIGKILL); // left to the next start
            else
                ensimmainen->terminate();
            ensimmainen->waitForFinished(10000);
            ++yksi;
            QCOMPARE(lue(m_kansio->path(), QStringLiteral("SELECT * FROM käyttäjä")), ennen);
        }
        qInfo().noquote()
            << QStringLiteral("%1 pairs started together: each time one ran and the other said so and ended").arg(yksi);
    }
};

QTEST_MAIN(TestKills)
#include "test_kills.moc"
