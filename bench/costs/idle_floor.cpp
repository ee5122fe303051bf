// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the idle benchmark: a plain text window of the main window's
// size (WIDTH HEIGHT) holding a 14 x 6 table of texts, left open until it is
// ended. It prints "ready" once painted.
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    const int width = argc > 2 ? std::atoi(argv[1]) : 796;
    const int height = argc > 2 ? std::atoi(argv[2]) : 657;
    w.resize(width, height);
    auto* t = new QTableWidget(14, 6, &w);
    t->setGeometry(36, 64, width - 66, height - 128);
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 6; ++c)
            t->setItem(r, c,
                       new QTableWidgetItem(c == 0 ? QStringLiteral("%1.00").arg(7 + r) : QStringLiteral("Aine")));
    t->verticalHeader()->hide();
    w.show();
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
