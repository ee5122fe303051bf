// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a feature of the timetable window is handed: the grid with its data
// control, the clock, the user and week on screen, the window as the parent
// of its dialogs and its voice to assistive technology. The main window
// implements it.
#include <cstdint>

class QString;
class QWidget;

namespace toolkit
{
class Clock;
class DataControl;
class DBGrid;
} // namespace toolkit

class Nakyma
{
public:
    virtual toolkit::DBGrid& ruudukko() const = 0;
    virtual toolkit::DataControl& tiedot() const = 0;
    virtual const toolkit::Clock& kello() const = 0;
    // The user and week whose rows the grid shows (0, 0 before the first).
    virtual std::int32_t naytettyKayttaja() const = 0;
    virtual std::int16_t naytettyViikko() const = 0;
    virtual QWidget* ikkuna() = 0;
    // Says the text to assistive technology while the window is the one in
    // use: a change that leaves the focus where it was.
    virtual void sano(const QString& teksti) = 0;

protected:
    ~Nakyma() = default;
};
