// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the weekdays, written once: in lower case as a sentence says
// them, and the five school days as the week's columns head them.
#include <QString>
#include <QStringList>

// The Finnish name of a weekday (1 Monday to 7 Sunday), in lower case;
// empty for any other number.
QString viikonpaivanNimi(int paiva);

// "Maanantai" to "Perjantai": the school days as the fields of tunnit and
// the headers of the grid and the page name them.
QStringList koulupaivienNimet();
