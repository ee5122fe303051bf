// SPDX-License-Identifier: GPL-3.0-or-later
// The restore list against a floor measured in the same run, taking turns:
// the dialog "Palauta varmuuskopio" made, filled and painted over a folder
// with vuoro.bak and one dated backup of N users (so two entries of N
// users), against reading every name of those two files with raw SQLite
// into a QStringList. The entries show only the names that fit and count
// the rest, so the ratio falls as the backups grow.
//
//   bench_restore [--samples N] [--dir FOLDER]
#include "../common/benchutil.h"
#include "../startup/kanta.h"

#include "toolkit/form.h"
#include "toolkit/guard.h"
#include "toolkit/listbox.h"
#include "toolkit/program.h"
#include "users/fpalauta.h"
#include "users/shared.h"
#include "users/varmuuskopiot.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using benchutil::Clock;
using benchutil::median;
using benchutil::msSince;

namespace
{

struct Stub : Paaikkuna {
    void haeLukkari(std::int32_t, std::int16_t) override {}
};

QStringList readNames(const std::string& path)
{
    QStringList nimet;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT nimi FROM käyttäjä", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        nimet.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return nimet;
}

} // namespace

int main(int argc, char** argv)
{
    int samples = 7;
    const fs::path base = benchutil::readOptions(argc, argv, {{"--samples", &samples}});
    benchutil::offscreenUnlessSet();
    const fs::path work = benchutil::workFolder(base, "restore");
    if (work.empty())
        return 2;
    QApplication app(argc, argv);
    std::printf("The restore list, platform %s, median of %d\n",
                qEnvironmentVariable("QT_QPA_PLATFORM").toLocal8Bit().constData(), samples);
    std::printf("\n%8s %12s %12s %8s\n", "users", "ours ms", "raw ms", "ratio");
    for (const int users : {10, 1000, 20000}) {
        const fs::path folder = work / std::to_string(users);
        fs::create_directories(folder / "varmuuskopiot");
        const std::string bak = (folder / "vuoro.bak").string();
        benchkanta::nimet(bak, VIIKKARI_SCHEMA_FILE, users, false);
        const std::string dated =
            (folder / "varmuuskopiot" / varmuuskopiot::nimi(QDateTime(QDate(2026, 12, 24), QTime(9, 0))).toStdString())
                .string();
        fs::copy_file(bak, dated);
        fs::copy_file(bak, folder / "vuoro.mdb");
        kantaPolku = QString::fromStdString((folder / "vuoro.mdb").string());
        Stub stub;
        std::vector<double> ours, raw;
        int entries = 0;
        qsizetype read = 0;
        for (int s = 0; s <= samples; ++s) {
            auto dialog = [&] {
                const auto t0 = Clock::now();
                {
                    fPalauta d(stub);
                    toolkit::guard([&] { d.load(); });
                    d.show();
                    QApplication::processEvents();
                    d.repaint();
                    if (s > 0)
                        ours.push_back(msSince(t0));
                    entries = d.List1->listCount();
                }
                QApplication::processEvents();
            };
            auto sqlite = [&] {
                const auto t0 = Clock::now();
                read = readNames(bak).size() + readNames(dated).size();
                if (s > 0)
                    raw.push_back(msSince(t0));
            };
            if (s % 2) {
                dialog();
                sqlite();
            } else {
                sqlite();
                dialog();
            }
        }
        if (entries != 2 || read != 2 * users) {
            std::fprintf(stderr, "the list showed %d entries, SQLite read %lld names\n", entries,
                         static_cast<long long>(read));
            return 2;
        }
        const double o = median(ours), r = median(raw);
        std::printf("%8d %12.2f %12.2f %8.2f\n", users, o, r, o / r);
    }
    fs::remove_all(work);
    return 0;
}
