// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a user's week: the user, the background, the caption, the week's
// rows (made on first display) and the grid's layout.
#include "timetable/fviikkari.h"
#include "timetable/tekstit.h"

#include "timetable/features/aineidenvarit.h"
#include "timetable/features/hetki.h"
#include "timetable/features/suurennus.h"

#include "store/viikko.h"
#include "timetable/sarakkeet.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/toolbar.h"

#include <optional>

namespace
{

// A Null or a number that is no 16-bit integer cannot be converted.
std::int16_t kokonaisluku16(const QVariant& v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (v.isNull() || !ok || n < INT16_MIN || n > INT16_MAX)
        throw store::Error(store::errDataConversion,
                           timetable::Tekstit::tr("Käyttäjän taustakuvan numero puuttuu tai ei kelpaa."));
    return static_cast<std::int16_t>(n);
}

} // namespace

void fViikkari::luoTunnit(store::Recordset& rs, const std::int32_t& kid, const std::int16_t& vko)
{
    store::luoTunnit(rs, kid, vko);
}

void fViikkari::haeLukkari(std::int32_t kid, std::int16_t vko)
{
    {
        // 1-7: the user, the background and the caption.
        store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
        rs.setIndex(QStringLiteral("PrimaryKey"));
        rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
        if (rs.noMatch()) {
            rs.close();
            return;
        }
        const std::int16_t tausta = kokonaisluku16(rs.field(QStringLiteral("taustaid")));
        asetaTausta(tausta);
        for (int i = 1; i <= 6; ++i)
            Toolbar1->button(i)->setValue(0);
        const QVariant t = rs.field(QStringLiteral("taustaid"));
        if (!t.isNull() && t.toLongLong() != 0)
            Toolbar1->button(kokonaisluku16(t))->setValue(1);
        const QVariant nimi = rs.field(QStringLiteral("nimi"));
        setCaption(timetable::Tekstit::tr("Lukujärjestys: ") + (nimi.isNull() ? QString() : nimi.toString()));
        rs.close();
    }
    {
        // 8-10: the week's rows, made when it has none. A week is made whole
        // or not at all; one left short by an earlier failure is completed.
        store::Recordset rs = kanta->openRecordset(QStringLiteral("tunnit"), store::Recordset::Table);
        rs.setIndex(QStringLiteral("kidviikko"));
        rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)), QVariant::fromValue(static_cast<short>(vko)));
        // A new B week starts at the A week's times, so that the pupil
        // does not type them twice; the days stay empty.
        const auto aViikonAjat = [&] { return vko == 2 ? store::viikonAjat(*kanta, kid, 1) : QMap<int, QVariant>(); };
        if (rs.noMatch()) {
            const QMap<int, QVariant> ajat = aViikonAjat();
            store::Transaction t(*kanta);
            if (ajat.isEmpty())
                luoTunnit(rs, kid, vko);
            else
                store::luoTunnit(rs, kid, vko, {}, ajat);
            t.commit();
        } else if (const QList<int> valmiit = store::viikonTunnit(*kanta, kid, vko); valmiit.size() < 14) {
            const QMap<int, QVariant> ajat = aViikonAjat();
            store::Transaction t(*kanta);
            store::luoTunnit(rs, kid, vko, valmiit, ajat);
            t.commit();
        }
        rs.close();
    }
    // The rows, the columns and the text size below are fitted to the
    // grid's room once, after the last of them.
    std::optional<toolkit::DBGrid::FitOnce> kerralla(std::in_place, *DBGrid1);
    // 11: bind the grid to the week.
    Data1->setRecordSource(store::timetableQuery(kid, vko));
    Data1->refresh();
    m_naytettyKid = kid;
    m_naytettyViikko = vko;
    if (m_kumous)
        m_kumous->kayttajaNakyvissa(kid);
    if (Viikkomerkki1)
        toolkit::passOver([&] { paivitaViikkomerkki(true); });

    // 12: the layout; each failing step is passed over.
    toolkit::passOver([&] { DBGrid1->setRecordSelectors(false); });
    toolkit::passOver([&] { DBGrid1->column(sarake::kid).setVisible(false); });
    toolkit::passOver([&] { DBGrid1->column(sarake::viikko).setVisible(false); });
    toolkit::passOver([&] { DBGrid1->column(sarake::tunti).setVisible(false); });
    toolkit::passOver([&] {
        const int sarakkeita = DBGrid1->columnCount();
        for (int i = sarake::klo; i < sarakkeita; ++i) {
            toolkit::passOver([&] { DBGrid1->column(i).setAllowSizing(false); });
            toolkit::passOver([&] { DBGrid1->column(i).setWrapText(true); });
        }
    });
    toolkit::passOver([&] { DBGrid1->column(sarake::klo).setWidth(asettelu::ajanLeveys); });
    toolkit::passOver([&] { DBGrid1->column(sarake::klo).setNumberFormat(QStringLiteral("h.mm")); });
    toolkit::passOver([&] { DBGrid1->setRowHeight(asettelu::rivinKorkeus); });
    toolkit::passOver([&] {
        if (vko == 1) {
            Toolbar2->button(QStringLiteral("B"))->setValue(0);
            Toolbar2->button(QStringLiteral("A"))->setValue(1);
        } else if (vko == 2) {
            Toolbar2->button(QStringLiteral("A"))->setValue(0);
            Toolbar2->button(QStringLiteral("B"))->setValue(1);
        }
    });
    // The text size that this user chose.
    toolkit::passOver([&] { m_suurennus->lue(kid); });
    kerralla.reset();
    // The user's own colours setting, today's column and the running lesson.
    toolkit::passOver([&] { m_varit->lue(kid); });
    toolkit::passOver([&] { m_hetki->paivita(); });
}
