// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's status line: a short note of what has just happened that the
// window shows nowhere else (where a printed page went). It lies along the
// window's lower edge, over the background, and goes after a while.
#include <QLabel>

class QTimer;

class Tilarivi : public QLabel
{
    Q_OBJECT
public:
    explicit Tilarivi(QWidget* parent = nullptr);

    // Shows the note (a single line; cut in the middle with the whole of it
    // in the tooltip when the line is too short) until the next note or for
    // a minute.
    void ilmoita(const QString& teksti);
    // The note shown now, whole; empty when none.
    QString ilmoitus() const { return m_teksti; }
    // The room it has, in the parent's pixels: it starts at the left edge
    // and is as wide as its note, up to the whole width.
    void sijoita(const QRect& alue);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void naytaMahtuva();
    QString m_teksti;
    QRect m_alue;
    QTimer* m_piilotus;
};
