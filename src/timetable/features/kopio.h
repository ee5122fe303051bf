// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copying the shown week into the user's other week: start times and day
// texts, row by row by lesson number, in one transaction.
#include <QString>

class Nakyma;

class ViikonKopio
{
public:
    explicit ViikonKopio(Nakyma& nakyma) : m_nakyma(nakyma) {}

    // Copies, asking first when the other week has any text. True when copied.
    bool kopioi();
    // Only an A or a B week on screen can be copied; the command then names
    // the weeks it goes between ("Kopioi A-viikko B-viikoksi").
    bool kaytettavissa() const;
    QString komennonTeksti() const;

private:
    Nakyma& m_nakyma;
};
