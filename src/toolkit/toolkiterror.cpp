// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/toolkiterror.h"
#include "toolkit/tekstit.h"

namespace toolkit
{

// Turns the toolkit's error numbers into translated Finnish texts and throws them as store::Error.
// The text comes from one switch, which fail and NoDefaultPrinter both build on, so a number reads
// the same however it is raised. A number outside the switch gets the text for an unknown error.
QString describe(int number)
{
    switch (number) {
    case errInvalidCall: return toolkit::Tekstit::tr("Toimintoa ei voi tehdä");
    case errOutOfMemory: return toolkit::Tekstit::tr("Muisti ei riitä");
    case errModule: return toolkit::Tekstit::tr("Ohjelman osaa ei voi ladata");
    case errInternal: return toolkit::Tekstit::tr("Sisäinen virhe");
    case errFileNotFound: return toolkit::Tekstit::tr("Tiedostoa ei löydy");
    case errFileExists: return toolkit::Tekstit::tr("Tiedosto on jo olemassa");
    case errFileAccess: return toolkit::Tekstit::tr("Tiedoston käyttö ei onnistu");
    case errInvalidValue: return toolkit::Tekstit::tr("Arvo ei kelpaa");
    case errInvalidIndex: return toolkit::Tekstit::tr("Luettelossa ei ole tätä kohtaa");
    case errBadPicture: return toolkit::Tekstit::tr("Kuvan muoto ei kelpaa");
    case errPrinter: return toolkit::Tekstit::tr("Tulostinvirhe");
    case errInvalidColumn: return toolkit::Tekstit::tr("Sarakkeen numero ei kelpaa.");
    case errIndexOutOfBounds: return toolkit::Tekstit::tr("Tällä numerolla ei ole painiketta eikä kuvaa");
    case errElementNotFound: return toolkit::Tekstit::tr("Painiketta tai kuvaa ei löydy");
    case errKeyNotUnique: return toolkit::Tekstit::tr("Sama nimi on jo käytössä");
    default: return toolkit::Tekstit::tr("Tuntematon virhe");
    }
}

// Carries the same number as other printer errors, so a handler that treats it differently must
// catch this type before store::Error.
NoDefaultPrinter::NoDefaultPrinter()
    : store::Error(errPrinter, describe(errPrinter) + toolkit::Tekstit::tr(": oletustulostinta ei ole"))
{
}

void fail(int number, const QString& detail)
{
    QString text = describe(number);
    // An empty detail adds no colon: fail(58) gives "Tiedosto on jo olemassa", and with the detail
    // "a.bmp" "Tiedosto on jo olemassa: a.bmp".
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    throw store::Error(number, text);
}

} // namespace toolkit
