// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/toolkiterror.h"

namespace toolkit
{

QString describe(int number)
{
    switch (number) {
    case errInvalidCall: return QStringLiteral("Toimintoa ei voi tehdä");
    case errFileNotFound: return QStringLiteral("Tiedostoa ei löydy");
    case errFileExists: return QStringLiteral("Tiedosto on jo olemassa");
    case errFileAccess: return QStringLiteral("Tiedoston käyttö ei onnistu");
    case errInvalidValue: return QStringLiteral("Arvo ei kelpaa");
    case errInvalidIndex: return QStringLiteral("Luettelossa ei ole tätä kohtaa");
    case errBadPicture: return QStringLiteral("Kuvan muoto ei kelpaa");
    case errPrinter: return QStringLiteral("Tulostinvirhe");
    case errIndexOutOfBounds: return QStringLiteral("Tällä numerolla ei ole painiketta eikä kuvaa");
    case errElementNotFound: return QStringLiteral("Painiketta tai kuvaa ei löydy");
    case errKeyNotUnique: return QStringLiteral("Sama nimi on jo käytössä");
    default: return QStringLiteral("Tuntematon virhe");
    }
}

NoDefaultPrinter::NoDefaultPrinter()
    : store::Error(errPrinter, describe(errPrinter) + QStringLiteral(": oletustulostinta ei ole"))
{
}

void fail(int number, const QString& detail)
{
    QString text = describe(number);
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    throw store::Error(number, text);
}

} // namespace toolkit
