// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: a bare Qt program that shows one
// empty window of the main window's size (the benchmark passes it: WIDTH
// HEIGHT in pixels) and ends after its first paint.
#include "ensimaalaus.h"

int main(int argc, char** argv)
{
    if (std::getenv("BENCH_PHASES"))
        std::fprintf(stderr, "phase main %lld\n", bench::monotonicNs());
    QApplication app(argc, argv);
    if (std::getenv("BENCH_PHASES"))
        std::fprintf(stderr, "phase application %lld\n", bench::monotonicNs());
    QWidget w;
    w.resize(argc > 2 ? std::atoi(argv[1]) : 639, argc > 2 ? std::atoi(argv[2]) : 449);
    bench::FirstPaint paint(&w);
    w.show();
    return QApplication::exec();
}
