// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subjects' colours as a setting of each user: on unless the user has
// switched them off; remembered per user.
#include <QColor>
#include <QHash>
#include <QObject>

#include <cstdint>

class Nakyma;

class Aineidenvarit : public QObject
{
    Q_OBJECT
public:
    Aineidenvarit(Nakyma& nakyma, QObject* parent);

    bool paalla() const { return m_paalla; }
    // The user's own setting; on when it cannot be read.
    void lue(std::int32_t kid);
    // On or off for the user on screen, remembered for them.
    void vaihda();
    // A text's colour on screen and on paper; an invalid colour when the
    // colours are off or the text is blank.
    QColor vari(const QString& teksti) const;

signals:
    void vaihtui(bool paalla);

private:
    Nakyma& m_nakyma;
    bool m_paalla = true;
    // The colours found so far, by text: every cell asks for its own at every
    // paint and at every fit of the rows.
    mutable QHash<QString, QColor> m_loydetyt;
};
