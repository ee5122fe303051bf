// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's language: Finnish, Swedish or English, as the desktop asks.
// Finnish is the language the program is written in; Swedish and English
// come from Qt translations (translations/viikkari_sv.ts, viikkari_en.ts)
// compiled to .qm files that lie in the resource folder's translations/.
//
// The rule: a locale of C or POSIX is Finnish (as gettext, LANGUAGE is then
// not read); otherwise the first entry of LANGUAGE (a list such as
// "sv:en") that names a language of the program decides, and without one the
// locale's own language: sv* Swedish, en* English, everything else Finnish.
#include "toolkit/folders.h"

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace toolkit
{

// The language codes of the program, Finnish first.
inline constexpr const char* languages[] = {"fi", "sv", "en"};

// The program's language as a code: "fi", "sv" or "en". Decided once from
// the environment (LANGUAGE and QLocale::system()) unless installLanguage()
// has set it.
QString kieli();

// The rule itself: the language for a LANGUAGE value and a locale name (as
// QLocale::system().name() gives it, or "C").
QString kieliFor(const QString& languageVariable, const QString& localeName);

// The locale whose dates, weekday names and numbers the program uses for a
// language: the desktop's own when it is of that language (sv_SE stays
// sv_SE), else the language in Finland (sv_FI, en_FI); Finnish is always
// fi_FI.
QLocale localeFor(const QString& language, const QLocale& desktop);

// Makes the program speak the language: the default locale (localeFor),
// Qt's own texts (qtbase_xx, or Debian's older qt_xx where no qtbase_xx is
// installed; none for English, Qt's own language) and the program's
// translation from folder (none for Finnish). Returns false when a
// translation file was not found; what was found is installed in any case.
// A second call replaces what the first installed.
bool installLanguage(QCoreApplication& app, const QString& language, const QString& folder = translationsFolder());

} // namespace toolkit
