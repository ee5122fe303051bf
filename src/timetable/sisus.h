// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's insides as the tests and the development tools (the
// screenshot tool, the benchmarks) see them: the controls, the time column's
// typing buffer, the features and how often the database was closed. The
// program includes none of this: its parts reach the window through Nakyma
// and Paaikkuna.
#include "timetable/fviikkari.h"

class fViikkariSisus
{
public:
    explicit fViikkariSisus(fViikkari& w) : m_w(w) {}

    toolkit::ImageControl* Image1() const { return m_w.Image1; }
    toolkit::DBGrid* DBGrid1() const { return m_w.DBGrid1; }
    toolkit::DataControl* Data1() const { return m_w.Data1; }
    toolkit::Toolbar* Toolbar1() const { return m_w.Toolbar1; }
    toolkit::Toolbar* Toolbar2() const { return m_w.Toolbar2; }
    toolkit::ImageList& ImageList2() const { return m_w.ImageList2; }
    Tilarivi* Tilarivi1() const { return m_w.Tilarivi1; }
    Viikkomerkki* Viikkomerkki1() const { return m_w.Viikkomerkki1; }
    QMenu* Valikko() const { return m_w.Valikko; }
    QMenuBar* Valikkorivi() const { return m_w.Valikkorivi; }
    QString& aikaPuskuri() const { return m_w.aikaPuskuri; }

    // How many times Form_Unload has closed the database (it does so once).
    int kannanSulkemiset() const { return m_w.m_suljettu; }

    Hetki& hetki() const { return *m_w.m_hetki; }
    Aineidenvarit& varit() const { return *m_w.m_varit; }
    Suurennus& suurennus() const { return *m_w.m_suurennus; }
    Viikot& viikot() const { return *m_w.m_viikot; }
    ViikonKopio& kopio() const { return *m_w.m_kopio; }
    Kalenterivienti& kalenteri() const { return *m_w.m_kalenteri; }
    Tulostus& tulostus() const { return *m_w.m_tulostus; }
    Kumous& kumous() const { return *m_w.m_kumous; }
    Palautus& palautus() const { return *m_w.m_palautus; }

private:
    fViikkari& m_w;
};
