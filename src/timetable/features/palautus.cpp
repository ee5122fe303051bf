// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a backup back, whole or one user of it.
//
// The whole file: the chosen backup is copied under a name of this process
// (the backup itself is never opened, so nothing is left beside it however
// the program stops), checked and compacted beside the database; the
// database as it is becomes a backup of its own, which no later start or
// restore replaces, and the copy is renamed over it in one step. Until that
// rename the database is untouched, and after it the old data is among the
// backups: a restore can always be undone by restoring the backup it made.
//
// One user: the user's name, picture and both weeks are read from the
// backup and written in one transaction; no other user's rows change. The
// data as it was is kept as a backup of its own first, as for the whole
// file.
#include "timetable/features/palautus.h"
#include "timetable/tekstit.h"

#include "store/viikko.h"
#include "timetable/features/kumous.h"
#include "timetable/features/nakyma.h"
#include "toolkit/datacontrol.h"
#include "toolkit/folders.h"
#include "toolkit/grid.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"
#include "users/fpalauta.h"
#include "users/shared.h"
#include "users/varmuuskopiot.h"

#include "files/names.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

namespace
{

QString viesti(const store::Error& e)
{
    return timetable::Tekstit::tr("Varmuuskopiota ei voitu palauttaa: ") + e.description();
}

// A fresh name of this process's own beside the database, which nobody can
// have planted a file or a link under.
QString omaNimi(const char* tag)
{
    return QFileInfo(kantaPolku).absolutePath() + QLatin1Char('/') +
           files::temporaryName(QFileInfo(kantaPolku).fileName(), tag);
}

void poistaHiljaa(const QString& polku)
{
    try {
        toolkit::deleteFile(polku);
    } catch (const store::Error&) {
    }
}

// The backup at polku, checked and compacted into a copy beside the
// database, ready to be renamed into place.
QString valmisteleKopio(const QString& polku)
{
    store::Workspace& ws = store::defaultWorkspace();
    const QString lahde = omaNimi(files::tagSource);
    const QString kopio = omaNimi(files::tagRestore);
    store::refuseSpecialFiles(polku);
    for (const QString& vanha : {lahde, kopio})
        if (QFileInfo::exists(vanha))
            toolkit::deleteFile(vanha);
    // Read from a copy of its own: opening a file of the log mode makes
    // files beside it, which a stop would leave among the backups.
    toolkit::copyFile(polku, lahde);
    try {
        // Checked as any database before the start-up trusts it.
        store::Compaction valmis = ws.checkAndCompact(lahde, kopio, store::startupLocale);
        valmis.install();
    } catch (...) {
        for (const char* loppu : {"", "-wal", "-shm"})
            QFile::remove(lahde + QLatin1String(loppu));
        throw;
    }
    for (const char* loppu : {"", "-wal", "-shm"})
        QFile::remove(lahde + QLatin1String(loppu));
    return kopio;
}

// The same, saying a failure to the user; then an empty text.
QString valmisteleTaiKerro(const QString& polku)
{
    try {
        return valmisteleKopio(polku);
    } catch (const store::Error& e) {
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
        return QString();
    }
}

} // namespace

void Palautus::nayta()
{
    fPalauta palautus(m_paaikkuna, m_nakyma.ikkuna());
    palautus.showModal();
}

void Palautus::paastaKannasta()
{
    m_nakyma.ruudukko().storePendingEdit();
    m_nakyma.tiedot().close();
    if (kanta)
        kanta->close();
    kanta.reset();
}

void Palautus::naytaNykyinen()
{
    m_paaikkuna.haeLukkari(kayttajaId, m_paaikkuna.aloitusviikko(kayttajaId));
}

void Palautus::avaaJaNayta()
{
    // The data is another now: no step of the run applies to it.
    m_kumous.unohdaKaikki();
    store::Workspace& ws = store::defaultWorkspace();
    kanta.emplace(ws.openDatabase(kantaPolku));
    m_nakyma.tiedot().setDatabaseName(kantaPolku);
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
    naytaNykyinen();
}

bool Palautus::palautaVarmuuskopio(const QString& polku)
{
    const QString kopio = valmisteleTaiKerro(polku);
    if (kopio.isEmpty())
        return false;

    // The database is let go of, brought to rest and kept as a backup of
    // its own; then the copy takes its place.
    paastaKannasta();
    bool vaihdettu = false;
    try {
        store::defaultWorkspace().bringToRest(kantaPolku);
        varmuuskopiot::talletaKopio(kantaPolku, QString::fromLatin1(varmuuskopiot::ennenPalautusta));
        toolkit::replaceFile(kopio, kantaPolku);
        vaihdettu = true;
    } catch (const store::Error& e) {
        poistaHiljaa(kopio);
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
    }

    // Open again, the restored file or the old one, and show its last user.
    avaaJaNayta();
    return vaihdettu;
}

bool Palautus::palautaKaynnistyksessa(const QString& polku)
{
    const QString kopio = valmisteleTaiKerro(polku);
    if (kopio.isEmpty())
        return false;
    // The week of the first half was read from the file being replaced.
    m_nakyma.tiedot().close();
    kanta.reset();
    try {
        if (QFileInfo(kantaPolku).isFile()) {
            // The file that the start refused is kept as it stands, with
            // any journal or log beside it under the same name, so that the
            // pair is never parted: the log must not meet the restored file.
            const QString kept =
                varmuuskopiot::talletaKopio(kantaPolku, QString::fromLatin1(varmuuskopiot::ennenPalautusta));
            for (const char* loppu : {"-wal", "-journal"}) {
                const QString loki = kantaPolku + QLatin1String(loppu);
                if (QFileInfo::exists(loki))
                    toolkit::renameFile(loki, kept + QLatin1String(loppu));
            }
            poistaHiljaa(kantaPolku + QStringLiteral("-shm"));
        }
        toolkit::replaceFile(kopio, kantaPolku);
    } catch (const store::Error& e) {
        poistaHiljaa(kopio);
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
        return false;
    }
    return true;
}

namespace
{

struct KayttajanTiedot {
    QString nimi;
    QVariant taustaid;
    std::vector<std::vector<std::pair<QString, QVariant>>> tunnit; // both weeks, field by field
};

KayttajanTiedot lueKayttaja(const QString& polku, std::int32_t kid)
{
    store::refuseSpecialFiles(polku);
    store::Database db = store::defaultWorkspace().openSnapshot(polku);
    KayttajanTiedot t;
    store::Recordset k = db.openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    k.setIndex(QStringLiteral("PrimaryKey"));
    k.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
    if (k.noMatch())
        throw store::Error(store::errNoCurrentRecord, timetable::Tekstit::tr("Käyttäjää ei ole varmuuskopiossa."));
    t.nimi = k.field(QStringLiteral("nimi")).toString();
    t.taustaid = k.field(QStringLiteral("taustaid"));
    k.close();
    for (std::int16_t vko : {std::int16_t(1), std::int16_t(2)}) {
        store::Recordset r = db.openRecordset(store::timetableQuery(kid, vko), store::Recordset::Dynaset);
        while (!r.eof()) {
            std::vector<std::pair<QString, QVariant>> rivi;
            for (const store::FieldInfo& f : r.fields())
                rivi.emplace_back(f.name, r.field(f.name));
            t.tunnit.push_back(std::move(rivi));
            r.moveNext();
        }
        r.close();
    }
    db.close();
    return t;
}

// Whether the user kid is in the data (a user id is never given to another).
bool onTallessa(std::int32_t kid)
{
    store::Recordset k = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    k.setIndex(QStringLiteral("PrimaryKey"));
    k.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
    const bool on = !k.noMatch();
    k.close();
    return on;
}

// Writes the backup's user into the data in one transaction: over the weeks
// of the same user when they are here still, otherwise as a user added
// back, who gets an id of their own (an id is never handed out twice),
// taken before the transaction as every add takes it. Returns the id.
std::int32_t kirjoitaKayttaja(const KayttajanTiedot& t, std::int32_t kid, bool onJo)
{
    std::int32_t uusi = kid;
    std::optional<store::Recordset> k;
    if (!onJo) {
        k.emplace(kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table));
        k->addNew();
        uusi = k->field(QStringLiteral("kid")).toInt();
    }
    store::Transaction tx(*kanta);
    if (onJo) {
        kanta->execute(store::deleteQuery(kid));
    } else {
        k->setField(QStringLiteral("nimi"), t.nimi);
        k->setField(QStringLiteral("taustaid"), t.taustaid);
        k->update();
        k->close();
    }
    store::Recordset r = kanta->openRecordset(QStringLiteral("tunnit"), store::Recordset::Table);
    QSet<QString> kentat;
    for (const store::FieldInfo& f : r.fields())
        kentat.insert(f.name.toLower());
    for (const auto& rivi : t.tunnit) {
        r.addNew();
        for (const auto& [nimi, arvo] : rivi) {
            if (!kentat.contains(nimi.toLower()))
                continue;
            r.setField(nimi, nimi.compare(QLatin1String("kid"), Qt::CaseInsensitive) == 0
                                 ? QVariant(static_cast<int>(uusi))
                                 : arvo);
        }
        r.update();
    }
    r.close();
    tx.commit();
    return uusi;
}

// The user restored is the last user, as a user chosen is; a settings
// table that cannot be written is passed over.
void muistaViimeisena(std::int32_t kid)
{
    try {
        muistaViimeinenKayttaja(kid);
    } catch (const store::Error&) {
    }
}

} // namespace

bool Palautus::palautaKayttaja(const QString& polku, std::int32_t kid)
{
    KayttajanTiedot t;
    try {
        t = lueKayttaja(polku, kid);
    } catch (const store::Error& e) {
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
        return false;
    }
    // The same user may be here still.
    const bool onJo = onTallessa(kid);
    if (onJo &&
        toolkit::msgBox(timetable::Tekstit::tr("Käyttäjä %1 on jo tallessa. Korvataanko hänen A- ja B-viikkonsa "
                                               "varmuuskopion viikoilla? Nykyiset viikot jäävät varmuuskopioon.")
                            .arg(fPalauta::turvallinen(t.nimi)),
                        toolkit::mbYesNo + toolkit::mbQuestion + toolkit::mbDefaultButton2) != toolkit::answerYes)
        return false;

    // The data as it is, kept first.
    paastaKannasta();
    try {
        store::defaultWorkspace().bringToRest(kantaPolku);
        varmuuskopiot::talletaKopio(kantaPolku, QString::fromLatin1(varmuuskopiot::ennenPalautusta));
    } catch (const store::Error& e) {
        avaaJaNayta();
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
        return false;
    }
    kanta.emplace(store::defaultWorkspace().openDatabase(kantaPolku));
    m_nakyma.tiedot().setDatabaseName(kantaPolku);
    m_kumous.unohdaKaikki();

    std::int32_t uusi = kid;
    try {
        uusi = kirjoitaKayttaja(t, kid, onJo);
    } catch (const store::Error& e) {
        toolkit::msgBox(viesti(e), toolkit::mbCritical);
        naytaNykyinen();
        return false;
    }
    kayttajaId = uusi;
    muistaViimeisena(uusi);
    naytaNykyinen();
    return true;
}
