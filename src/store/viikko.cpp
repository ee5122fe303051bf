// SPDX-License-Identifier: GPL-3.0-or-later
#include "viikko.h"

namespace store {

void luoTunnit(Recordset& rs, const std::int32_t& kid, const std::int16_t& vko)
{
    int tunti = 1;
    for (int klo = 7; klo <= 20; ++klo) {
        rs.addNew();
        rs.setField(QStringLiteral("kid"), QVariant(static_cast<int>(kid)));
        rs.setField(QStringLiteral("viikko"), QVariant::fromValue(static_cast<short>(vko)));
        rs.setField(QStringLiteral("tunti"), QVariant::fromValue(static_cast<short>(tunti)));
        rs.setField(QStringLiteral("klo"), QString::number(klo) + QStringLiteral(":00"));
        rs.update();
        ++tunti;
    }
}

QString timetableQuery(std::int32_t kid, std::int16_t vko)
{
    return QStringLiteral("SELECT * FROM TUNNIT WHERE KID=") + QString::number(kid) + QStringLiteral(" And Viikko=") +
           QString::number(vko) + QStringLiteral(" ORDER BY TUNTI;");
}

QString deleteQuery(std::int32_t kid)
{
    return QStringLiteral("DELETE kId FROM Tunnit WHERE kId=") + QString::number(kid) + QStringLiteral(";");
}

} // namespace store
