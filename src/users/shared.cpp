// SPDX-License-Identifier: GPL-3.0-or-later
#include "users/shared.h"
#include "users/tekstit.h"

#include "toolkit/listbox.h"
#include "toolkit/msgbox.h"

#include <QWidget>

// The functions below use it without testing whether it holds a database, so it must be opened
// before any of them is called.
std::optional<store::Database> kanta;
QString kantaPolku;
std::int32_t kayttajaId = 0;

void muistaViimeinenKayttaja(std::int32_t kid)
{
    store::Recordset asetus = kanta->openRecordset(QStringLiteral("Asetus"), store::Recordset::Table);
    // Changes the first record and adds none, so Asetus must already have one.
    asetus.moveFirst();
    asetus.edit();
    asetus.setField(QStringLiteral("viimkäyttäjä"), QVariant(static_cast<int>(kid)));
    asetus.update();
    asetus.close();
}

void taytaLista(toolkit::ListBox& lista, const QString& lahde, const QString& kentta1, const QString& kentta2,
                const QString& dataKentta)
{
    // The entries show all at once when the filling ends, also on a failure.
    toolkit::ListBox::Filling taytto(lista);
    try {
        // Read once, front to back: one record held at a time.
        store::Recordset rs = kanta->openRecordset(lahde, store::Recordset::ForwardOnly);
        while (!rs.eof()) {
            const QVariant eka = rs.field(kentta1);
            if (eka.isNull())
                throw store::Error(store::errDataConversion, users::Tekstit::tr("Luettelon tiedoista puuttuu arvo."));
            QString teksti = eka.toString();
            if (!kentta2.isEmpty()) {
                const QVariant toka = rs.field(kentta2);
                // A missing second field is accepted and leaves the first text with the space
                // after it, whereas a missing first field or data value ends the filling.
                teksti += QLatin1Char(' ') + (toka.isNull() ? QString() : toka.toString());
            }
            // The entry has to be added before its data value is set, since newIndex refers to the
            // row just added.
            lista.addItem(teksti);
            if (!dataKentta.isEmpty()) {
                const QVariant data = rs.field(dataKentta);
                if (data.isNull())
                    throw store::Error(store::errDataConversion,
                                       users::Tekstit::tr("Luettelon tiedoista puuttuu arvo."));
                bool ok = false;
                const qlonglong arvo = data.toLongLong(&ok);
                // The list's data values have 32 bits; 2147483648, one past the largest, is
                // refused here and not wrapped round to a negative number.
                if (!ok || arvo < INT32_MIN || arvo > INT32_MAX)
                    throw store::Error(store::errDataConversion, users::Tekstit::tr("Tieto on väärää muotoa."));
                lista.setItemData(lista.newIndex(), static_cast<std::int32_t>(arvo));
            }
            rs.moveNext();
        }
        rs.close();
    } catch (const std::exception&) {
        toolkit::beep();
    }
}

int etsiRivi(toolkit::ListBox& lista, std::int32_t arvo)
{
    // For an empty list this is -1, so the loop does not run. If several rows hold the same value,
    // the first is returned.
    const int viimeinen = lista.listCount() - 1;
    for (int i = 0; i <= viimeinen; ++i) {
        if (lista.itemData(i) == arvo)
            return i;
    }
    return -1;
}

int nimenPituus()
{
    store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
    for (const auto& f : rs.fields()) {
        // A field that reports no positive limit is passed over, and the fallback of 255 applies.
        if (f.name.compare(QStringLiteral("nimi"), Qt::CaseInsensitive) == 0 && f.maxLength > 0) {
            rs.close();
            return f.maxLength;
        }
    }
    rs.close();
    return 255;
}

bool nimiOnTyhja(const QString& kirjoitettu)
{
    // Trims every kind of white space, while tallennettavaNimi removes only spaces: a lone tab
    // would pass through that one as a name, so callers test here first.
    return kirjoitettu.trimmed().isEmpty();
}

QString tallennettavaNimi(const QString& kirjoitettu)
{
    QString nimi = kirjoitettu.toUpper();
    qsizetype alku = 0;
    qsizetype loppu = nimi.size();
    while (alku < loppu && nimi.at(alku) == QLatin1Char(' '))
        ++alku;
    while (loppu > alku && nimi.at(loppu - 1) == QLatin1Char(' '))
        --loppu;
    // Spaces go before the length is checked, so they use up none of it: "  matti " becomes
    // "MATTI".
    nimi = nimi.mid(alku, loppu - alku);
    // A few letters grow in upper case (ß becomes SS): keep within the field.
    const int pisin = nimenPituus();
    // Counted and cut by code points, so a character that takes two 16-bit units is not split.
    // With a limit of 4, "weiß" grows to "WEISS" and is stored as "WEIS".
    const QList<uint> merkit = nimi.toUcs4();
    if (merkit.size() > pisin)
        nimi = QString::fromUcs4(reinterpret_cast<const char32_t*>(merkit.constData()), pisin);
    return nimi;
}

// Measures with the font the control has at the time of the call, so set the font first.
int nimenLeveys(const QWidget& ohjain)
{
    // Thirty capitals of a wide kind: names are stored in upper case.
    return ohjain.fontMetrics().horizontalAdvance(QString(30, QLatin1Char('N')));
}
