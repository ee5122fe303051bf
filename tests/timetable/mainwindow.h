// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window on a fresh program folder, opened as the start-up leaves it.
#include "programfolder.h"
#include "store/viikko.h"
#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "users/shared.h"
#include <QPushButton>

#include <QTest>

#include <functional>
#include <memory>

namespace testutil
{

class MainWindowFixture
{
public:
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<fViikkari> w;

    int firstKid = 0;

    // The window's clock (the system's while empty) and the answer to the
    // calendar export's question where the file goes (cancel while empty).
    std::function<QDateTime()> kello;
    std::function<QString(const QString& ehdotus)> kysyKalenteritiedosto;

    // The window's surroundings, through the two above.
    fViikkari::Ymparisto ymparisto()
    {
        return {toolkit::Clock([this] { return kello ? kello() : QDateTime::currentDateTime(); }),
                [this](const QString& ehdotus) {
                    return kysyKalenteritiedosto ? kysyKalenteritiedosto(ehdotus) : QString();
                }};
    }

    // A program folder with one user, remembered as the last one, and the
    // main window loaded: the real start-up rotates and compacts the file
    // and shows that user's A week.
    void open(const QString& name = QStringLiteral("TESTI"), const QString& taustaid = QStringLiteral("1"))
    {
        folder = std::make_unique<ProgramFolder>();
        kayttajaId = 0;
        firstKid = addUser(db(), name, taustaid);
        sql(db(), QStringLiteral("INSERT INTO Asetus VALUES (%1)").arg(firstKid));
        w = std::make_unique<fViikkari>(nullptr, ymparisto());
        w->load();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    void close()
    {
        if (w && w->isVisible())
            w->unload();
        w.reset();
        kanta.reset();
        folder.reset();
        kayttajaId = 0;
        kello = nullptr;
        kysyKalenteritiedosto = nullptr;
    }

    QString db() const { return folder->mdb(); }

    // The window's controls, typing buffer and features.
    fViikkariSisus sisus() const { return fViikkariSisus(*w); }

    // A user with an A week on screen.
    int showUser(const QString& name, const QString& taustaid = QStringLiteral("1"))
    {
        const int kid = addUser(db(), name, taustaid);
        kayttajaId = kid;
        w->haeLukkari(kid, 1);
        return kid;
    }

    // The centre of a cell of the grid, for a mouse click.
    QPoint cellCentre(int row, int column) const
    {
        return fViikkariSisus(*w)
            .DBGrid1()
            ->visualRect(fViikkariSisus(*w).DBGrid1()->model()->index(row, column))
            .center();
    }
};

} // namespace testutil
