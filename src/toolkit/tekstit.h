// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit's own texts, translated as one context of Qt's translation system
// ("Ohjelma"): Tekstit::tr("...") with the Finnish text as the source.
#include <QCoreApplication>

namespace toolkit
{

struct Tekstit {
    Q_DECLARE_TR_FUNCTIONS(Ohjelma)
};

} // namespace toolkit
