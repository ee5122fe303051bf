// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/kopio.h"
#include "timetable/tekstit.h"

#include "store/viikko.h"
#include "timetable/features/nakyma.h"
#include "timetable/features/viikkorivit.h"
#include "timetable/sarakkeet.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/msgbox.h"
#include "users/shared.h"

namespace
{

// The fields from the start time on: what a row holds beyond its keys.
constexpr int ensimmainenTieto = sarake::klo;

using Rivit = Viikkorivit;

// After a move in the index kidviikko: still a row of the week.
bool samaViikko(store::Recordset& rs, std::int32_t kid, std::int16_t vko)
{
    // The end test comes first, since there is no row to read fields from past the last one. Both
    // keys are compared because the index runs straight on from one week's rows into the next
    // week's or the next user's.
    return !rs.eof() && rs.field(QStringLiteral("kid")).toInt() == kid &&
           rs.field(QStringLiteral("viikko")).toInt() == vko;
}

// Counting from 1 passes over the start time, which lueViikko puts first in the values. A week
// with start times alone, or with nothing but spaces in its day texts, therefore has no text and
// is copied over without a question.
bool onTekstia(const Rivit& rivit)
{
    for (const auto& [tunti, arvot] : rivit)
        for (std::size_t i = 1; i < arvot.size(); ++i)
            if (!arvot[i].toString().trimmed().isEmpty())
                return true;
    return false;
}

QString kirjain(std::int16_t vko)
{
    return vko == 1 ? QStringLiteral("A") : QStringLiteral("B");
}

} // namespace

// The rows come back keyed by lesson number, each with its values from the start time on in the
// table's field order. A week without rows gives an empty result. Kumous takes its pictures of a
// week before and after a change with this same function.
Viikkorivit lueViikko(std::int32_t kid, std::int16_t vko)
{
    Viikkorivit rivit;
    store::Recordset rs = kanta->openRecordset(QStringLiteral("tunnit"), store::Recordset::Table);
    rs.setIndex(QStringLiteral("kidviikko"));
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)), QVariant::fromValue(static_cast<short>(vko)));
    if (!rs.noMatch()) {
        const auto& kentat = rs.fields();
        // The seek has put the recordset on the week's first row, so that row is read untested;
        // each later one is tested after the move.
        do {
            std::vector<QVariant> arvot;
            for (std::size_t i = ensimmainenTieto; i < kentat.size(); ++i)
                arvot.push_back(rs.field(kentat[i].name));
            rivit.emplace(rs.field(QStringLiteral("tunti")).toInt(), std::move(arvot));
            rs.moveNext();
        } while (samaViikko(rs, kid, vko));
    }
    rs.close();
    return rivit;
}

bool ViikonKopio::kaytettavissa() const
{
    const std::int16_t vko = m_nakyma.naytettyViikko();
    return vko == 1 || vko == 2;
}

QString ViikonKopio::komennonTeksti() const
{
    switch (m_nakyma.naytettyViikko()) {
    case 1: return timetable::Tekstit::tr("Kopioi A-viikko B-viikoksi");
    case 2: return timetable::Tekstit::tr("Kopioi B-viikko A-viikoksi");
    default: return timetable::Tekstit::tr("Kopioi viikko toiseksi viikoksi");
    }
}

// False covers no user or week on screen, a No to the question and a store error; only the error
// gets a message. The week on screen is the source and stays as it was, so the grid is not read
// again here.
bool ViikonKopio::kopioi()
{
    // What is being typed belongs to the week that is copied.
    m_nakyma.ruudukko().storePendingEdit();
    const std::int32_t kid = m_nakyma.naytettyKayttaja();
    const std::int16_t vko = m_nakyma.naytettyViikko();
    if (kid == 0 || !kanta || (vko != 1 && vko != 2))
        return false;
    const std::int16_t muu = vko == 1 ? 2 : 1;
    try {
        const Rivit lahde = lueViikko(kid, vko);
        // With A on screen, vko is 1 and muu is 2: the question appears only when the B week has
        // text in some day field.
        if (onTekstia(lueViikko(kid, muu))) {
            const QString kysymys = timetable::Tekstit::tr("%1-viikolla on jo tekstiä. Korvataanko %1-viikko %2-viikon "
                                                           "kellonajoilla ja teksteillä?")
                                        .arg(kirjain(muu), kirjain(vko));
            // No is the default button, so Enter alone does not replace the texts.
            if (toolkit::msgBox(kysymys, toolkit::mbYesNo | toolkit::mbQuestion | toolkit::mbDefaultButton2) !=
                toolkit::answerYes)
                return false;
        }
        store::Transaction t(*kanta);
        store::Recordset rs = kanta->openRecordset(QStringLiteral("tunnit"), store::Recordset::Table);
        rs.setIndex(QStringLiteral("kidviikko"));
        const QVariant avain1(static_cast<int>(kid));
        const QVariant avain2 = QVariant::fromValue(static_cast<short>(muu));
        // The other week is made first when it has no rows, or completed.
        rs.seek(QStringLiteral("="), avain1, avain2);
        // A full week is 14 rows. With 12 there, their lesson numbers go to luoTunnit along with
        // the week; with 14 nothing is made.
        if (rs.noMatch())
            store::luoTunnit(rs, kid, muu);
        else if (const QList<int> valmiit = store::viikonTunnit(*kanta, kid, muu); valmiit.size() < 14)
            store::luoTunnit(rs, kid, muu, valmiit);
        // Sought again, because the first seek may have found no row and rows may have been added
        // since.
        rs.seek(QStringLiteral("="), avain1, avain2);
        const auto kentat = rs.fields();
        if (!rs.noMatch()) {
            do {
                // Rows are paired by lesson number, not by position. A lesson the source week
                // lacks leaves the other week's row as it is.
                const auto l = lahde.find(rs.field(QStringLiteral("tunti")).toInt());
                if (l != lahde.end()) {
                    rs.edit();
                    // Both sides follow the fields of the same table: klo takes element 0 and the
                    // field after it element 1. The keys before klo are not written, so the row
                    // keeps its place in the index and moveNext goes on from it.
                    for (std::size_t i = ensimmainenTieto; i < kentat.size(); ++i)
                        rs.setField(kentat[i].name, l->second[i - ensimmainenTieto]);
                    rs.update();
                }
                rs.moveNext();
            } while (samaViikko(rs, kid, muu));
        }
        rs.close();
        t.commit();
    } catch (const store::Error& e) {
        toolkit::msgBox(timetable::Tekstit::tr("Viikon kopiointi ei onnistunut: ") + e.description(),
                        toolkit::mbExclamation);
        return false;
    }
    return true;
}
