// SPDX-License-Identifier: GPL-3.0-or-later
// What the work costs once the program runs, each against a floor measured
// in the same run, in the same process, taking turns:
//
//  - the users dialog opened at 200,000 users (made, filled, shown and
//    painted), against reading the same names and ids with raw SQLite into
//    a QStringList and a vector; and the heap each holds once done;
//  - after an edit, what the event loop does (rows fitted, the changed part
//    painted) and a repaint of the whole main window, each with the
//    background and without it (the plain grid), and against a plain window
//    of the same size holding a 14 x 6 QTableWidget where the grid is;
//  - the memory after 200 changes of user (each with the user's own
//    background, the pictures taking turns), against the memory before.
//
//   bench_costs [--users N] [--grid-users N] [--samples N] [--dir FOLDER]
#include "../common/benchutil.h"
#include "../startup/kanta.h"

#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/listbox.h"
#include "toolkit/picture.h"
#include "toolkit/program.h"
#include "users/fkayttaja.h"
#include "users/shared.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <vector>

namespace fs = std::filesystem;
using benchutil::Clock;
using benchutil::median;
using benchutil::msSince;

namespace
{

// Bytes the heap has handed out and not taken back.
double heapMiB()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Resident memory, with what the heap could give back given back first.
double residentMiB()
{
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Stub : Paaikkuna {
    void haeLukkari(std::int32_t, std::int16_t) override {}
};

} // namespace

int main(int argc, char** argv)
{
    int users = 200000;
    int gridUsers = 1000;
    int samples = 7;
    const fs::path base = benchutil::readOptions(
        argc, argv, {{"--users", &users}, {"--grid-users", &gridUsers}, {"--samples", &samples}});
    benchutil::offscreenUnlessSet();
    const fs::path work = benchutil::workFolder(base, "costs");
    if (work.empty())
        return 2;
    const fs::path folder = benchutil::programFolder(work, VIIKKARI_PROGRAM_DIR);
    const std::string names = (work / "nimet.mdb").string();
    benchkanta::nimet(names, VIIKKARI_SCHEMA_FILE, users, true);
    benchkanta::tee((folder / "vuoro.mdb").string(), VIIKKARI_SCHEMA_FILE, gridUsers, false);

    toolkit::Application app(argc, argv);
    toolkit::installFinnish(app);
    toolkit::setProgramFolder(QString::fromStdString(folder.string()));
    std::printf("Costs of the work, platform %s, median of %d\n",
                qEnvironmentVariable("QT_QPA_PLATFORM").toLocal8Bit().constData(), samples);

    // The users dialog.
    {
        kanta.emplace(store::defaultWorkspace().openDatabase(QString::fromStdString(names)));
        kayttajaId = users; // the last entry: the list opens scrolled to it
        Stub stub;
        std::vector<double> ours, raw, oursHeap, rawHeap;
        int shown = 0;
        std::size_t read = 0;
        for (int s = 0; s <= samples; ++s) {
            auto dialog = [&] {
                const double h0 = heapMiB();
                const auto t0 = Clock::now();
                {
                    fKayttaja d(stub);
                    toolkit::guard([&] { d.load(); });
                    d.show();
                    QApplication::processEvents();
                    d.repaint();
                    if (s > 0) {
                        ours.push_back(msSince(t0));
                        oursHeap.push_back(heapMiB() - h0);
                    }
                    shown = d.List1->listCount();
                }
                QApplication::processEvents();
            };
            auto sqlite = [&] {
                const double h0 = heapMiB();
                const auto t0 = Clock::now();
                QStringList nimet;
                std::vector<std::int32_t> idt;
                sqlite3* db = nullptr;
                sqlite3_open_v2(names.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db, "SELECT nimi, kid FROM käyttäjä", -1, &st, nullptr);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    nimet.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                   sqlite3_column_bytes(st, 0)));
                    idt.push_back(sqlite3_column_int(st, 1));
                }
                sqlite3_finalize(st);
                sqlite3_close(db);
                if (s > 0) {
                    raw.push_back(msSince(t0));
                    rawHeap.push_back(heapMiB() - h0);
                }
                read = static_cast<std::size_t>(nimet.size());
            };
            if (s % 2) {
                dialog();
                sqlite();
            } else {
                sqlite();
                dialog();
            }
        }
        kanta.reset();
        if (shown != users || read != static_cast<std::size_t>(users)) {
            std::fprintf(stderr, "the dialog showed %d users, SQLite read %zu\n", shown, read);
            return 2;
        }
        const double o = median(ours), r = median(raw);
        std::printf("\nusers dialog at %d users    %9s %9s %7s %6s\n", users, "ours", "raw", "ratio", "<=2");
        std::printf("  opened and painted, ms     %9.1f %9.1f %7.2f %6s\n", o, r, o / r, o / r <= 2 ? "ok" : "MISS");
        std::printf("  heap held, MiB             %9.1f %9.1f %7.2f   (%.1f and %.1f bytes a user)\n", median(oursHeap),
                    median(rawHeap), median(oursHeap) / median(rawHeap), median(oursHeap) * 1048576.0 / users,
                    median(rawHeap) * 1048576.0 / users);
    }

    // The main window.
    fViikkari w;
    toolkit::guard([&] { w.load(); });
    if (!fViikkariSisus(w).DBGrid1()->model() || fViikkariSisus(w).DBGrid1()->model()->rowCount() != 14) {
        std::fprintf(stderr, "the start-up did not show a week\n");
        return 2;
    }
    QApplication::processEvents();

    // A repaint after an edit: what the event loop does once a cell has
    // been stored (the grid fitting its rows to the texts, the changed part
    // painted and flushed), and a repaint of the whole window (a change of
    // user, the window exposed again).
    {
        QWidget plain;
        plain.resize(w.size());
        auto* t = new QTableWidget(14, 6, &plain);
        t->setGeometry(fViikkariSisus(w).DBGrid1()->geometry());
        for (int r = 0; r < 14; ++r)
            for (int c = 0; c < 6; ++c)
                t->setItem(r, c, new QTableWidgetItem(c == 0 ? QStringLiteral("%1.00").arg(7 + r) : QString()));
        t->verticalHeader()->hide();
        plain.show();
        QApplication::processEvents();
        struct Samples {
            std::vector<double> edit, whole;
        } ours, bare, floor;
        const auto settle = [] {
            QApplication::processEvents();
            QApplication::processEvents();
        };
        for (int s = 0; s <= samples * 20; ++s) {
            const QString text = QStringLiteral("Aine %1").arg(s);
            // The program's window, with its background and, in turn,
            // without it (the grid on the window's plain ground).
            auto program = [&](bool background, Samples& into) {
                fViikkariSisus(w).Image1()->setVisible(background);
                settle();
                toolkit::guard([&] {
                    fViikkariSisus(w).DBGrid1()->model()->setData(
                        fViikkariSisus(w).DBGrid1()->model()->index(s % 14, 5), text, Qt::EditRole);
                });
                auto t0 = Clock::now();
                settle();
                const double edit = msSince(t0);
                t0 = Clock::now();
                w.repaint();
                if (s > 0) {
                    into.edit.push_back(edit);
                    into.whole.push_back(msSince(t0));
                }
            };
            auto table = [&] {
                settle();
                t->item(s % 14, 2)->setText(text);
                auto t0 = Clock::now();
                settle();
                const double edit = msSince(t0);
                t0 = Clock::now();
                plain.repaint();
                if (s > 0) {
                    floor.edit.push_back(edit);
                    floor.whole.push_back(msSince(t0));
                }
            };
            if (s % 2) {
                program(true, ours);
                program(false, bare);
                table();
            } else {
                table();
                program(false, bare);
                program(true, ours);
            }
        }
        fViikkariSisus(w).Image1()->setVisible(true);
        std::printf(
            "\nrepaint of the window (%d x %d), ms        ours    plain grid  ratio (<=1.2)   table window  ratio\n",
            w.width(), w.height());
        const auto line = [](const char* what, const std::vector<double>& o, const std::vector<double>& b,
                             const std::vector<double>& f, bool target) {
            const double mo = median(o), mb = median(b), mf = median(f);
            std::printf("  %-38s %9.3f %9.3f %7.2f %-5s %9.3f %7.2f\n", what, mo, mb, mo / mb,
                        target ? (mo / mb <= 1.2 ? "ok" : "MISS") : "", mf, mo / mf);
        };
        line("after an edit (what the loop does)", ours.edit, bare.edit, floor.edit, true);
        line("the whole window", ours.whole, bare.whole, floor.whole, false);
    }

    // 200 changes of user.
    {
        const double before = residentMiB();
        const double heapBefore = heapMiB();
        for (int i = 0; i < 200; ++i) {
            const int kid = 1 + (i * 37) % gridUsers;
            toolkit::guard([&] { w.haeLukkari(kid, 1); });
            QApplication::processEvents();
            w.repaint();
            if (std::getenv("BENCH_TRACE") && i % 20 == 0)
                std::printf("  after %d: heap %.2f MiB\n", i, heapMiB());
        }
        const double after = residentMiB();
        const double grew = after - before;
        std::printf("\nmemory after 200 changes of user, against before them\n");
        std::printf("  resident MiB               %9.1f %9.1f %+7.2f %6s   (after, before, grown, <=1 MiB)\n", after,
                    before, grew, grew <= 1.0 ? "ok" : "MISS");
        std::printf("  heap MiB                   %9.1f %9.1f %+7.2f\n", heapMiB(), heapBefore, heapMiB() - heapBefore);
    }
    w.unload();
    fs::remove_all(work);
    return 0;
}
