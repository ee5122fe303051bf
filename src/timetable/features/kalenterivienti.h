// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Vie kalenteriin...": the user's timetable into an iCalendar file, after a
// dialog for the dates (and for this week's letter when the user has not
// told it) and the question where the file goes.
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Nakyma;
class Viikot;

class Kalenterivienti
{
public:
    // Given the suggested path, the file to write; empty for cancel.
    using Tiedostokysymys = std::function<QString(const QString& ehdotus)>;

    // Without a question of its own, the file is asked with a file dialog.
    Kalenterivienti(Nakyma& nakyma, const Viikot& viikot, Tiedostokysymys kysyTiedosto = {});

    void vie();

private:
    struct Valinta {
        QDate alku;
        QDate loppu;
        int aPariteetti = 0;
    };
    // The dialog: the dates and, when not known, this week's letter.
    std::optional<Valinta> kysyPaivat(std::int32_t kid) const;
    QString kysyPolku(const QString& ehdotus) const;
    // Writes the file and says how it went.
    void kirjoita(const QString& polku, const QByteArray& tiedosto) const;

    Nakyma& m_nakyma;
    const Viikot& m_viikot;
    Tiedostokysymys m_kysyTiedosto;
};
