// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text a control shows of a stored text: up to its first NUL. Nobody
// types a NUL; what follows one came from elsewhere, and the window system
// would cut the caption there anyway while the list showed it all.
#include <QString>

namespace toolkit {

inline QString shownText(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace toolkit
