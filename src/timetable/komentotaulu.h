// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's commands, each written once. From one row come the command's
// QAction (text, keys, tooltip, picture, handler, checkable or not) and its
// place: a toolbar button, an entry of the grid's context menu, or keys alone.
// Every action carries its menu group ("ryhma"), so that a menu bar is made
// from the same actions.
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

// Where a command shows besides its keys.
enum class Paikka {
    Taustat,  // Toolbar1, the background pictures
    Komennot, // Toolbar2, the command toolbar
    Valikko,  // the grid's context menu
    Nappain,  // keys only
};

struct Komento {
    QString nimi; // the action's object name
    Paikka paikka = Paikka::Nappain;
    bool erotinEnnen = false; // a separator before it in its place
    // The toolbar button's key, also its picture in ImageList2.
    QString nappi;
    QString teksti;
    // The tooltip without the keys; empty: the text without "...".
    QString vihje;
    // The name for assistive technology where the tooltip is not enough.
    QString avustin;
    // The first key is the one named in the tooltip.
    QList<QKeySequence> nappaimet;
    // False where the keys belong to the grid (its clipboard keys, which the
    // buttons send anyway): named, not bound.
    bool sidottu = true;
    // Said after the key inside the tooltip's parentheses.
    QString lisa;
    // The menu of the menu bar it belongs in: "Tiedosto", "Muokkaa",
    // "Viikko", "Näytä", "Käyttäjät", "Ohje"; the table's order is the
    // order within the menu.
    QString ryhma;
    // A separator before it in its menu.
    bool erotinValikossa = false;
    // It acts on the control in use (the keys sent to it, the focus moved
    // from it): chosen in a menu, it runs once the menu has given the focus
    // back.
    bool kohdistettu = false;
    bool valittava = false;
    // One of a set of choices, the pressed one chosen (the weeks, the
    // pictures): a radio button to assistive technology.
    bool vaihtoehto = false;
    // What it does; none for a toolbar button, whose click runs the
    // toolbar's handler with the button.
    std::function<void()> tee;
};
