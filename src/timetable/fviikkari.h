// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the timetable grid with its data control, the background
// picture and the two toolbars. Loading it runs the whole start-up.
#include "timetable/features/aineidenvarit.h"
#include "timetable/features/hetki.h"
#include "timetable/features/kalenterivienti.h"
#include "timetable/features/kopio.h"
#include "timetable/features/kumous.h"
#include "timetable/features/nakyma.h"
#include "timetable/features/palautus.h"
#include "timetable/features/suurennus.h"
#include "timetable/features/tilarivi.h"
#include "timetable/features/tulostus.h"
#include "timetable/features/viikkomerkki.h"
#include "timetable/features/viikot.h"
#include "toolkit/clock.h"
#include "toolkit/form.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"
#include "users/shared.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QTimer;

struct Komento;

namespace store
{
class Recordset;
}
namespace toolkit
{
class Announcer;
struct CellLook;
class ImageControl;
class DBGrid;
class DataControl;
class ToolbarButton;
} // namespace toolkit

class fViikkari : public toolkit::Form, public Paaikkuna, public Nakyma
{
    Q_OBJECT
    // The one view from outside onto the controls, the time column's typing
    // and the features, for the tests and the development tools
    // (timetable/sisus.h); the program itself reaches them only from here.
    friend class fViikkariSisus;

public:
    // What the window is given in place of the system's own: the clock, and
    // the question where the calendar file goes (a file dialog without it).
    struct Ymparisto {
        toolkit::Clock kello;
        Kalenterivienti::Tiedostokysymys kysyKalenteritiedosto;
    };

    explicit fViikkari(QWidget* parent = nullptr, Ymparisto ymparisto = {});
    ~fViikkari() override;

    // Start-up and end.
    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;

    // Shows a user's week.
    void haeLukkari(std::int32_t kid, std::int16_t vko) override;
    // The week template: the 14 lesson rows of a week that has none yet.
    void luoTunnit(store::Recordset& rs, const std::int32_t& kid, const std::int16_t& vko);
    // Loads background picture n (0 to 6) into Image1; never fails outward.
    void asetaTausta(const std::int16_t& n);
    // Shows background n (0 to 6) for the user kid, the buttons as the
    // loader sets them, and stores it as the user's (undoing a change).
    void naytaTausta(std::int32_t kid, std::int16_t n);

    // Time entry in the grid.
    void DBGrid1_KeyPress(std::int16_t& KeyAscii);
    void DBGrid1_Error(std::int16_t DataError, std::int16_t& Response);
    void DBGrid1_RowColChange(int LastRow, int LastCol);

    void Toolbar1_ButtonClick(toolkit::ToolbarButton* Button);
    void Toolbar2_ButtonClick(toolkit::ToolbarButton* Button);

    // The size the window opens at: all 14 rows show whole on a screen of
    // 1366 x 768 or more; on a smaller one the window is as large as fits.
    // Never smaller than the laid-out client area.
    QSize oletusKoko() const;

    // What the features see of the window.
    toolkit::DBGrid& ruudukko() const override { return *DBGrid1; }
    toolkit::DataControl& tiedot() const override { return *Data1; }
    const toolkit::Clock& kello() const override { return m_kello; }
    std::int32_t naytettyKayttaja() const override { return m_naytettyKid; }
    std::int16_t naytettyViikko() const override { return m_naytettyViikko; }
    QWidget* ikkuna() override { return this; }
    // Through the announcer, and only while no dialog is in use.
    void sano(const QString& teksti) override;

    // A user was deleted (the users dialog): their undo steps go.
    void kayttajaPoistettu(std::int32_t kid) override;

    // The week that the start and a change of user show.
    std::int16_t aloitusviikko(std::int32_t kid) override;
    // What the restore dialogs ask of the window: restoring does it.
    bool palautaVarmuuskopio(const QString& polku) override;
    bool palautaKayttaja(const QString& polku, std::int32_t kid) override;

    // The look of a cell and of a column header, as the grid draws them:
    // the subjects' colours, the running lesson's frame, today's header.
    toolkit::CellLook solunIlme(int rivi, int sarake) const;
    bool otsikkoErottuu(int sarake) const;

    // Every command of the window, in the order of the command table, each
    // with its menu group in the property "ryhma"; one of them by name.
    QList<QAction*> komennot() const;
    QAction* komento(const QString& nimi) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The start-up's parts (kaynnistys.cpp), each false when the program
    // ends: one program per folder, the maintenance (region A), the last
    // user (region B); and the cell the first paint had current, again.
    bool lukitseKansio();
    bool huolla();
    bool haeViimeinenKayttaja();
    void palaaSoluun(int rivi, int sarake);

    toolkit::ImageControl* Image1;
    toolkit::DBGrid* DBGrid1;
    toolkit::DataControl* Data1;
    toolkit::Toolbar* Toolbar1;
    toolkit::Toolbar* Toolbar2;
    toolkit::ImageList ImageList2;
    // A short note of what has just happened, along the lower edge.
    Tilarivi* Tilarivi1;
    // The week on screen at a glance, above the grid.
    Viikkomerkki* Viikkomerkki1;
    // The grid's context menu.
    QMenu* Valikko = nullptr;
    // Every command by its group, along the top of the window.
    QMenuBar* Valikkorivi = nullptr;

    // What has been typed in the time column since the current cell changed.
    QString aikaPuskuri;

    // Places the controls for the client area's size: the grid keeps its
    // margins, the toolbars their distances from the lower edge.
    void sijoitteleOhjaimet();
    void rakennaKuvat();
    void rakennaTyokalut();
    void rakennaOminaisuudet(Kalenterivienti::Tiedostokysymys kysyKalenteritiedosto);
    // The command table, and the actions, toolbar buttons and context menu
    // made from it.
    std::vector<Komento> komentotaulu();
    void rakennaKomennot();
    // The menu bar: a menu of each group of the command table, in the
    // table's order; F10 opens the first.
    void rakennaValikkorivi();
    // What a menu shows as it opens: the copy's weeks, the week and the
    // picture chosen.
    void paivitaKomennot();
    // The room the menu bar takes above the laid-out client area, in pixels,
    // and that area below it.
    int valikkorivinKorkeus() const;
    QRect asiakasalue() const;
    // Esc on a toolbar back to the grid; F6 between the grid and the toolbars.
    void rakennaNappaimet();
    void vaihdaAluetta(int suunta);
    // The grid's description for assistive technology: whose week, which
    // week this is, today and the lesson running.
    void paivitaKuvaus();
    // Whether the pupil works in this window (no dialog in use).
    bool kaytossa() const;
    // The week label for the week on screen; kerro: the week was just
    // shown, which assistive technology is told when this window is the
    // one in use.
    void paivitaViikkomerkki(bool kerro = false);

    toolkit::Clock m_kello;
    // How many times Form_Unload has closed the database (it does so once).
    int m_suljettu = 0;
    std::int32_t m_naytettyKid = 0;
    std::int16_t m_naytettyViikko = 0;

    Hetki* m_hetki = nullptr;
    Aineidenvarit* m_varit = nullptr;
    std::unique_ptr<Suurennus> m_suurennus;
    Viikot* m_viikot = nullptr;
    std::unique_ptr<ViikonKopio> m_kopio;
    std::unique_ptr<Kalenterivienti> m_kalenteri;
    std::unique_ptr<Tulostus> m_tulostus;
    Kumous* m_kumous = nullptr;
    std::unique_ptr<Palautus> m_palautus;
    // What assistive technology hears of a change away from the focus.
    toolkit::Announcer* m_ilmoittaja = nullptr;

    // Held from the start to the end of the run: one program per folder.
    toolkit::FolderLock m_lukko;
};

// The file under kuvat of background picture n, or an empty text for none.
QString taustanTiedosto(std::int16_t n);

// Starts decoding, in a thread of its own, the background picture of the
// last user of vuoro.mdb, while the window is being built; the start-up
// waits for it with odotaTaustanEsilatausta() before the maintenance.
void aloitaTaustanEsilataus();
void odotaTaustanEsilatausta();

// The default width of the day columns, in twips: the five of them fill the
// grid beside the time column without horizontal scrolling.
double paivasarakkeenLeveys();
