// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size of the grid's text: steps from 70 to 200 percent of the window's
// font, the rows and the time column following; remembered per user.
#include <cstdint>

class Nakyma;

class Suurennus
{
public:
    explicit Suurennus(Nakyma& nakyma) : m_nakyma(nakyma) {}

    // In percent of the desktop's font (100).
    int prosentti() const { return m_prosentti; }
    // Shows the grid's text at one of the steps (the nearest one).
    void aseta(int prosentti);
    // One step larger (1) or smaller (-1), or back to 100 (0); remembered
    // for the current user.
    void muuta(int suunta);
    // The size that the user chose.
    void lue(std::int32_t kid);

private:
    Nakyma& m_nakyma;
    int m_prosentti = 100;
};
