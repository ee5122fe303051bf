// SPDX-License-Identifier: GPL-3.0-or-later
// Typing lesson start times as bare digits: 830 becomes 8:30.
#include "timetable/fviikkari.h"

#include "timetable/sarakkeet.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"

#include <QTime>

namespace
{
constexpr int aikaSarake = sarake::klo;
const QString sallitut = QStringLiteral("0123456789.,:");
} // namespace

void fViikkari::DBGrid1_KeyPress(std::int16_t& KeyAscii)
{
    if (DBGrid1->col() != aikaSarake)
        return;
    const QChar merkki(static_cast<char16_t>(KeyAscii));
    if (KeyAscii > 0 && sallitut.contains(merkki)) {
        if (merkki == QLatin1Char('.') || merkki == QLatin1Char(','))
            KeyAscii = 58; // ':'
        aikaPuskuri += QChar(static_cast<char16_t>(KeyAscii));
        return;
    }
    if (KeyAscii == 27) {
        // Esc puts the stored time back in the cell: what was typed is gone
        // from the buffer too, so that digits typed next are not appended
        // to it.
        aikaPuskuri.clear();
        return;
    }
    if (KeyAscii == 8) {
        // Backspace takes back the last character, in the cell and here.
        if (!aikaPuskuri.isEmpty())
            aikaPuskuri.chop(1);
        return;
    }
    KeyAscii = 0;
}

void fViikkari::DBGrid1_Error(std::int16_t /*DataError*/, std::int16_t& Response)
{
    if (DBGrid1->col() != aikaSarake) {
        DBGrid1->setCol(aikaSarake);
        return;
    }
    QString uusi;
    const qsizetype pituus = aikaPuskuri.size();
    if (pituus == 3) {
        uusi = aikaPuskuri.left(1) + QLatin1Char(':') + aikaPuskuri.right(2);
    } else if (pituus == 4) {
        uusi = aikaPuskuri.left(2) + QLatin1Char(':') + aikaPuskuri.right(2);
    } else {
        qsizetype numeroita = 0;
        while (numeroita < pituus && aikaPuskuri.at(numeroita).isDigit())
            ++numeroita;
        // Leading zeros aside, the digits are written as they stand.
        QString luku = aikaPuskuri.left(numeroita);
        while (luku.size() > 1 && luku.startsWith(QLatin1Char('0')))
            luku.remove(0, 1);
        if (luku.isEmpty())
            luku = QStringLiteral("0");
        if (luku.size() < 2)
            luku.prepend(QLatin1Char('0'));
        uusi = luku + QStringLiteral(":00");
    }
    DBGrid1->setText(uusi);
    aikaPuskuri.clear();
    Response = 0;
    // The digits became a time that the cell shows as 8.30: a screen reader
    // heard only the digits typed, so the time is said.
    const QTime aika = QTime::fromString(uusi, QStringLiteral("H:mm"));
    if (aika.isValid())
        sano(aika.toString(QStringLiteral("H.mm")));
}

void fViikkari::DBGrid1_RowColChange(int /*LastRow*/, int /*LastCol*/)
{
    aikaPuskuri.clear();
}
