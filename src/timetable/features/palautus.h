// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bringing a saved state back: the dialog of the dated backups, a backup in
// place of the whole database (in the running program and at the start,
// before the database is open), and one user of a backup back in the data
// as it is. Every restore keeps the data as it was among the backups first.
#include <QString>

#include <cstdint>

class Kumous;
class Nakyma;
class Paaikkuna;

class Palautus
{
public:
    // The dialogs see the window through paaikkuna, which also shows the
    // restored data; the undo steps go with the data they were made on.
    Palautus(Nakyma& nakyma, Paaikkuna& paaikkuna, Kumous& kumous)
        : m_nakyma(nakyma), m_paaikkuna(paaikkuna), m_kumous(kumous)
    {
    }

    // "Palauta varmuuskopio…": the dialog of the dated backups (Ctrl+R).
    void nayta();
    // Puts the backup at polku in place of the database and shows the
    // restored data's last user. Says itself what went wrong; false when
    // nothing was restored.
    bool palautaVarmuuskopio(const QString& polku);
    // "Palauta käyttäjä…": the user kid of the backup at polku back in the
    // data as it is, added when deleted, the weeks replaced after a question
    // when there. Says itself what went wrong; false when nothing changed.
    bool palautaKayttaja(const QString& polku, std::int32_t kid);
    // The start-up's restore, before the database is opened: the file that
    // was refused is kept among the backups (with any log beside it) and
    // the chosen backup's checked copy takes its place. False (said to the
    // user) when nothing changed.
    bool palautaKaynnistyksessa(const QString& polku);

private:
    // Lets go of the database (a pending edit stored first); opens it again
    // and shows its last user.
    void paastaKannasta();
    void avaaJaNayta();
    void naytaNykyinen();

    Nakyma& m_nakyma;
    Paaikkuna& m_paaikkuna;
    Kumous& m_kumous;
};
