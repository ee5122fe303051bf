// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today and now in the grid: today's school day and the row of the lesson
// running, following the clock while the window is on screen and a changed
// start time at once. The clock wakes only where what it shows changes: at
// the start or end of a lesson, and at midnight.
#include <QDate>
#include <QDateTime>
#include <QObject>

#include <optional>

class Nakyma;
namespace toolkit
{
class Alarm;
}

class Hetki : public QObject
{
    Q_OBJECT
public:
    Hetki(Nakyma& nakyma, QObject* parent);

    // Looks at the clock and the rows again; the grid's looks follow.
    void paivita();
    // The row of the lesson running at the moment last looked at (-1 for
    // none), and today's school day (0 Monday to 4 Friday).
    int kaynnissaOlevaRivi() const { return m_kaynnissa; }
    std::optional<int> tamaPaiva() const { return m_tanaan; }

    // The clock's wake-up: set while the window is on screen, for the next
    // change after the moment last looked at; none while it is hidden or
    // minimised.
    void kaynnista();
    void pysayta();
    bool kelloKay() const;

signals:
    // After every look at the clock.
    void paivitetty();

private:
    // The day, the running lesson and the next change by the clock, without
    // showing them.
    void laske();

    Nakyma& m_nakyma;
    toolkit::Alarm* m_heratys;
    int m_kaynnissa = -1;
    std::optional<int> m_tanaan;
    QDate m_paiva;        // the date the running lesson was last found for
    QDateTime m_seuraava; // when that can change next
};
