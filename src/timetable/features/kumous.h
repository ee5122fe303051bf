// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Undo and redo of the changes a user makes: a cell of the shown week stored
// (typed, cut, pasted, emptied), a week copied over the other one and a
// background picture chosen. Each user has a stack of their own for the
// whole run; the one of the user on screen is the active one. A step is
// stored back through the same paths as the change itself: a cell through
// the data control, a week and a picture through kanta.
#include "timetable/features/viikkorivit.h"

#include <QObject>
#include <QUndoGroup>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class Nakyma;
class Paaikkuna;
class QAction;
class QUndoStack;

class Kumous : public QObject
{
    Q_OBJECT
public:
    // naytaTausta shows a user's picture n (0 to 6) and stores it as theirs,
    // as a click on the background toolbar does.
    using Taustanasetus = std::function<void(std::int32_t kid, std::int16_t n)>;
    Kumous(Nakyma& nakyma, Paaikkuna& paaikkuna, Taustanasetus naytaTausta, QObject* parent = nullptr);
    ~Kumous() override;

    QUndoGroup& ryhma() { return m_ryhma; }
    // The user's stack (made on first use), and the one now active.
    QUndoStack* pino(std::int32_t kid);
    QUndoStack* aktiivinen() const { return m_ryhma.activeStack(); }
    // The user on screen changed: their stack becomes the active one.
    void kayttajaNakyvissa(std::int32_t kid);
    // The commands undo and redo name the step they would take from now on.
    void nimeaKomennot(QAction& kumoa, QAction& teeUudelleen);

    // What is being typed is stored first, then the last step of the user on
    // screen is undone (or the last undone one done again). A step that
    // cannot be stored is told and stays where it was.
    void kumoa();
    void teeUudelleen();

    // Recorded by the features that change things beside the grid.
    void taustaVaihtui(std::int32_t kid, std::int16_t ennen, std::int16_t jalkeen);
    // Runs muutos, which changes (or leaves) the user's week vko, and records
    // the week before and after as one step named teksti when it changed it.
    bool kirjaaViikonMuutos(std::int32_t kid, std::int16_t vko, const QString& teksti,
                            const std::function<bool()>& muutos);

    // The data was replaced (a restore): no step applies to it any more.
    void unohdaKaikki();
    // The user is gone: their steps go with them.
    void unohdaKayttaja(std::int32_t kid);

    // Used by the steps.
    void kirjoitaSolu(std::int32_t kid, std::int16_t vko, int tunti, int sarake, const QVariant& arvo);
    void kirjoitaViikko(std::int32_t kid, std::int16_t vko, const Viikkorivit& rivit);
    void asetaTausta(std::int32_t kid, std::int16_t n);
    // A step could not be stored, for the reason given.
    void epaonnistui(const QString& syy);

private:
    void soluTallennettu(int rivi, int sarake, const QVariant& ennen, const QVariant& jalkeen);
    void tee(bool taakse);
    // Shows the user's week vko unless the grid shows it already.
    void nayta(std::int32_t kid, std::int16_t vko);

    Nakyma& m_nakyma;
    Paaikkuna& m_paaikkuna;
    Taustanasetus m_naytaTausta;
    QUndoGroup m_ryhma;
    std::map<std::int32_t, QUndoStack*> m_pinot;
    // A step is being stored: what it stores is no new step.
    bool m_kaytossa = false;
    std::optional<QString> m_virhe;
};
