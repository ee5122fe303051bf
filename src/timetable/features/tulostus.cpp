// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/tulostus.h"
#include "timetable/tekstit.h"

#include "store/engine.h"
#include "timetable/features/aineidenvarit.h"
#include "timetable/features/nakyma.h"
#include "timetable/features/tilarivi.h"
#include "timetable/sarakkeet.h"
#include "toolkit/clock.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"
#include "toolkit/msgbox.h"
#include "toolkit/printer.h"
#include "toolkit/toolbar.h"
#include "toolkit/toolkiterror.h"
#include "users/shared.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// Copies the week on screen out of the grid and has the toolkit print it, preview it or save it as
// a PDF file. Each command first takes a copy through luettuViikko, which stores a pending edit
// and then has tulostettava read the grid, so the page no longer depends on the grid once drawing
// starts. When printing fails, tulosta can pass the same copy on to tallennaPdf. The drawing
// callback holds the week by reference, so that copy must live until the toolkit has finished
// drawing.
toolkit::PageDrawer piirtaja(const TulostettavaViikko& viikko)
{
    return [&viikko](QPainter& painter, const QRectF& alue) { piirraViikko(painter, alue, viikko); };
}

// The print job's title, and the file name that the print dialog proposes.
QString tyonNimi(const TulostettavaViikko& viikko)
{
    // Takes four characters off the end, the length of ".pdf": "viikko.pdf" would give "viikko".
    return pdfTiedostonNimi(viikko).chopped(4);
}

} // namespace

// Keeps references only, so all five objects must outlive this one.
Tulostus::Tulostus(Nakyma& nakyma, const Aineidenvarit& varit, toolkit::Toolbar& taustat, toolkit::Toolbar& komennot,
                   Tilarivi& tilarivi)
    : m_nakyma(nakyma), m_varit(varit), m_taustat(taustat), m_komennot(komennot), m_tilarivi(tilarivi)
{
}

TulostettavaViikko Tulostus::tulostettava() const
{
    TulostettavaViikko viikko;
    const QAbstractItemModel* malli = m_nakyma.ruudukko().model();

    // Whose week and which week: the rows on screen know it themselves.
    std::int32_t kid = kayttajaId;
    // Fallback for a grid without rows: B pressed means week 2, anything else week 1.
    std::int16_t vko = m_komennot.button(QStringLiteral("B"))->value() == 1 ? 2 : 1;
    // The first row speaks for the whole grid, so one row is enough to tell the user and the week.
    if (malli && malli->rowCount() > 0 && malli->columnCount() > sarake::viikko) {
        bool ok1 = false;
        bool ok2 = false;
        const int k = malli->index(0, sarake::kid).data(Qt::EditRole).toInt(&ok1);
        const int v = malli->index(0, sarake::viikko).data(Qt::EditRole).toInt(&ok2);
        // Both numbers must convert, or both fallbacks stay: the user and the week are never taken
        // from different sources.
        if (ok1 && ok2) {
            kid = k;
            vko = static_cast<std::int16_t>(v);
        }
    }
    viikko.viikko = vko;
    try {
        store::Recordset rs = kanta->openRecordset(QStringLiteral("käyttäjä"), store::Recordset::Table);
        rs.setIndex(QStringLiteral("PrimaryKey"));
        rs.seek(QStringLiteral("="), QVariant(static_cast<int>(kid)));
        // A user that is not found leaves the name empty, and the page is still made.
        if (!rs.noMatch()) {
            const QVariant nimi = rs.field(QStringLiteral("nimi"));
            viikko.nimi = nimi.isNull() ? QString() : nimi.toString();
        }
        rs.close();
    } catch (const std::exception&) {
        // Without the name the page still shows the week.
    }

    // Without a model the result still carries the week and the name, but no rows.
    if (!malli)
        return viikko;
    for (int s = 0; s < sarake::paivia && sarake::maanantai + s < malli->columnCount(); ++s) {
        const QString otsikko = malli->headerData(sarake::maanantai + s, Qt::Horizontal).toString();
        // An empty header does not overwrite what paivaOtsikot already holds for that day.
        if (!otsikko.isEmpty())
            viikko.paivaOtsikot[s] = otsikko;
    }
    for (int r = 0; r < malli->rowCount(); ++r) {
        TulostettavaViikko::Rivi rivi;
        rivi.klo = malli->index(r, sarake::klo).data(Qt::DisplayRole).toString();
        for (int s = 0; s < sarake::paivia; ++s) {
            // Text and colour are appended in step, so the same index in paivat and taustat means
            // the same day.
            rivi.paivat << malli->index(r, sarake::maanantai + s).data(Qt::DisplayRole).toString();
            // The subjects' colours go on paper as they show on screen.
            rivi.taustat << m_varit.vari(rivi.paivat.back());
        }
        viikko.rivit << rivi;
    }
    return viikko;
}

TulostettavaViikko Tulostus::luettuViikko() const
{
    // What is being typed goes on paper too.
    toolkit::passOver([&] { m_nakyma.ruudukko().storePendingEdit(); });
    // Storing and reading are guarded separately: a failed store does not stop the reading, and a
    // failed reading leaves this week as it was constructed.
    TulostettavaViikko viikko;
    toolkit::passOver([&] { viikko = tulostettava(); });
    return viikko;
}

void Tulostus::tulosta()
{
    // Read once, before anything can fail, so that a PDF saved after a failed print shows the same
    // week.
    const TulostettavaViikko viikko = luettuViikko();

    // The toolbars are hidden while the page goes to the printer, and back
    // whatever became of it.
    const auto piilota = [](toolkit::Toolbar& t, bool nakyy) { toolkit::passOver([&] { t.setVisible(nakyy); }); };
    piilota(m_taustat, false);
    piilota(m_komennot, false);
    QString virhe;
    bool eiTulostinta = false;
    bool eiModuulia = false;
    // The messages below put their own full stop or bracket after the reason, so its final dots
    // go: "Ei paperia." becomes "Ei paperia".
    const auto syyksi = [](QString s) {
        while (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    };
    toolkit::PrintDestination minne;
    try {
        toolkit::printPage(piirtaja(viikko), QPageLayout::Landscape, tyonNimi(viikko));
        // Ending the job is also what tells where the page went; the status line needs that
        // answer.
        minne = toolkit::endDoc();
    } catch (const toolkit::NoDefaultPrinter& e) {
        // Kept apart from the other failures because its message names the cause itself and does
        // not quote virhe.
        eiTulostinta = true;
        virhe = syyksi(e.description());
    } catch (const store::Error& e) {
        eiModuulia = e.number() == toolkit::errModule;
        virhe = syyksi(e.description());
    } catch (const std::exception& e) {
        virhe = syyksi(QString::fromLocal8Bit(e.what()));
    }
    // Runs after a success as well, when the job has already been ended above.
    toolkit::passOver([] { toolkit::endDoc(); }); // a page begun before a failure is let go
    piilota(m_taustat, true);
    piilota(m_komennot, true);
    if (virhe.isEmpty()) {
        // Printing makes no sound: the window says where the page went.
        const QString klo = m_nakyma.kello().now().toString(timetable::Tekstit::tr("H.mm"));
        // A printer name takes precedence over a file name; with neither, nothing is announced.
        if (!minne.printer.isEmpty())
            m_tilarivi.ilmoita(
                timetable::Tekstit::tr("Lukujärjestys lähti tulostimelle %1 klo %2.").arg(minne.printer, klo));
        else if (!minne.file.isEmpty())
            m_tilarivi.ilmoita(timetable::Tekstit::tr("Lukujärjestys tulostui tiedostoon %1 klo %2.")
                                   .arg(QDir::toNativeSeparators(minne.file), klo));
        return;
    }

    // The printing module missing is no fault of the printer's.
    const QString syy =
        eiTulostinta ? timetable::Tekstit::tr("Lukujärjestystä ei voitu tulostaa, koska tietokoneella ei ole "
                                              "oletustulostinta.")
        : eiModuulia ? timetable::Tekstit::tr("Lukujärjestystä ei voitu tulostaa. %1.").arg(virhe)
                     : timetable::Tekstit::tr("Lukujärjestystä ei voitu tulostaa: tulostin ei ottanut sivua "
                                              "vastaan (%1).")
                           .arg(virhe);
    // Asked only after the toolbars are back, so the window is whole behind the question.
    const int vastaus =
        toolkit::msgBox(syy + timetable::Tekstit::tr(
                                  "\r\n\r\nHaluatko tallentaa saman sivun PDF-tiedostoksi? Sen voi tulostaa myöhemmin "
                                  "toisella koneella tai lähettää toiselle."),
                        toolkit::mbYesNo + toolkit::mbExclamation, timetable::Tekstit::tr("Tulostus ei onnistunut"));
    if (vastaus == toolkit::answerYes)
        tallennaPdf(viikko);
}

void Tulostus::tallennaPdf()
{
    // Called without a week, it reads the screen afresh; tulosta passes its own copy to the other
    // overload instead.
    tallennaPdf(luettuViikko());
}

void Tulostus::tallennaPdf(const TulostettavaViikko& viikko)
{
    const QString ehdotus = QDir(toolkit::documentsFolder()).filePath(pdfTiedostonNimi(viikko));
    QString polku =
        toolkit::saveFileName(m_nakyma.ikkuna(), timetable::Tekstit::tr("Tallenna lukujärjestys PDF-tiedostoksi"),
                              ehdotus, timetable::Tekstit::tr("PDF-tiedostot (*.pdf)"));
    // An empty path means that no file was chosen, so nothing is written or said.
    if (polku.isEmpty())
        return;
    // Only the part after the last dot counts, in either case: "viikko.PDF" stays, "viikko"
    // becomes "viikko.pdf" and "viikko.txt" becomes "viikko.txt.pdf".
    if (QFileInfo(polku).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        polku += QStringLiteral(".pdf");
    try {
        toolkit::savePdf(polku, piirtaja(viikko), QPageLayout::Landscape);
        // Reached only when savePdf has not thrown. Both values go into one arg call, so a "%2"
        // within the path is not taken for the place of the time.
        m_tilarivi.ilmoita(
            timetable::Tekstit::tr("Lukujärjestys tallentui PDF-tiedostoon %1 klo %2.")
                .arg(QDir::toNativeSeparators(polku), m_nakyma.kello().now().toString(timetable::Tekstit::tr("H.mm"))));
    } catch (const store::Error& e) {
        toolkit::msgBox(timetable::Tekstit::tr("PDF-tiedostoa %1 ei voitu tallentaa (%2).")
                            .arg(QDir::toNativeSeparators(polku), e.description()),
                        toolkit::mbCritical, timetable::Tekstit::tr("Tallennus ei onnistunut"));
    }
}

void Tulostus::esikatsele()
{
    const TulostettavaViikko viikko = luettuViikko();
    try {
        // The callback refers to the local viikko, which stays alive until this call returns.
        toolkit::printPreview(m_nakyma.ikkuna(), piirtaja(viikko), QPageLayout::Landscape, tyonNimi(viikko));
    } catch (const store::Error& e) {
        toolkit::msgBox(timetable::Tekstit::tr("Tulostuksen esikatselu ei avautunut (%1).").arg(e.description()),
                        toolkit::mbCritical);
    }
}
