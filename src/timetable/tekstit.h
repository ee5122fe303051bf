// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's texts, translated as one context of Qt's translation
// system ("Lukujarjestys"): timetable::Tekstit::tr("...") with the Finnish
// text as the source.
#include <QCoreApplication>

namespace timetable
{

struct Tekstit {
    Q_DECLARE_TR_FUNCTIONS(Lukujarjestys)
};

} // namespace timetable
