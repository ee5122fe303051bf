// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The week at a glance, above the grid: "A-viikko" or "B-viikko" on a
// colour of its own for each week, and, once the user has said which week
// is now, the ISO week number and the school days' dates of this week or of
// the next (the shown week's letter decides which). Its text is its
// accessible name, so that assistive technology hears a change of week.
#include <QDate>
#include <QWidget>

#include <cstdint>
#include <optional>

class Viikkomerkki : public QWidget
{
    Q_OBJECT
public:
    explicit Viikkomerkki(QWidget* parent = nullptr);

    // Shows week vko (1 A, 2 B); aPariteetti is the parity of the A weeks'
    // ISO numbers when known, tanaan the day it is.
    void nayta(std::int16_t vko, std::optional<int> aPariteetti, const QDate& tanaan);
    // "A-viikko" alone, or with ", tämä viikko 52: 21.–25.12." / ", ensi
    // viikko 53: 28.12.–1.1."
    QString teksti() const { return m_nimi + m_lisa; }
    std::int16_t viikko() const { return m_vko; }
    // The colour the week is drawn on.
    static QColor viikonVari(std::int16_t vko);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont lihava() const;
    std::int16_t m_vko = 0;
    QString m_nimi;
    QString m_lisa;
};
