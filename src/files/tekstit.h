// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file operations' reasons, translated as one context of Qt's translation system
// ("Tiedostot"): Tekstit::tr("...") with the Finnish text as the source.
#include <QCoreApplication>

namespace files
{

struct Tekstit {
    Q_DECLARE_TR_FUNCTIONS(Tiedostot)
};

} // namespace files
