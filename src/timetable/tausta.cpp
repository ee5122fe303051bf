// SPDX-License-Identifier: GPL-3.0-or-later
// Background pictures: loading one by number, and the background toolbar
// that changes and remembers a user's picture.
#include "timetable/fviikkari.h"
#include "timetable/tekstit.h"

#include "toolkit/folders.h"
#include "toolkit/picture.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"

QString taustanTiedosto(std::int16_t n)
{
    QString nimi;
    switch (n) {
    case 0:
    case 1: nimi = QStringLiteral("pohja1.bmp"); break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: nimi = QStringLiteral("pohja%1.gif").arg(n); break;
    default: break;
    }
    return nimi;
}

void fViikkari::asetaTausta(const std::int16_t& n)
{
    const QString nimi = taustanTiedosto(n);
    // Every step from here on is passed over when it fails.
    try {
        toolkit::setScreenCursor(toolkit::cursorBusy);
    } catch (const std::exception&) {
    }
    try {
        if (nimi.isEmpty())
            throw store::Error(store::errFileNotFound, timetable::Tekstit::tr("Kuvaa ei ole."));
        const QString tiedosto = toolkit::resourceFolder() + QStringLiteral("/kuvat/") + nimi;
        Image1->showFile(tiedosto);
    } catch (const std::exception&) {
    }
    try {
        toolkit::setScreenCursor(toolkit::cursorDefault);
    } catch (const std::exception&) {
    }
}

namespace
{

// The picture stored for the user, 0 when none can be read.
std::int16_t tallennettuTausta(std::int32_t kid)
{
    std::int16_t n = 0;
    try {
        store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
        rs.setIndex(QStringLiteral("PrimaryKey"));
        rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
        if (!rs.noMatch())
            n = static_cast<std::int16_t>(rs.field(QStringLiteral("taustaid")).toInt());
        rs.close();
    } catch (const store::Error&) {
    }
    return n;
}

} // namespace

void fViikkari::naytaTausta(std::int32_t kid, std::int16_t n)
{
    for (int i = 1; i <= 6; ++i)
        Toolbar1->button(i)->setValue(i == n ? 1 : 0);
    asetaTausta(n);
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
    if (!rs.noMatch()) {
        rs.edit();
        rs.setField(QStringLiteral("taustaid"), QVariant::fromValue(static_cast<short>(n)));
        rs.update();
    }
    rs.close();
}

void fViikkari::Toolbar1_ButtonClick(toolkit::ToolbarButton* Button)
{
    // The picture before, for undoing the change.
    const std::int32_t kid = kayttajaId;
    const std::int16_t ennen = kanta ? tallennettuTausta(kid) : 0;
    for (int i = 1; i <= 6; ++i)
        Toolbar1->button(i)->setValue(0);
    Toolbar1->button(Button->index())->setValue(1);
    const auto n = static_cast<std::int16_t>(Button->index());
    asetaTausta(n);

    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    try {
        rs.setIndex(QStringLiteral("PrimaryKey"));
        rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kayttajaId)));
        if (!rs.noMatch()) {
            rs.edit();
            rs.setField(QStringLiteral("taustaid"), QVariant::fromValue(static_cast<short>(n)));
            rs.update();
        }
    } catch (...) {
        // The failure is reported by the program-wide handling; the table
        // is closed all the same.
        rs.close();
        throw;
    }
    rs.close();
    if (m_kumous)
        m_kumous->taustaVaihtui(kid, ennen, n);
    // The click or Ctrl+1 ... Ctrl+6 leaves the focus where it was.
    sano(timetable::Tekstit::tr("%1 on nyt taustana.").arg(Button->accessibleName()));
}
