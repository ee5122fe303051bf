// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a dated backup back: the chosen file is checked and compacted
// beside the database, the database as it is becomes a dated backup, and the
// copy is renamed over it in one step. Until that rename the database is
// untouched, and after it the old data is among the backups: a restore can
// always be undone by restoring the backup it made.
#include "timetable/fviikkari.h"

#include "store/viikko.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"
#include "users/fpalauta.h"
#include "users/varmuuskopiot.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

namespace {

QString viesti(const store::Error& e)
{
    return QStringLiteral("Varmuuskopiota ei voitu palauttaa: ") + e.description();
}

} // namespace

void fViikkari::naytaPalautus()
{
    fPalauta palautus(*this, this);
    palautus.showModal();
}

bool fViikkari::palautaVarmuuskopio(const QString& polku)
{
    store::Workspace& ws = store::defaultWorkspace();
    const QString kopio = QFileInfo(kantaPolku).absolutePath() + QStringLiteral("/.vuoro.mdb.") +
                          QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".palautus");
    std::optional<store::Compaction> valmis;
    try {
        store::refuseSpecialFiles(polku);
        if (QFileInfo::exists(kopio))
            toolkit::deleteFile(kopio);
        // Checked as any database before the start-up trusts it.
        valmis.emplace(ws.checkAndCompact(polku, kopio, store::startupLocale));
        valmis->install();
    } catch (const store::Error& e) {
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
        return false;
    }

    // The database is let go of, brought to rest and kept as a dated
    // backup; then the copy takes its place.
    DBGrid1->storePendingEdit();
    Data1->close();
    if (kanta)
        kanta->close();
    kanta.reset();
    bool vaihdettu = false;
    try {
        ws.bringToRest(kantaPolku);
        varmuuskopiot::talletaKopio(kantaPolku);
        toolkit::replaceFile(kopio, kantaPolku);
        vaihdettu = true;
    } catch (const store::Error& e) {
        try {
            toolkit::deleteFile(kopio);
        } catch (const store::Error&) {
        }
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
    }

    // Open again, the restored file or the old one, and show its last user.
    kanta.emplace(ws.openDatabase(kantaPolku));
    Data1->setDatabaseName(kantaPolku);
    kayttajaId = 0;
    try {
        store::Recordset asetus = kanta->openRecordset(QStringLiteral("Asetus"), store::Recordset::Table);
        asetus.moveFirst();
        const QVariant v = asetus.field(QStringLiteral("viimkäyttäjä"));
        kayttajaId = v.isNull() ? 0 : v.toInt();
        asetus.close();
    } catch (const store::Error&) {
    }
    if (kayttajaId == 0) {
        try {
            store::Recordset k = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Dynaset);
            if (!k.eof())
                kayttajaId = k.field(QStringLiteral("kid")).toInt();
            k.close();
        } catch (const store::Error&) {
        }
    }
    haeLukkari(kayttajaId, aloitusviikko(kayttajaId));
    return vaihdettu;
}
