// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start for the start-up benchmark: what main.cpp does,
// with the program folder given on the command line. It prints when the A
// week was first painted ("paint <ns>") and when the start-up, maintenance
// included, was done ("done <ns>"), and ends once both are known.
//
//   bench_startup_probe FOLDER
//
// Exits with status 2 when the start-up did not show a week of 14 lessons.
// With BENCH_PHASES set it also prints, to standard error, the CLOCK_MONOTONIC
// time of each phase (main entered, application made, translation loaded,
// window made, start-up done), which bench_startup --phases turns into a table.
// With BENCH_PAINT_ONLY set it ends at the week's first paint, for profiling
// the way to it alone.
#include "ensimaalaus.h"

#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"

#include <QAbstractItemModel>

#include <cstring>

namespace
{

void phase(const char* name)
{
    static const bool on = std::getenv("BENCH_PHASES") != nullptr;
    if (!on)
        return;
    std::fprintf(stderr, "phase %s %lld\n", name, bench::monotonicNs());
    if (std::getenv("BENCH_MEMORY")) {
        // The peak resident set so far, for finding where memory goes.
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "VmHWM:", 6) == 0)
                    std::fprintf(stderr, "memory %s %s", name, line + 6);
            std::fclose(f);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    phase("main");
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 64;
    }
    toolkit::Application app(argc, argv);
    phase("application");
    QApplication::setApplicationName(QStringLiteral("Viikkari"));
    toolkit::installFinnish(app);
    phase("translation");
    toolkit::setProgramFolder(QString::fromLocal8Bit(argv[1]));

    fViikkari paaikkuna;
    phase("window");
    auto viikko = [&] {
        return fViikkariSisus(paaikkuna).DBGrid1()->model() &&
               fViikkariSisus(paaikkuna).DBGrid1()->model()->rowCount() == 14 &&
               paaikkuna.caption().startsWith(QStringLiteral("Lukujärjestys: ")) &&
               fViikkariSisus(paaikkuna).Toolbar2()->button(QStringLiteral("A"))->value() == 1;
    };
    // The week may be painted during the start-up, before its maintenance.
    bench::FirstPaint paint(&paaikkuna, viikko, std::getenv("BENCH_PAINT_ONLY") == nullptr);
    toolkit::guard([&] { paaikkuna.load(); });
    bench::report("done", bench::monotonicNs());
    // The baselines show a window of the same size.
    std::printf("size %d %d\n", paaikkuna.width(), paaikkuna.height());
    std::fflush(stdout);
    phase("load");
    if (!viikko()) {
        std::fprintf(stderr, "the start-up did not show the A week (caption \"%s\")\n",
                     qPrintable(paaikkuna.caption()));
        return 2;
    }
    paint.endAfterPaint();
    QTimer::singleShot(2000, [] {
        std::fprintf(stderr, "no paint within 2 s of the start-up\n");
        std::_Exit(3);
    });
    return QApplication::exec();
}
