// SPDX-License-Identifier: GPL-3.0-or-later
// A program of the kill tests: the main window on a folder, started as the
// program starts, then at work until it is killed, saying on its output
// what has been acknowledged.
//   viikkari_kirjoittaja FOLDER tallenna [N]  types texts TN, TN+1, ... into the grid with
//       real keys, one cell after another: "tallessa ROW COL TEXT" after
//       each save the grid acknowledged
//   viikkari_kirjoittaja FOLDER viikot     adds users and shows both weeks
//       of each: "viikko KID WEEK" once the week is on screen
//   viikkari_kirjoittaja FOLDER odota      starts and waits
// "valmis" once the start-up is over; a message box or the end of the
// program is printed and ends the process.
#include "store/engine.h"
#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"
#include "users/shared.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
void sano(const QString& rivi)
{
    std::fputs((rivi + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv);
    toolkit::installFinnish(app);
    if (argc < 3)
        return 2;
    const int alku = argc > 3 ? std::atoi(argv[3]) : 0;
    const QString tapa = QString::fromLocal8Bit(argv[2]);
    toolkit::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    toolkit::MessageBoxSeam::setUnexpectedHandler([](const toolkit::ShownBox& b) {
        sano(QStringLiteral("laatikko ") + QString(b.prompt).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        ::_exit(3);
    });
    toolkit::setEndProgramHook([](int s) {
        sano(QStringLiteral("loppu %1").arg(s));
        ::_exit(4);
    });

    fViikkari w;
    toolkit::guard([&] { w.load(); });
    sano(QStringLiteral("valmis"));
    toolkit::DBGrid* grid = fViikkariSisus(w).DBGrid1();
    if (tapa == QLatin1String("tallenna")) {
        for (int i = alku;; ++i) {
            const int rivi = i % 14;
            const int sarake = 4 + (i / 14) % 5;
            grid->setCurrentIndex(grid->model()->index(rivi, sarake));
            grid->setFocus();
            const QString teksti = QStringLiteral("T%1").arg(i);
            QTest::keyClicks(grid, teksti);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (!grid->isEditing())
                sano(QStringLiteral("tallessa %1 %2 %3").arg(rivi).arg(sarake).arg(teksti));
        }
    } else if (tapa == QLatin1String("viikot")) {
        for (int i = 0;; ++i) {
            std::int32_t kid = 0;
            toolkit::guard([&] {
                store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
                rs.addNew();
                kid = rs.field(QStringLiteral("kid")).toInt();
                rs.setField(QStringLiteral("nimi"), QStringLiteral("UUSI %1").arg(i));
                rs.setField(QStringLiteral("taustaid"), 1);
                rs.update();
                rs.close();
                for (std::int16_t vko = 1; vko <= 2; ++vko) {
                    w.haeLukkari(kid, vko);
                    sano(QStringLiteral("viikko %1 %2").arg(kid).arg(vko));
                }
            });
        }
    } else {
        for (;;)
            QTest::qWait(1000);
    }
    return 0;
}
