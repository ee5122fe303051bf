// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing the week on screen: on the default printer, as a PDF file when
// there is no printer, or through Qt's preview and print dialog.
#include "timetable/features/sivu.h"

class Aineidenvarit;
class Nakyma;
class Tilarivi;

namespace toolkit
{
class Toolbar;
}

class Tulostus
{
public:
    // The toolbars are hidden while the page goes to the printer; the
    // command toolbar's week buttons tell the week when the grid has no rows.
    // The status line says where a page went.
    Tulostus(Nakyma& nakyma, const Aineidenvarit& varit, toolkit::Toolbar& taustat, toolkit::Toolbar& komennot,
             Tilarivi& tilarivi);

    // The week on screen as it goes on paper: the name of the user whose rows
    // the grid shows, the week, and every row's start time and texts.
    TulostettavaViikko tulostettava() const;
    // Prints the week on the default printer without a dialog. When there is
    // no printer or it fails, says so and offers to save the page as a PDF
    // file. Never fails outward.
    void tulosta();
    // Qt's print preview of the week, with its print dialog.
    void esikatsele();
    // Saves the week as a PDF file chosen in the save dialog: the week on
    // screen as it stands, or the one given.
    void tallennaPdf();
    void tallennaPdf(const TulostettavaViikko& viikko);

private:
    // The week as it stands, what is being typed included; an empty page
    // where it cannot be read.
    TulostettavaViikko luettuViikko() const;

    Nakyma& m_nakyma;
    const Aineidenvarit& m_varit;
    toolkit::Toolbar& m_taustat;
    toolkit::Toolbar& m_komennot;
    Tilarivi& m_tilarivi;
};
