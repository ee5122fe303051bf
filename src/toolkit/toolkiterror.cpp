// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/toolkiterror.h"

namespace toolkit
{

QString describe(int number)
{
    switch (number) {
    case errInvalidCall: return QStringLiteral("Virheellinen proseduurikutsu tai argumentti");
    case errFileNotFound: return QStringLiteral("Tiedostoa ei löydy");
    case errFileExists: return QStringLiteral("Tiedosto on jo olemassa");
    case errFileAccess: return QStringLiteral("Tiedoston käyttö ei onnistu");
    case errInvalidValue: return QStringLiteral("Virheellinen ominaisuusarvo");
    case errInvalidIndex: return QStringLiteral("Virheellinen ominaisuustaulukon indeksi");
    case errBadPicture: return QStringLiteral("Kuvan muoto ei kelpaa");
    case errPrinter: return QStringLiteral("Tulostinvirhe");
    case errIndexOutOfBounds: return QStringLiteral("Indeksi on rajojen ulkopuolella");
    case errElementNotFound: return QStringLiteral("Elementtiä ei löydy");
    case errKeyNotUnique: return QStringLiteral("Avain ei ole yksilöllinen");
    default: return QStringLiteral("Sovelluksen määrittämä tai objektin määrittämä virhe");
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
