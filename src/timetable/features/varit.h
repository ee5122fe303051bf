// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours per subject: every non-empty day text gets a soft background of
// its own, derived from the text alone, so that a subject has the same
// colour in both weeks, for every user, on screen and on paper.
#include <QColor>
#include <QString>

#include <array>

// The twelve light colours. Black text on each keeps a contrast of at least
// 7:1, and any two of them stay apart (CIEDE2000 over 7) also as people with
// protanopia, deuteranopia or tritanopia see them.
const std::array<QColor, 12>& aineidenVarit();

// What of a day text names the subject: the text before its note (a second
// line, a comma, a semicolon, a bracket or a dash between words start one),
// lower case, blanks at the ends dropped and inner blanks made single, and a
// trailing room number or the like ("204", "A204", "lk 12") left out, as
// long as a word is left. "Matikka", "matikka ", "Matikka 204" and
// "Matikka, tuo laskin" all give "matikka".
QString aineenTunniste(const QString& teksti);

// The colour of the subject that the text names; an invalid colour for a
// text that is empty or blank. The common school subjects (and the short
// forms pupils write, "matikka", "enkku", "bilsa") have fixed colours, spread
// so that subjects met on the same day differ; other texts take theirs from
// a hash of the text.
QColor aineenVari(const QString& teksti);
