// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The users' dialogs and the backups' texts, translated as one context of Qt's translation system
// ("Kayttajat"): Tekstit::tr("...") with the Finnish text as the source.
#include <QCoreApplication>

namespace users
{

struct Tekstit {
    Q_DECLARE_TR_FUNCTIONS(Kayttajat)
};

} // namespace users
