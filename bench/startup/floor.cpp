// SPDX-License-Identifier: GPL-3.0-or-later
// The text floor of the start-up benchmark: a Qt program that shows a window
// of the main window's size (WIDTH HEIGHT in pixels, passed by the benchmark)
// holding a table of 14 x 6 texts where the program has its grid, and ends
// after its first
// paint. Nothing is read from a file: it is what showing a week costs Qt.
#include "ensimaalaus.h"

#include <QHeaderView>
#include <QTableWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    const int width = argc > 2 ? std::atoi(argv[1]) : 639;
    const int height = argc > 2 ? std::atoi(argv[2]) : 449;
    w.resize(width, height);
    auto* t = new QTableWidget(14, 6, &w);
    t->setGeometry(36, 64, width - 66, height - 128);
    static const char* const aineet[] = {"Matematiikka", "Äidinkieli", "Englanti", "Liikunta", "Käsityö", "Historia"};
    t->setHorizontalHeaderLabels({QStringLiteral("klo"), QStringLiteral("Maanantai"), QStringLiteral("Tiistai"),
                                  QStringLiteral("Keskiviikko"), QStringLiteral("Torstai"),
                                  QStringLiteral("Perjantai")});
    for (int r = 0; r < 14; ++r) {
        t->setItem(r, 0, new QTableWidgetItem(QStringLiteral("%1.00").arg(7 + r)));
        for (int c = 1; c < 6; ++c)
            if ((r + c) % 3 == 0)
                t->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(aineet[(r + c) % 6])));
    }
    t->setColumnWidth(0, 38);
    t->verticalHeader()->hide();
    bench::FirstPaint paint(&w);
    w.show();
    return QApplication::exec();
}
