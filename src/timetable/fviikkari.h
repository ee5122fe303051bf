// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the timetable grid with its data control, the background
// picture and the two toolbars. Loading it runs the whole start-up.
#include "toolkit/form.h"
#include "toolkit/program.h"
#include "toolkit/toolbar.h"
#include "users/shared.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QTimer;

struct Komento;
struct TulostettavaViikko;

namespace store {
class Recordset;
}
namespace toolkit {
struct CellLook;
class ImageControl;
class DBGrid;
class DataControl;
class ToolbarButton;
} // namespace toolkit

class fViikkari : public toolkit::Form, public Paaikkuna {
    Q_OBJECT
public:
    explicit fViikkari(QWidget* parent = nullptr);
    ~fViikkari() override;

    toolkit::ImageControl* Image1;
    toolkit::DBGrid* DBGrid1;
    toolkit::DataControl* Data1;
    toolkit::Toolbar* Toolbar1;
    toolkit::Toolbar* Toolbar2;
    toolkit::ImageList ImageList2;

    // What has been typed in the time column since the current cell changed.
    QString aikaPuskuri;

    // Start-up and end.
    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;

    // Shows a user's week.
    void haeLukkari(std::int32_t kid, std::int16_t vko) override;
    // "Palauta varmuuskopio…": the dialog of the dated backups (Ctrl+R), and
    // putting one of them in place of the database.
    void naytaPalautus();
    bool palautaVarmuuskopio(const QString& polku) override;
    // The week template: the 14 lesson rows of a week that has none yet.
    void luoTunnit(store::Recordset& rs, const std::int32_t& kid, const std::int16_t& vko);
    // Loads background picture n (0 to 6) into Image1; never fails outward.
    void asetaTausta(const std::int16_t& n);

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
    // The grid's text size in percent of the desktop's font (100).
    int suurennus() const { return m_suurennus; }
    // Shows the grid's text at one of the steps (the nearest one).
    void asetaSuurennus(int prosentti);
    // One step larger (1) or smaller (-1), or back to 100 (0); remembered
    // for the current user.
    void muutaSuurennusta(int suunta);

    // The week on screen as it goes on paper: the name of the user whose rows
    // the grid shows, the week, and every row's start time and texts.
    TulostettavaViikko tulostettava();
    // Prints the week on the default printer without a dialog. When there is
    // no printer or it fails, says so and offers to save the page as a PDF
    // file. Never fails outward.
    void tulostaViikko();
    // Qt's print preview of the week, with its print dialog (Ctrl+Shift+P,
    // or the print button with Shift held).
    void esikatseleViikko();
    // Saves the week as a PDF file chosen in the save dialog.
    void tallennaPdf(const TulostettavaViikko& viikko);

    // How many times Form_Unload has closed the database (it does so once).
    int kannanSulkemiset() const { return m_suljettu; }

    // The user and week that the grid shows (0, 0 before the first load).
    std::int32_t naytettyKayttaja() const { return m_naytettyKid; }
    std::int16_t naytettyViikko() const { return m_naytettyViikko; }

    // Today and now: the clock (the tests set their own), the moment last
    // looked at, the row of the lesson running then (-1 for none) and
    // today's school day (0 Monday to 4 Friday).
    std::function<QDateTime()> kello;
    void paivitaHetki();
    int kaynnissaOlevaRivi() const { return m_kaynnissa; }
    std::optional<int> tamaPaiva() const { return m_tanaan; }
    bool kelloKay() const;

    // Colours per subject, on or off for the current user (remembered).
    bool varitPaalla() const { return m_varit; }
    void vaihdaVarit();
    // The look of a cell and of a column header, as the grid draws them.
    toolkit::CellLook solunIlme(int rivi, int sarake) const;
    bool otsikkoErottuu(int sarake) const;

    // The current week: which weeks are the user's A weeks (the parity of
    // their ISO week number), told by "Tämä viikko on A-viikko" or "... on
    // B-viikko"; nothing until the user has told it.
    std::optional<int> aViikkojenPariteetti(std::int32_t kid) const;
    void asetaTamaViikko(std::int16_t vko);
    void unohdaViikot();
    std::int16_t aloitusviikko(std::int32_t kid) override;

    // Copies the shown week's start times and texts to the user's other
    // week, asking first when the other week has any text. True when copied.
    bool kopioiViikko();

    // Writes the user's timetable into an iCalendar file, asking for the
    // dates (and for this week's letter when the user has not told it).
    void vieKalenteriin();
    // Where the file goes: asked with a file dialog unless this is set
    // (the tests set it); given the suggested path, empty for cancel.
    std::function<QString(const QString& ehdotus)> kysyKalenteritiedosto;

    // The grid's context menu.
    QMenu* Valikko = nullptr;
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
    // Places the controls for the client area's size: the grid keeps its
    // margins, the toolbars their distances from the lower edge.
    void sijoitteleOhjaimet();
    void rakennaKuvat();
    void rakennaTyokalut();
    // The command table, and the actions, toolbar buttons and context menu
    // made from it.
    std::vector<Komento> komentotaulu();
    void rakennaKomennot();
    void rakennaHetki();
    void kaynnistaKello();
    void lueAsetukset(std::int32_t kid);
    void paivitaKuvaus();
    // The day and the running lesson by the clock, without showing them.
    void laskeHetki();
    // Esc on a toolbar back to the grid; F6 between the grid and the toolbars.
    void rakennaNappaimet();
    void vaihdaAluetta(int suunta);
    int m_suljettu = 0;
    int m_suurennus = 100;

    std::int32_t m_naytettyKid = 0;
    std::int16_t m_naytettyViikko = 0;
    QTimer* m_kello = nullptr;
    int m_kaynnissa = -1;
    std::optional<int> m_tanaan;
    QDate m_hetkenPaiva; // the date the running lesson was last found for
    bool m_varit = true;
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
