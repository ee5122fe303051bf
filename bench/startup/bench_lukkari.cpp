// SPDX-License-Identifier: GPL-3.0-or-later
// haeLukkari at 10,000 users: showing a week that must be made first (a B
// week nobody has looked at: 14 saves, each durable, as the store makes them:
// WAL with synchronous FULL) and one that exists; median over many users.
//
//   bench_lukkari [--users N] [--samples N] [--dir FOLDER]
//
// The baseline is raw SQLite doing the storage work of the same call on a
// copy of the same file with the same durability: the user by kid, the test
// for the week's rows, the 14 inserts each in its own transaction (for a new
// week), and the week's rows read in order. Ours and the baseline take turns
// user by user. The window is on screen (offscreen platform); events are
// processed between calls, so the paints fall outside the timings, as they
// do between a person's clicks.
#include "../common/benchutil.h"
#include "kanta.h"

#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/program.h"

#include <QAbstractItemModel>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using benchutil::Clock;
using benchutil::msSince;

namespace
{

double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

class Raw
{
public:
    explicit Raw(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        benchkanta::exec(m_db, "PRAGMA journal_mode=WAL");
        benchkanta::exec(m_db, "PRAGMA synchronous=FULL");
        sqlite3_prepare_v2(m_db, "SELECT nimi, taustaid FROM käyttäjä WHERE kid = ?", -1, &m_user, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT 1 FROM tunnit WHERE kid = ? AND viikko = ? LIMIT 1", -1, &m_has, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT INTO tunnit(kid, viikko, tunti, klo) VALUES (?, ?, ?, ?)", -1, &m_add,
                           nullptr);
        sqlite3_prepare_v2(m_db, "SELECT * FROM tunnit WHERE kid = ? AND viikko = ? ORDER BY tunti", -1, &m_week,
                           nullptr);
    }
    ~Raw()
    {
        for (sqlite3_stmt* s : {m_user, m_has, m_add, m_week})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    // Returns the number of rows of the week.
    int show(int kid, int vko)
    {
        sqlite3_bind_int(m_user, 1, kid);
        while (sqlite3_step(m_user) == SQLITE_ROW) {
            sqlite3_column_text(m_user, 0);
            sqlite3_column_int(m_user, 1);
        }
        sqlite3_reset(m_user);
        sqlite3_bind_int(m_has, 1, kid);
        sqlite3_bind_int(m_has, 2, vko);
        const bool has = sqlite3_step(m_has) == SQLITE_ROW;
        sqlite3_reset(m_has);
        if (!has) {
            for (int tunti = 1; tunti <= 14; ++tunti) {
                char klo[16];
                std::snprintf(klo, sizeof klo, "%02d:00:00", 6 + tunti);
                sqlite3_bind_int(m_add, 1, kid);
                sqlite3_bind_int(m_add, 2, vko);
                sqlite3_bind_int(m_add, 3, tunti);
                sqlite3_bind_text(m_add, 4, klo, -1, SQLITE_TRANSIENT);
                if (sqlite3_step(m_add) != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(m_db));
                sqlite3_reset(m_add);
            }
        }
        int n = 0;
        sqlite3_bind_int(m_week, 1, kid);
        sqlite3_bind_int(m_week, 2, vko);
        while (sqlite3_step(m_week) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(m_week); ++c)
                sqlite3_column_text(m_week, c);
            ++n;
        }
        sqlite3_reset(m_week);
        return n;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_user = nullptr;
    sqlite3_stmt* m_has = nullptr;
    sqlite3_stmt* m_add = nullptr;
    sqlite3_stmt* m_week = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    int users = 10000;
    int samples = 300;
    const fs::path base = benchutil::readOptions(argc, argv, {{"--users", &users}, {"--samples", &samples}});
    benchutil::offscreenUnlessSet();
    const fs::path work = benchutil::workFolder(base, "lukkari");
    if (work.empty())
        return 2;
    const fs::path folder = benchutil::programFolder(work, VIIKKARI_PROGRAM_DIR);
    // Only the A weeks exist: every B week is made on first display.
    benchkanta::tee((folder / "vuoro.mdb").string(), VIIKKARI_SCHEMA_FILE, users, false);
    fs::copy_file(folder / "vuoro.mdb", work / "raaka.mdb");

    toolkit::Application app(argc, argv);
    toolkit::installFinnish(app);
    toolkit::setProgramFolder(QString::fromStdString(folder.string()));
    fViikkari w;
    toolkit::guard([&] { w.load(); });
    if (!fViikkariSisus(w).DBGrid1()->model() || fViikkariSisus(w).DBGrid1()->model()->rowCount() != 14) {
        std::fprintf(stderr, "the start-up did not show a week\n");
        return 2;
    }
    Raw raw((work / "raaka.mdb").string());

    std::vector<double> oursNew, oursOld, rawNew, rawOld, picture, refresh;
    const int step = std::max(1, users / (samples + 1));
    for (int i = 0; i < samples; ++i) {
        const int kidNew = 1 + i * step;            // its B week is made now
        const int kidOld = 1 + i * step + step / 2; // its A week exists
        auto ours = [&](int kid, int vko, std::vector<double>& into) {
            QApplication::processEvents();
            const auto t0 = Clock::now();
            toolkit::guard([&] { w.haeLukkari(kid, static_cast<std::int16_t>(vko)); });
            into.push_back(msSince(t0));
            if (fViikkariSisus(w).DBGrid1()->model()->rowCount() != 14)
                throw std::runtime_error("haeLukkari did not show 14 rows");
        };
        auto raaka = [&](int kid, int vko, std::vector<double>& into) {
            const auto t0 = Clock::now();
            const int n = raw.show(kid, vko);
            into.push_back(msSince(t0));
            if (n != 14)
                throw std::runtime_error("the raw week has no 14 rows");
        };
        if (i % 2) {
            ours(kidNew, 2, oursNew);
            raaka(kidNew, 2, rawNew);
        } else {
            raaka(kidNew, 2, rawNew);
            ours(kidNew, 2, oursNew);
        }
        ours(kidOld, 1, oursOld);
        raaka(kidOld, 1, rawOld);
        // Two parts of the call on their own, as haeLukkari makes them: the
        // background picture and the refresh of the bound grid.
        QApplication::processEvents();
        auto t0 = Clock::now();
        w.asetaTausta(static_cast<std::int16_t>(kidOld % 7));
        picture.push_back(msSince(t0));
        QApplication::processEvents();
        t0 = Clock::now();
        toolkit::guard([&] { fViikkariSisus(w).Data1()->refresh(); });
        refresh.push_back(msSince(t0));
    }

    std::printf("haeLukkari at %d users, %d users each, platform %s\n", users, samples,
                qEnvironmentVariable("QT_QPA_PLATFORM").toLocal8Bit().constData());
    std::printf("%-26s %9s %9s %11s %7s %8s %s\n", "week", "ours ms", "ours p90", "raw SQLite", "ratio", "target", "");
    auto line = [](const char* what, const std::vector<double>& o, const std::vector<double>& r, double target) {
        const double m = quantile(o, 0.5);
        const double b = quantile(r, 0.5);
        std::printf("%-26s %9.2f %9.2f %11.2f %7.2f %8.0f %s\n", what, m, quantile(o, 0.9), b, m / b, target,
                    m <= target ? "ok" : "MISSED");
    };
    line("made on first display (B)", oursNew, rawNew, 10);
    line("exists (A)", oursOld, rawOld, 3);
    std::printf("  of which, measured alone: asetaTausta %.2f ms, Data1.Refresh (rows and grid) %.2f ms\n",
                quantile(picture, 0.5), quantile(refresh, 0.5));
    w.unload();
    fs::remove_all(work);
    return 0;
}
