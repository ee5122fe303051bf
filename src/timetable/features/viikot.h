// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A and B weeks by the calendar: a user tells which weeks are A weeks by
// saying which this one is, and the parity of the ISO week number decides
// from then on. A year of 53 weeks therefore ends and the next begins with
// two weeks of the same letter, as a school's "odd weeks" rule has it.
#include <QDate>

#include <cstdint>

// The week code (1 A, 2 B) of the week of a date, when the A weeks are
// those whose ISO week number has the parity given (0 even, 1 odd).
std::int16_t kalenterinViikko(const QDate& paiva, int aPariteetti);

// The parity of the A weeks, for a date whose week the user calls vko.
int aViikkojenPariteetti(const QDate& paiva, std::int16_t vko);

#include <QObject>

#include <optional>

class Nakyma;
class Paaikkuna;
class Tilarivi;

// The A/B calendar of each user: the commands that tell this week's letter
// and forget it, the setting that keeps it, and the week that the start and
// a change of user show.
class Viikot : public QObject
{
    Q_OBJECT
public:
    // The week told to be this one is shown through paaikkuna, and the
    // status line tells it.
    Viikot(Nakyma& nakyma, Paaikkuna& paaikkuna, Tilarivi& tilarivi, QObject* parent);

    // Which weeks are the user's A weeks (the parity of their ISO week
    // number); nothing until the user has told it.
    std::optional<int> aViikkojenPariteetti(std::int32_t kid) const;
    // The week to show the user: this week's letter when it is known, else A.
    std::int16_t aloitusviikko(std::int32_t kid) const;
    // "Tämä viikko on A-viikko" (1) or "... on B-viikko" (2), for the user on
    // screen; "Unohda, kumpi viikko on nyt".
    void asetaTamaViikko(std::int16_t vko);
    void unohda();
    // The command "Tämä viikko on A-viikko" / "... B-viikko": told, the week
    // shown, and the status line and assistive technology told.
    void tamaViikko(std::int16_t vko);

signals:
    void muuttui();

private:
    Nakyma& m_nakyma;
    Paaikkuna& m_paaikkuna;
    Tilarivi& m_tilarivi;
};
