// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The store's messages, translated as one context of Qt's translation system
// ("Tietokanta"): Tekstit::tr("...") with the Finnish text as the source.
#include <QCoreApplication>

namespace store
{

struct Tekstit {
    Q_DECLARE_TR_FUNCTIONS(Tietokanta)
};

} // namespace store
