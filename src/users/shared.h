// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one shared module: the open database, its path and the
// current user, and the two list helpers the dialogs share.
#include "store/engine.h"

#include <QString>

class QWidget;

#include <cstdint>
#include <optional>

namespace toolkit
{
class ListBox;
}

// The database for all direct record work; opened by the start-up, closed
// when the main window unloads.
extern std::optional<store::Database> kanta;
// Full path of the database file: the program folder + "/vuoro.mdb".
extern QString kantaPolku;
// kid of the current user; 0 for none.
extern std::int32_t kayttajaId;

// The main window as the dialogs see it: the users dialog asks it to show a
// user's week.
class Paaikkuna
{
public:
    virtual void haeLukkari(std::int32_t kid, std::int16_t vko) = 0;
    // The user kid was deleted with their timetable.
    virtual void kayttajaPoistettu(std::int32_t kid) { (void)kid; }
    // The week that a change to the user shows first: the A week, unless
    // the user has told which weeks are A weeks; then this week's.
    virtual std::int16_t aloitusviikko(std::int32_t kid)
    {
        (void)kid;
        return 1;
    }

    // Puts the dated backup at polku in place of the database (the database
    // as it is becomes a dated backup first) and shows the restored data.
    // Says itself what went wrong; false when nothing was restored.
    virtual bool palautaVarmuuskopio(const QString& polku)
    {
        (void)polku;
        return false;
    }
    // Brings the user kid of the backup at polku back into the database:
    // added when deleted, the weeks replaced (after a question) when there.
    // Says itself what went wrong; false when nothing was restored.
    virtual bool palautaKayttaja(const QString& polku, std::int32_t kid)
    {
        (void)polku;
        (void)kid;
        return false;
    }

protected:
    ~Paaikkuna() = default;
};

// Stores kid in Asetus as the last user, whom the next start shows. Throws
// the store's error when the settings cannot be written.
void muistaViimeinenKayttaja(std::int32_t kid);

// Fills a list from a table (or anything the store opens as a dynaset): each
// entry's text is the first field, followed by " " and the second when a
// second name is given; its data value is the data field when one is named.
// The list is not cleared first. Any failure beeps once and returns; the
// entries added so far stay.
void taytaLista(toolkit::ListBox& lista, const QString& lahde, const QString& kentta1, const QString& kentta2,
                const QString& dataKentta);

// The index of the first entry whose data value equals arvo, or -1. Any
// index of the list: a 16-bit index would lose the users past 32,767.
int etsiRivi(toolkit::ListBox& lista, std::int32_t arvo);

// How many characters a user's name can hold in the store; the name boxes of
// the dialogs take no more than this.
int nimenPituus();

// True for a typed name that holds nothing but blanks (spaces, tabs, no
// characters at all): it would make a user without a name.
bool nimiOnTyhja(const QString& kirjoitettu);

// A typed name as it is stored: upper case, then the spaces at either end
// removed; never longer than the store holds.
QString tallennettavaNimi(const QString& kirjoitettu);

// The width in pixels that a name of 30 characters takes in a control's
// font: the names' list and text boxes are at least this wide inside.
int nimenLeveys(const QWidget& ohjain);
