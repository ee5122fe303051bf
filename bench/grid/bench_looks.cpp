// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the grid's looks, measured against the plain grid.
//
//   bench_looks [--reps N] [--paints N]
//
// A bound grid shows a filled week (14 rows, five days with a subject in
// every cell) and is painted into an image: plain (no look asked for), with
// the subjects' colours, and with the colours and a framed running row, as
// the main window asks for them. Every figure is the median over the
// repetitions of the time of one paint; the modes run in turn. Run it in a
// Release build under QT_QPA_PLATFORM=offscreen.
#include "timetable/features/varit.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

void sql(sqlite3* db, const std::string& text)
{
    char* err = nullptr;
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "sql: %s\n", err ? err : "?");
        std::exit(1);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int reps = 15;
    int paints = 40;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--reps"))
            reps = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--paints"))
            paints = std::max(1, std::atoi(argv[i + 1]));
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("vuoro.mdb")).toStdString();
    {
        std::ifstream in(VIIKKARI_SCHEMA_FILE);
        std::stringstream schema;
        schema << in.rdbuf();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sql(db, schema.str());
        const char* aineet[] = {"Matikka 204", "Englanti", "Äidinkieli", "Ruotsi",    "Historia", "Kemia lk 12",
                                "Fysiikka",    "Biologia", "Musiikki",   "Kuvataide", "Liikunta", "Uskonto"};
        for (int t = 1; t <= 14; ++t) {
            std::string row = "INSERT INTO tunnit VALUES (1, 1, " + std::to_string(t) + ", '" +
                              (t + 6 < 10 ? "0" : "") + std::to_string(t + 6) + ":00:00'";
            for (int d = 0; d < 5; ++d)
                row += std::string(", '") + aineet[(t * 5 + d) % 12] + "'";
            sql(db, row + ")");
        }
        sqlite3_close(db);
    }

    toolkit::DataControl data;
    data.setDatabaseName(QString::fromStdString(path));
    data.setRecordSource(QStringLiteral("SELECT * FROM TUNNIT WHERE KID=1 And Viikko=1 ORDER BY TUNTI;"));
    data.refresh();
    toolkit::DBGrid grid;
    grid.setDataSource(&data);
    grid.resize(1146, 642);
    grid.setRowHeight(450);
    for (int c = 0; c < 3; ++c)
        grid.column(c).setVisible(false);
    grid.show();
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);

    auto varit = [&](int r, int c) {
        toolkit::CellLook l;
        if (c >= 4)
            l.background = aineenVari(data.rows()->value(r, c).toString());
        return l;
    };
    auto kehys = [&](int r, int c) {
        toolkit::CellLook l = varit(r, c);
        if (r == 5) {
            l.bold = true;
            l.frame = QColor(0x20, 0x20, 0x20);
            l.frameEdges = Qt::TopEdge | Qt::BottomEdge;
        }
        return l;
    };
    struct Mode {
        const char* name;
        std::function<toolkit::CellLook(int, int)> look;
        std::vector<double> ms;
    };
    std::vector<Mode> modes = {
        {"plain grid (baseline)", nullptr, {}}, {"subject colours", varit, {}}, {"colours + running row", kehys, {}}};
    for (int rep = 0; rep < reps; ++rep) {
        for (std::size_t k = 0; k < modes.size(); ++k) {
            Mode& m = modes[(k + rep) % modes.size()];
            grid.cellLook = m.look;
            grid.refreshLooks();
            const auto t0 = Clock::now();
            for (int p = 0; p < paints; ++p)
                grid.render(&image);
            m.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / paints);
        }
    }
    const double base = median(modes[0].ms);
    std::printf("%-24s %12s %8s\n", "grid paint, 70 cells", "ms/paint", "ratio");
    for (const Mode& m : modes)
        std::printf("%-24s %12.3f %8.2f\n", m.name, median(m.ms), median(m.ms) / base);
    return 0;
}
