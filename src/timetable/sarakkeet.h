// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of the timetable grid, which are the fields of tunnit in table
// order: the three key fields (hidden), the start time, and the five school
// days from Monday.
namespace sarake
{

constexpr int kid = 0;
constexpr int viikko = 1;
constexpr int tunti = 2;
constexpr int klo = 3;
constexpr int maanantai = 4;
constexpr int paivia = 5;
constexpr int perjantai = maanantai + paivia - 1;

} // namespace sarake

// The grid as laid out, in twips, at a text size of 100 %.
namespace asettelu
{

constexpr double rivinKorkeus = 450;
constexpr double ajanLeveys = 569;

} // namespace asettelu
