// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the main window, as a pupil sees it, into a PNG file:
//   viikkari_screenshot OUT.png
// A fresh program folder gets the pictures, the help and the empty template
// as its vuoro.mdb, with one pupil and her A week; the window opens on it
// through the real start-up, with the clock stopped on a Tuesday morning of
// the school year, and is grabbed once the start-up has finished. Ends with
// status 1 and the reason when the window did not come up with the week.
#include "timetable/fviikkari.h"
#include "timetable/sisus.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/program.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace
{

int fail(const char* why)
{
    std::fprintf(stderr, "viikkari_screenshot: %s\n", why);
    return 1;
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString& f : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f))
            return false;
    return true;
}

// One pupil, remembered as the last user, and her A week: the lessons of a
// Finnish lower secondary school, from 8.15.
bool writeWeek(const QString& mdb)
{
    static const char* const sql = R"(
INSERT INTO käyttäjä(kid, nimi, taustaid) VALUES (1, 'AINO', 2);
INSERT INTO Asetus(viimkäyttäjä) VALUES (1);
INSERT INTO tunnit VALUES
 (1, 1, 1, '07:00:00', NULL, NULL, NULL, NULL, NULL),
 (1, 1, 2, '08:15:00', 'Matematiikka', 'Englanti', 'Äidinkieli', 'Biologia', 'Liikunta'),
 (1, 1, 3, '09:15:00', 'Äidinkieli', 'Matematiikka', 'Historia', 'Englanti', 'Liikunta'),
 (1, 1, 4, '10:30:00', 'Ruotsi', 'Kuvataide', 'Matematiikka', 'Kemia', 'Äidinkieli'),
 (1, 1, 5, '11:30:00', 'Ruokailu', 'Ruokailu', 'Ruokailu', 'Ruokailu', 'Ruokailu'),
 (1, 1, 6, '12:15:00', 'Historia', 'Musiikki', 'Englanti', 'Matematiikka', 'Ruotsi'),
 (1, 1, 7, '13:15:00', 'Fysiikka', 'Käsityö', 'Uskonto', 'Maantieto', NULL),
 (1, 1, 8, '14:15:00', NULL, 'Käsityö', 'Opo', NULL, NULL),
 (1, 1, 9, '15:00:00', 'Kuoro', NULL, NULL, NULL, NULL),
 (1, 1, 10, '16:00:00', NULL, NULL, NULL, 'Jalkapallo', NULL),
 (1, 1, 11, '17:00:00', NULL, NULL, NULL, NULL, NULL),
 (1, 1, 12, '18:00:00', NULL, NULL, NULL, NULL, NULL),
 (1, 1, 13, '19:00:00', NULL, NULL, NULL, NULL, NULL),
 (1, 1, 14, '20:00:00', NULL, NULL, NULL, NULL, NULL);
)";
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(mdb).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (db && sqlite3_close(db) != SQLITE_OK)
        ok = false;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return fail("usage: viikkari_screenshot OUT.png");
    const QString out = QString::fromLocal8Bit(argv[1]);

    toolkit::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Viikkari"));
    toolkit::installFinnish(app);

    QTemporaryDir folder;
    if (!folder.isValid())
        return fail("no temporary folder");
    const QString program = QStringLiteral(VIIKKARI_PROGRAM_DIR);
    if (!copyFolder(program + QStringLiteral("/kuvat"), folder.filePath(QStringLiteral("kuvat"))) ||
        !QFile::copy(program + QStringLiteral("/viikkari.hlp"), folder.filePath(QStringLiteral("viikkari.hlp"))) ||
        !QFile::copy(program + QStringLiteral("/malli.mdb"), folder.filePath(QStringLiteral("vuoro.mdb"))))
        return fail("the program folder of the build is not complete");
    QFile::setPermissions(folder.filePath(QStringLiteral("vuoro.mdb")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!writeWeek(folder.filePath(QStringLiteral("vuoro.mdb"))))
        return fail("the week could not be written");
    toolkit::setProgramFolder(folder.path());

    // Tuesday 15 September 2026 at 10.40: the third lesson runs.
    fViikkari w(nullptr, {toolkit::Clock([] { return QDateTime(QDate(2026, 9, 15), QTime(10, 40)); }), {}});
    toolkit::guard([&] { w.load(); });

    // The start-up has finished when the previous database is the backup
    // and the grid shows the pupil's fourteen rows.
    QElapsedTimer waited;
    waited.start();
    const QString bak = folder.filePath(QStringLiteral("vuoro.bak"));
    while (!(w.isVisible() && QFile::exists(bak) && w.naytettyKayttaja() == 1 && fViikkariSisus(w).DBGrid1()->model() &&
             fViikkariSisus(w).DBGrid1()->model()->rowCount() == 14)) {
        if (waited.elapsed() > 60000)
            return fail("the window did not come up with the week");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    const QImage shot = w.grab().toImage();
    toolkit::guard([&] { w.unload(); });
    if (shot.isNull() || shot.width() < 400 || shot.height() < 300)
        return fail("the window drew nothing");
    if (!shot.save(out, "PNG"))
        return fail("the picture could not be written");
    std::printf("%s: %d x %d\n", QFile::encodeName(out).constData(), shot.width(), shot.height());
    return 0;
}
