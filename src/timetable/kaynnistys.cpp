// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up: centre and show the window, rotate the database into the
// backup and compact it back, open it, find the last user (or greet the
// first one) and show that user's A week.
//
// It comes in two halves, so that the week is on screen in the same short
// time whatever the size of the file. Before the first paint: the last
// user's A week, read from vuoro.mdb as it stands once any journal a crash
// left has been taken in, through a snapshot that writes nothing. From the
// first paint on: the maintenance (check beside the compaction, the
// rotation), with the window repainting while the user's input is held; then
// the last user and the week once more, now from the new file, on the same
// current cell, and the held keys. The questions of a failure, and the
// welcome dialog of a first start, come in that second half as they always
// did, over the week. Nothing is written to a file that has not passed the
// check: a week that must be made is made on the new file.
//
// Nothing saved may be lost however the program is stopped. At every moment
// at least one of vuoro.mdb and vuoro.bak is an intact database holding
// everything saved so far:
//  - vuoro.mdb is brought to rest (its journal written into it) and checked
//    before the old backup goes, so a damaged database never costs the
//    backup; the old backup is not deleted but moved (renamed) into
//    varmuuskopiot/ under the date and time of its data, a name of its own
//    that no later backup replaces (a folder there that cannot be used is
//    said once, and the old backup then goes as it always did);
//  - a journal or log found beside vuoro.mdb may not belong to it (a copy's,
//    another file's): the file as it stood before taking it in is copied
//    among the dated backups first;
//  - the rename moves a file that has no journal beside it;
//  - the compacted copy is written and synced under a temporary name while
//    vuoro.mdb is checked, and renamed into place after the rotation;
//  - a start that finds the backup but no database makes the database from
//    the backup first, and the backup stays until that copy is in place;
//  - a database, backup or journal that is a symbolic link, a FIFO or any
//    other file but a regular one is refused before anything is touched.
#include "timetable/fviikkari.h"
#include "timetable/tekstit.h"

#include "store/viikko.h"
#include "toolkit/datacontrol.h"
#include "toolkit/folders.h"
#include "toolkit/grid.h"
#include "toolkit/inputhold.h"
#include "toolkit/msgbox.h"
#include "toolkit/picture.h"
#include "toolkit/program.h"
#include "users/fpalauta.h"
#include "users/ftervetuloa.h"
#include "users/varmuuskopiot.h"

#include "files/files.h"
#include "files/names.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <sys/stat.h>

namespace
{

QString kysymys(const store::Error& e)
{
    return timetable::Tekstit::tr("Virhe: ") + e.description() + QStringLiteral("\r\n") +
           timetable::Tekstit::tr("Haluatko yrittää uudestaan?");
}

// What a region's handler makes of a failed step.
enum class Jatko { Seuraava, Uudestaan, Lopeta };

// Runs the steps in order; a failing step goes to the handler, which says
// whether to go on with the next step, repeat the failed one, or stop.
// Returns false when the handler stopped.
bool suorita(std::span<const std::function<void()>> vaiheet,
             const std::function<Jatko(const store::Error&)>& kasittelija)
{
    for (std::size_t i = 0; i < vaiheet.size();) {
        try {
            vaiheet[i]();
            ++i;
        } catch (const store::Error& e) {
            switch (kasittelija(e)) {
            case Jatko::Seuraava: ++i; break;
            case Jatko::Uudestaan: break;
            case Jatko::Lopeta: return false;
            }
        }
    }
    return true;
}

// Yes repeats the failed step; No ends the program at once.
Jatko kysyUudestaan(const store::Error& e, const QString& otsikko)
{
    if (toolkit::msgBox(kysymys(e), toolkit::mbCritical + toolkit::mbYesNo, otsikko) == toolkit::answerYes)
        return Jatko::Uudestaan;
    toolkit::endProgram(0);
    return Jatko::Lopeta;
}

// A failure that the database itself is the cause of (damaged, refused by
// the check, missing), for which a backup may be brought back instead.
bool tiedostonVika(const store::Error& e)
{
    return e.number() == store::errDamaged || e.number() == store::errDatabaseNotFound;
}

// Whether any backup reads as a database of the program.
bool ehjaVarmuuskopio()
{
    for (const varmuuskopiot::Varmuuskopio& v : varmuuskopiot::luettelo(kantaPolku))
        if (v.nimi.aika.isValid() && varmuuskopiot::kayttajat(v.polku, [](const QString&) { return false; }).luettava)
            return true;
    return false;
}

// The last user in Asetus, as region B reads it.
std::int32_t viimeinenKayttaja(store::Recordset& asetus)
{
    const QVariant v = asetus.field(QStringLiteral("viimkäyttäjä"));
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (v.isNull() || !ok || n < INT32_MIN || n > INT32_MAX)
        throw store::Error(store::errDataConversion, timetable::Tekstit::tr("Tieto on väärää muotoa."));
    return static_cast<std::int32_t>(n);
}

// A journal or log beside the database is taken in when the file is next
// opened. It may be one a crash left, or one that does not belong to the
// file at all: the file as it stands is kept among the dated backups first.
void talletaEnnenLokia()
{
    for (const char* loppu : {"-wal", "-journal"}) {
        if (QFileInfo::exists(kantaPolku + QLatin1String(loppu)) && QFileInfo(kantaPolku).isFile()) {
            varmuuskopiot::talletaKopio(kantaPolku, QString::fromLatin1(varmuuskopiot::ennenLokia));
            return;
        }
    }
}

// A log (-wal) beside vuoro.mdb and no rollback journal: reading the file
// with it writes neither, so the file can be read before it is kept. A
// rollback journal is rolled back into the file by the first reader.
bool lokiVierella()
{
    return QFileInfo::exists(kantaPolku + QStringLiteral("-wal")) &&
           !QFileInfo::exists(kantaPolku + QStringLiteral("-journal"));
}

// The folder of the dated backups, once a start: when it cannot be used (a
// file or a link in its place, no right to make it) the week opens all the
// same, the user is told once, and the start goes on as it would without
// dated backups.
bool varmuuskopiotKaytossa(bool& ilmoitettu)
{
    QString syy;
    if (varmuuskopiot::kansioKelpaa(kantaPolku, &syy))
        return true;
    if (!ilmoitettu) {
        ilmoitettu = true;
        toolkit::msgBox(
            timetable::Tekstit::tr("Päivättyjä varmuuskopioita ei voi tallentaa: ") + syy +
                timetable::Tekstit::tr("\r\nLukujärjestykset ovat tallessa, mutta vanhempia varmuuskopioita "
                                       "ei nyt säilytetä. Pyydä aikuista tai opettajaa korjaamaan kansio."),
            toolkit::mbExclamation);
    }
    return false;
}

// A folder that is not there (the backups' one before the first backup is
// made) holds nothing to clear; it is not opened, as opening it would throw,
// and the first throw of a run brings in the unwinder's code and tables
// (a quarter of a megabyte).
bool puuttuu(const QString& kansio)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(kansio).constData(), &st) != 0 && errno == ENOENT;
}

// Under the lock no other program is at work in the folder: temporary copies
// that a stopped program left (their names carry its process id) go.
void poistaJaanteet()
{
    for (const QString& kansio : {QFileInfo(kantaPolku).absolutePath(), varmuuskopiot::kansio(kantaPolku)}) {
        if (puuttuu(kansio))
            continue;
        try {
            const files::Folder d = files::Folder::open(kansio);
            for (const QString& nimi : d.names()) {
                const auto tila = d.status(nimi);
                if (!files::isLeftover(nimi) || !tila || S_ISDIR(tila->st_mode))
                    continue;
                try {
                    d.remove(nimi);
                } catch (const files::Error&) {
                }
            }
        } catch (const files::Error&) {
        }
    }
    // An earlier restore read its backup in place, and a stop then left the
    // empty log and the index that reading makes beside it for good. An
    // index goes (it is made again from a log), an empty log too; a log
    // that holds anything stays with its file.
    if (puuttuu(varmuuskopiot::kansio(kantaPolku)))
        return;
    try {
        const files::Folder d = files::Folder::open(varmuuskopiot::kansio(kantaPolku));
        for (const QString& nimi : d.names()) {
            const bool indeksi = nimi.endsWith(QLatin1String(".bak-shm"));
            if (!nimi.startsWith(QLatin1String("vuoro-")) || (!indeksi && !nimi.endsWith(QLatin1String(".bak-wal"))))
                continue;
            const auto tila = d.status(nimi);
            if (!tila || !S_ISREG(tila->st_mode) || (!indeksi && tila->st_size != 0))
                continue;
            try {
                d.remove(nimi);
            } catch (const files::Error&) {
            }
        }
    } catch (const files::Error&) {
    }
}

// The first half: the last user's week from vuoro.mdb as it stands, through
// a snapshot, when it is there to read. Quiet: whatever fails here is shown,
// asked about or made in the second half.
void naytaEnnenHuoltoa(fViikkari& w, store::Workspace& ws)
{
    try {
        store::refuseSpecialFiles(kantaPolku);
        poistaJaanteet();
        if (!QFileInfo::exists(kantaPolku))
            return;
        kanta.reset();
        if (lokiVierella()) {
            // The log a crash left is read with the file, not yet taken in:
            // the copy of the file as it stands and the checkpoint come
            // after the paint, in the maintenance.
            kanta.emplace(ws.openWithLog(kantaPolku));
        } else {
            talletaEnnenLokia();
            ws.bringToRest(kantaPolku);
            kanta.emplace(ws.openSnapshot(kantaPolku));
        }
        store::Recordset asetus = kanta->openRecordset(QStringLiteral("Asetus"), store::Recordset::Table);
        asetus.moveFirst();
        const std::int32_t kid = viimeinenKayttaja(asetus);
        asetus.close();
        // A week without all its rows is made or completed after the
        // maintenance, on the new file; one with more than 14 (a hostile
        // file) is not read at all before the check: the count stops at 15.
        const std::int16_t vko = w.aloitusviikko(kid);
        store::Recordset maara = kanta->openRecordset(
            QStringLiteral("SELECT count(*) AS n FROM (SELECT 1 FROM tunnit WHERE kid=%1 AND viikko=%2 LIMIT 15)")
                .arg(kid)
                .arg(vko),
            store::Recordset::Dynaset);
        const int rivit = maara.field(QStringLiteral("n")).toInt();
        maara.close();
        if (rivit != 14 || store::viikonTunnit(*kanta, kid, vko).size() < 14)
            return;
        w.tiedot().setSnapshot(*kanta);
        w.haeLukkari(kid, vko);
    } catch (const std::exception&) {
    }
}

// Step 9: the old backup goes among the dated ones (or, without them, is
// deleted), once vuoro.mdb is brought to rest and checked; its compacted
// copy is made meanwhile. 53 when there is no old backup.
void siirraVanhaVarmuuskopio(store::Workspace& ws, const QString& varmuuskopio, std::optional<store::Compaction>& kopio,
                             bool& ilmoitettu)
{
    // Nothing is opened, written or renamed through a link (it could lead
    // to any file of the user's outside the folder), nor beside a FIFO or a
    // device.
    store::refuseSpecialFiles(kantaPolku);
    store::refuseSpecialFiles(varmuuskopio);
    if (!QFileInfo::exists(kantaPolku) && QFileInfo::exists(varmuuskopio)) {
        // The previous start stopped between the rename and the end of the
        // compaction: the backup is the only copy.
        ws.compact(varmuuskopio, kantaPolku, store::startupLocale);
    }
    kopio.reset();
    const bool kaytossa = varmuuskopiotKaytossa(ilmoitettu);
    if (QFileInfo::exists(kantaPolku)) {
        // The connection the week on screen was read through goes before
        // the maintenance opens its own (the rows stay on screen): read
        // through the log, it would keep the log beside the file; read from
        // a file at rest, its schema and page cache would lie beside those
        // of the check and the copy, at the start's peak of memory.
        if (kanta)
            kanta->close();
        // The long part, in threads of its own: the window repaints.
        toolkit::runAside([&] {
            if (kaytossa)
                talletaEnnenLokia();
            ws.bringToRest(kantaPolku);
            kopio.emplace(ws.checkAndCompact(kantaPolku, kantaPolku, store::startupLocale));
        });
    }
    // The old backup joins the dated ones (53 when there is none).
    if (kaytossa)
        varmuuskopiot::siirra(varmuuskopio);
    else
        toolkit::deleteFile(varmuuskopio);
}

// The question of a failed step 9 or 11 with the backups offered beside Yes
// and No, which keep their meaning. A backup restored is a checked,
// compacted database: step 9 begins again with it, or after a failed
// compaction it is the one that step 11 was to put in place.
Jatko tarjoaVarmuuskopiot(fViikkari& w, Palautus& palautus, const store::Error& e, const QString& otsikko, int vaihe)
{
    for (;;) {
        const int vastaus = toolkit::msgBox(kysymys(e), toolkit::mbCritical + toolkit::mbYesNo, otsikko,
                                            timetable::Tekstit::tr("Palauta varmuuskopio…"));
        if (vastaus == toolkit::answerYes)
            return Jatko::Uudestaan;
        if (vastaus != toolkit::answerOwnButton) {
            toolkit::endProgram(0);
            return Jatko::Lopeta;
        }
        QString valittu;
        {
            fPalauta dialogi(w, &w, fPalauta::Mista::Kaynnistyksesta);
            dialogi.showModal();
            valittu = dialogi.valittu();
        }
        if (!valittu.isEmpty() && palautus.palautaKaynnistyksessa(valittu))
            return vaihe == 11 ? Jatko::Seuraava : Jatko::Uudestaan;
    }
}

std::future<void> g_esilataus;

} // namespace

void aloitaTaustanEsilataus()
{
    odotaTaustanEsilatausta();
    const QString kansio = toolkit::dataFolder();
    if (kansio.isEmpty())
        return;
    // The pictures are the program's own, in its resource folder, as the
    // real load reads them (a kuvat/ in the data folder is anybody's).
    const QString kuvat = toolkit::resourceFolder() + QStringLiteral("/kuvat/");
    g_esilataus = std::async(std::launch::async, [kansio, kuvat] {
        try {
            // A file at rest, or one that a log completes, is read here, and
            // neither is written; recovering a rolled-back journal is the
            // start-up's own work.
            const QString mdb = kansio + QStringLiteral("/vuoro.mdb");
            if (QFileInfo::exists(mdb + QStringLiteral("-journal")))
                return;
            store::Database db = QFileInfo::exists(mdb + QStringLiteral("-wal"))
                                     ? store::defaultWorkspace().openWithLog(mdb)
                                     : store::defaultWorkspace().openSnapshot(mdb);
            store::Recordset asetus = db.openRecordset(QStringLiteral("Asetus"), store::Recordset::Table);
            asetus.moveFirst();
            const std::int32_t kid = viimeinenKayttaja(asetus);
            asetus.close();
            store::Recordset kayttaja = db.openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
            kayttaja.setIndex(QStringLiteral("PrimaryKey"));
            kayttaja.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
            if (kayttaja.noMatch())
                return;
            bool ok = false;
            const int n = kayttaja.field(QStringLiteral("taustaid")).toInt(&ok);
            kayttaja.close();
            db.close();
            const QString nimi =
                ok && n >= INT16_MIN && n <= INT16_MAX ? taustanTiedosto(static_cast<std::int16_t>(n)) : QString();
            if (!nimi.isEmpty())
                toolkit::preloadPicture(kuvat + nimi);
        } catch (const std::exception&) {
            // The start-up loads the picture itself and handles its failure.
        }
    });
}

void odotaTaustanEsilatausta()
{
    if (g_esilataus.valid())
        g_esilataus.get();
}

void fViikkari::Form_Load()
{
    if (!lukitseKansio())
        return;

    // 1-4: place and show the window. Until the start-up is over, the window
    // takes no input: keys wait, clicks are refused.
    centre();
    Image1->setGeometry(asiakasalue());
    toolkit::InputHold pidatys(this);
    toolkit::FirstPaint maalaus(this);
    showWindow();

    // 5-8
    kantaPolku = toolkit::dataFolder() + QStringLiteral("/vuoro.mdb");
    toolkit::setScreenCursor(toolkit::cursorBusy);

    // The week as it stands, in the first paint; the maintenance after it.
    naytaEnnenHuoltoa(*this, store::defaultWorkspace());
    odotaTaustanEsilatausta();
    // Showing the background sets the arrow back.
    toolkit::setScreenCursor(toolkit::cursorBusy);
    maalaus.wait(1000);
    const int nykyRivi = DBGrid1->row();
    const int nykySarake = DBGrid1->col();

    if (!huolla() || !haeViimeinenKayttaja())
        return;

    // 20: the week again, now bound to the new file, on the same cell.
    haeLukkari(kayttajaId, aloitusviikko(kayttajaId));
    palaaSoluun(nykyRivi, nykySarake);

    // What was typed meanwhile goes to the week on the new file.
    pidatys.release();
}

bool fViikkari::lukitseKansio()
{
    // One program per data folder: a second start touches no file and ends.
    // A folder where no lock can be made (a full disk, say) is asked about as
    // the maintenance's failures are: Yes tries again, No ends.
    bool lukittu = false;
    const std::function<void()> lukitse[] = {[&] { lukittu = m_lukko.tryLock(toolkit::dataFolder()); }};
    if (!suorita(lukitse, [](const store::Error& e) {
            return kysyUudestaan(e, timetable::Tekstit::tr("Virhe tietokannan käyttöönotossa"));
        }))
        return false;
    if (!lukittu) {
        toolkit::msgBox(timetable::Tekstit::tr("Viikkari on jo auki tässä kansiossa. Käytä jo avointa ikkunaa."),
                        toolkit::mbExclamation);
        toolkit::endProgram(0);
        return false;
    }
    return true;
}

bool fViikkari::huolla()
{
    // Region A: the maintenance. A failing step is reported and, on Yes,
    // repeated; a missing file (53) is passed over.
    const QString varmuuskopio = toolkit::dataFolder() + QStringLiteral("/vuoro.bak");
    store::Workspace& ws = store::defaultWorkspace();
    // The compacted copy of vuoro.mdb, made beside it while it is checked,
    // and put in place once the file has become the backup.
    std::optional<store::Compaction> kopio;
    bool varmuusIlmoitettu = false;
    int vaihe = 0; // the step of the file's own failures: 9 or 11
    const std::function<void()> vaiheetA[] = {
        // 9: put the old backup away, once the database is known to be intact.
        [&] {
            vaihe = 9;
            siirraVanhaVarmuuskopio(ws, varmuuskopio, kopio, varmuusIlmoitettu);
        },
        // 10: synced with the folder when the copy goes in place, in step 11
        // (the copy is there, or the backup is compacted and put in place:
        // either way the folder is synced once for both names).
        [&] { toolkit::renameFile(kantaPolku, varmuuskopio, false); },
        // 11: the copy goes in place; without one (there was no database to
        // copy) the backup is compacted, which fails when there is none.
        [&] {
            vaihe = 11;
            if (kopio)
                kopio->install();
            else
                ws.compact(varmuuskopio, kantaPolku, store::startupLocale);
            kopio.reset();
        },
        // 12
        [&] {
            vaihe = 12;
            kanta.reset();
            kanta.emplace(ws.openDatabase(kantaPolku));
        },
        // 13
        [&] { Data1->setDatabaseName(kantaPolku); },
        // 14
        [&] { toolkit::setScreenCursor(toolkit::cursorDefault); },
    };
    const QString otsikkoA = timetable::Tekstit::tr("Virhe tietokannan käyttöönotossa");
    return suorita(vaiheetA, [&](const store::Error& e) {
        if (e.number() == store::errFileNotFound)
            return Jatko::Seuraava;
        toolkit::setScreenCursor(toolkit::cursorDefault);
        // A database that is damaged, refused or missing, with a backup
        // that reads: the question offers the backups too.
        if ((vaihe == 9 || vaihe == 11) && tiedostonVika(e) && ehjaVarmuuskopio())
            return tarjoaVarmuuskopiot(*this, *m_palautus, e, otsikkoA, vaihe);
        return kysyUudestaan(e, otsikkoA);
    });
}

bool fViikkari::haeViimeinenKayttaja()
{
    // Region B: the last user. An empty Asetus is the first start.
    std::optional<store::Recordset> asetus;
    const std::function<void()> vaiheetB[] = {
        [&] { kayttajaId = 0; },                                                                          // 15
        [&] { asetus.emplace(kanta->openRecordset(QStringLiteral("Asetus"), store::Recordset::Table)); }, // 16
        [&] { asetus->moveFirst(); },                                                                     // 17
        [&] { kayttajaId = viimeinenKayttaja(*asetus); },                                                 // 18
        [&] { asetus->close(); },                                                                         // 19
    };
    return suorita(vaiheetB, [this](const store::Error& e) {
        if (e.number() != store::errNoCurrentRecord)
            return kysyUudestaan(e, QString());
        // The first start: the welcome dialog makes the first user.
        asetaTausta(0);
        {
            fTervetuloa tervetuloa(this);
            tervetuloa.showModal();
        }
        if (kayttajaId != 0)
            return Jatko::Uudestaan;
        toolkit::endProgram(0);
        return Jatko::Lopeta;
    });
}

void fViikkari::palaaSoluun(int rivi, int sarake)
{
    const QAbstractItemModel* malli = DBGrid1->model();
    if (rivi >= 0 && sarake >= 0 && malli && rivi < malli->rowCount() && sarake < malli->columnCount() &&
        (rivi != DBGrid1->row() || sarake != DBGrid1->col()))
        DBGrid1->setCurrentIndex(malli->index(rivi, sarake));
}
