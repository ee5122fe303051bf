// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Palauta varmuuskopio": the backups with their times and users; bringing
// one of them back in place of the database, or one user of it
// ("Palauta käyttäjä…").
#include "toolkit/form.h"
#include "users/varmuuskopiot.h"

#include <QFontMetrics>

namespace toolkit
{
class ListBox;
class CommandButton;
} // namespace toolkit

class Paaikkuna;

class fPalauta : public toolkit::Form
{
    Q_OBJECT
public:
    // Where the list is opened from: the running program, or the start-up's
    // question about a database it refused (before the database is open:
    // vuoro.bak is then the state at the previous start, and the newest
    // backup that reads is chosen).
    enum class Mista { Ohjelmasta, Kaynnistyksesta };

    explicit fPalauta(Paaikkuna& paaikkuna, QWidget* parent = nullptr, Mista mista = Mista::Ohjelmasta);

    toolkit::ListBox* List1;
    toolkit::CommandButton* cPalauta;
    toolkit::CommandButton* cKayttaja;
    toolkit::CommandButton* cPeruuta;

    void Form_Load() override;
    void cPalauta_Click();
    void cKayttaja_Click();

    // Whether a backup was restored while the dialog was open.
    bool palautettu() const { return m_palautettu; }
    // From the start-up: the backup chosen and agreed to (empty: none); the
    // start-up restores it itself.
    const QString& valittu() const { return m_valittu; }

    // The time and kind of a backup: "24.12.2026 klo 9.30, ennen palautusta".
    static QString otsikko(const varmuuskopiot::Varmuuskopio& v, Mista mista = Mista::Ohjelmasta);
    // A name as it may be shown in a line of text: control characters and
    // line breaks show as U+FFFD, the characters that turn the direction of
    // the text are left out, and the name is isolated from the text around
    // it, so that a name written right to left does not turn it.
    static QString turvallinen(const QString& nimi);
    // The entry of a backup within leveys pixels of the font, and the whole
    // of it for the tool tip (its first names, then "ja 3 muuta"). Each name
    // is measured once, and only the names that fit are read; then the
    // users are counted.
    struct Rivi {
        QString teksti;
        QString vihje;
        bool luettava = false;
    };
    static Rivi rivi(const varmuuskopiot::Varmuuskopio& v, const QFontMetrics& fm, int leveys,
                     Mista mista = Mista::Ohjelmasta);

private:
    Paaikkuna& m_paaikkuna;
    Mista m_mista;
    QList<varmuuskopiot::Varmuuskopio> m_kopiot;
    bool m_palautettu = false;
    QString m_valittu;
};

// "Palauta käyttäjä": the users of one backup; the chosen one is brought
// back into the data as it is.
class fPalautaKayttaja : public toolkit::Form
{
    Q_OBJECT
public:
    fPalautaKayttaja(Paaikkuna& paaikkuna, const varmuuskopiot::Varmuuskopio& kopio, QWidget* parent = nullptr);

    toolkit::ListBox* List1;
    toolkit::CommandButton* cPalauta;
    toolkit::CommandButton* cPeruuta;

    void Form_Load() override;
    void cPalauta_Click();
    bool palautettu() const { return m_palautettu; }

private:
    Paaikkuna& m_paaikkuna;
    varmuuskopiot::Varmuuskopio m_kopio;
    bool m_kayttajia = false;
    bool m_palautettu = false;
};
