// SPDX-License-Identifier: GPL-3.0-or-later
// The printed week: the page read back from the PDF with poppler's tools,
// the way to a PDF file when there is no printer, and the print preview.
#include "mainwindow.h"
#include "modal.h"
#include "timetable/features/sivu.h"
#include "timetable/features/varit.h"
#include "toolkit/modules.h"
#include "toolkit/msgbox.h"
#include "toolkit/printer.h"
#include "toolkit/toolbar.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using testutil::sql;

namespace
{

// A poppler tool's output for a PDF file; the test fails when the tool is
// missing (scripts/setup installs poppler-utils).
QString poppler(const QString& tool, const QStringList& args)
{
    // A failure comes back as text, not as an error: with the tool missing, waitForFinished gives
    // false and the result is "<pdftotext failed: >". The callers' searches then find nothing in
    // it, and QVERIFY2 prints it as the reason.
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the PDF in the order it was drawn.
QString pdfText(const QString& pdf)
{
    // The last "-" sends the text to standard output, where poppler() reads it, and UTF-8 is what
    // fromUtf8 there expects, so ä and ö come through whole.
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// Wrapping breaks a text at any space (or inside a long word): compare
// texts without their white space.
QString ilmanValeja(QString s)
{
    // Line breaks go as well as spaces: "Toinen rivi\r\nKolmas rivi" becomes
    // "ToinenriviKolmasrivi". Both sides of a comparison must go through this function.
    static const QRegularExpression vali(QStringLiteral("\\s+"));
    return s.remove(vali);
}

// What pdfinfo says of a PDF, the size in points as the page is seen. The starting values make a
// failed reading fail the tests: -1 is not the one page expected, and 0 is not wider than 0.
struct PdfInfo {
    int pages = -1;
    double width = 0;
    double height = 0;
};

PdfInfo pdfInfo(const QString& pdf)
{
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    PdfInfo r;
    // A pattern that does not match leaves its fields at their starting values, so the error text
    // from poppler() needs no check of its own here.
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (pages.hasMatch())
        r.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    if (size.hasMatch()) {
        r.width = size.captured(1).toDouble();
        r.height = size.captured(2).toDouble();
    }
    // pdfinfo gives the size before the page is turned. A landscape page stored as 595 x 842 with
    // a rotation of 90 is seen as 842 x 595, so a quarter turn either way swaps the sides; 0 and
    // 180 leave them.
    const auto rot = QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(info);
    if (rot.hasMatch() && (rot.captured(1).toInt() == 90 || rot.captured(1).toInt() == 270))
        std::swap(r.width, r.height);
    return r;
}

// A printer that writes to a PDF file, so the tests need no real one. The path is captured by
// value and outlives the caller's string; each call makes a new QPrinter, owned by whoever called.
toolkit::PrinterFactory pdfPrinter(const QString& path)
{
    return [path] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(path);
        return p;
    };
}

// The start times in row order: index 0 is tunti 1 (7.00) and index 13 is tunti 14 (20.00). A
// change here must keep the fourteen rows in step with the tests that index this list.
const QStringList kellot = {QStringLiteral("7.00"),  QStringLiteral("8.00"),  QStringLiteral("9.00"),
                            QStringLiteral("10.00"), QStringLiteral("11.00"), QStringLiteral("12.00"),
                            QStringLiteral("13.00"), QStringLiteral("14.00"), QStringLiteral("15.00"),
                            QStringLiteral("16.00"), QStringLiteral("17.00"), QStringLiteral("18.00"),
                            QStringLiteral("19.00"), QStringLiteral("20.00")};

// Long enough to wrap in a cell. It is put between single quotes in an SQL statement by
// taytaViikko, so it must hold no apostrophe.
const QString pitka = QStringLiteral(
    "Partio kokoontuu koulun liikuntasalin takana olevassa kerhohuoneessa, ota mukaan makuupussi, taskulamppu, "
    "eväät, sadevaatteet ja iloinen mieli; paluu sunnuntaina kello kuusitoista nolla nolla");

} // namespace

// Most tests here follow one pattern: set the printer factory, queue the answers to the dialogs to
// come, press the print button and read the result back. The factory and the two seams are shared
// by the whole process, so cleanup() resets them after every test, while init() opens a new
// window.
class TestPrinting : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    // Clicks a button of the second toolbar by its key ("A", "B", "Tulosta"). The click is handled
    // before this returns, with any modal dialog it opens, so answers must be queued beforehand
    // and results can be checked straight after.
    void paina(const char* key, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseClick(f.sisus().Toolbar2()->button(QString::fromLatin1(key)), Qt::LeftButton, m);
    }

    // A week worth printing: every day filled, a long text at 20.00.
    void taytaViikko(int vko)
    {
        // Writes to the database behind the window's back; the callers press the week's button
        // afterwards, before they print. An UPDATE changes just the rows that are there already
        // and adds none.
        sql(f.db(), QStringLiteral("UPDATE tunnit SET Maanantai='Matematiikka', Tiistai='Äidinkieli', "
                                   "Keskiviikko='Englanti', Torstai='Biologia', Perjantai='Liikunta' "
                                   "WHERE kid=%1 AND viikko=%2 AND tunti<=7")
                        .arg(f.firstKid)
                        .arg(vko));
        // Row 11 is 17.00. The word has no space, so tarkistaSivu can demand it unbroken.
        sql(f.db(),
            QStringLiteral("UPDATE tunnit SET Tiistai='Jalkapallotreenit' WHERE kid=%1 AND viikko=%2 AND tunti=11")
                .arg(f.firstKid)
                .arg(vko));
        // arg() fills the lowest number left, whatever its place in the text: kid goes to %1, the
        // week to %2 and the long text to %3, though %3 stands first. Coming last, the text is not
        // searched for placeholders itself.
        sql(f.db(), QStringLiteral("UPDATE tunnit SET Perjantai='%3' WHERE kid=%1 AND viikko=%2 AND tunti=14")
                        .arg(f.firstKid)
                        .arg(vko)
                        .arg(pitka));
    }

    // Everything the page of a week must say, read from the PDF.
    void tarkistaSivu(const QString& pdf, const QString& nimi, const QString& viikko)
    {
        // A check that fails in this helper returns from the helper alone; the test is marked as
        // failed, but the caller goes on with its next line.
        const PdfInfo info = pdfInfo(pdf);
        QCOMPARE(info.pages, 1);
        QVERIFY2(info.width > info.height, qPrintable(QStringLiteral("%1 x %2").arg(info.width).arg(info.height)));
        const QString teksti = pdfText(pdf);
        QVERIFY2(teksti.contains(QStringLiteral("Lukujärjestys: ") + nimi), qPrintable(teksti));
        QVERIFY2(teksti.contains(viikko), qPrintable(teksti));
        // The time must stand between white space, since "7.00" is also part of "17.00" and would
        // be found there even if its own row were gone. escape() makes the dot a plain dot.
        for (const QString& klo : kellot)
            QVERIFY2(teksti.contains(
                         QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(klo)))),
                     qPrintable(klo + QStringLiteral(" missing in ") + teksti));
        for (const QString& paiva :
             {QStringLiteral("Maanantai"), QStringLiteral("Tiistai"), QStringLiteral("Keskiviikko"),
              QStringLiteral("Torstai"), QStringLiteral("Perjantai")})
            QVERIFY2(teksti.contains(paiva), qPrintable(paiva));
        QVERIFY2(teksti.contains(QStringLiteral("Jalkapallotreenit")), qPrintable(teksti));
        // The long text is broken over several lines in its cell, at places that depend on the
        // font, so it is compared without white space.
        QVERIFY2(ilmanValeja(teksti).contains(ilmanValeja(pitka)), qPrintable(teksti));
    }

private Q_SLOTS:
    void init() { f.open(QStringLiteral("LIISA")); }
    void cleanup()
    {
        // A factory may hold references to a test's local variables, as the one in
        // printedWeekIsAWholeLandscapePage does, so it must not live on into the next test.
        // cleanup() runs after a failed test too.
        toolkit::setPrinterFactory(nullptr);
        // Answers left unused and dialogs already recorded would otherwise upset the next test's
        // counts.
        toolkit::FileDialogSeam::clear();
        toolkit::MessageBoxSeam::clear();
        f.close();
    }

    // Printing runs in a module of its own. Missing, it is named in the
    // message, and the page is offered as a PDF file, which needs no module;
    // put in place, it loads at the next print. (First of the tests: a
    // module once loaded stays.)
    void aMissingPrintingModuleIsSaidAndThePdfOffered()
    {
        // An empty folder stands in for the module folder, so the printing module is not found.
        QTemporaryDir tyhja;
        toolkit::setModuleFolder(tyhja.path());
        // Puts the real folder back if a check below returns early; otherwise the later tests
        // would look for modules in a folder that is gone. Declared after tyhja, it runs before
        // that folder is removed.
        auto takaisin = qScopeGuard([] { toolkit::setModuleFolder(QStringLiteral(VIIKKARI_PROGRAM_DIR)); });
        taytaViikko(1);
        paina("A");
        const QString pdf = f.folder->path(QStringLiteral("tuloste.pdf"));
        // Message boxes and file dialogs have separate queues, so it does not matter which of the
        // two is queued first.
        toolkit::FileDialogSeam::queueAnswer(pdf);
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        paina("Tulosta");
        // One box does both: it tells what failed and offers the PDF.
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        const QString viesti = toolkit::MessageBoxSeam::shown().first().prompt;
        // The message is checked in two parts because the path of the temporary folder, different
        // on every run, stands between them.
        QVERIFY2(viesti.startsWith(QStringLiteral("Lukujärjestystä ei voitu tulostaa. Ohjelman osaa ei voi ladata: "
                                                  "tiedostoa ")),
                 qPrintable(viesti));
        QVERIFY2(viesti.contains(QStringLiteral("viikkari-tulostus.so ei ole.")), qPrintable(viesti));
        QVERIFY(f.sisus().Toolbar1()->isVisible());
        QVERIFY(f.sisus().Toolbar2()->isVisible());
        tarkistaSivu(pdf, QStringLiteral("LIISA"), QStringLiteral("A-viikko"));

        // The folder is set back by hand on the next line, as the second half of the test needs
        // it, so the guard has nothing left to do.
        takaisin.dismiss();
        toolkit::setModuleFolder(QStringLiteral(VIIKKARI_PROGRAM_DIR));
        // Forgets the first print's message, so that an empty list below means the second print
        // said nothing.
        toolkit::MessageBoxSeam::clear();
        // A name other than the first PDF's, so that the page checked at the end can have come
        // from the printer alone.
        const QString tuloste = f.folder->path(QStringLiteral("tulostimelta.pdf"));
        toolkit::setPrinterFactory(pdfPrinter(tuloste));
        paina("Tulosta");
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        tarkistaSivu(tuloste, QStringLiteral("LIISA"), QStringLiteral("A-viikko"));
    }

    void printedWeekIsAWholeLandscapePage_data()
    {
        QTest::addColumn<int>("vko");
        QTest::addColumn<QString>("viikko");
        QTest::newRow("A") << 1 << QStringLiteral("A-viikko");
        QTest::newRow("B") << 2 << QStringLiteral("B-viikko");
    }
    void printedWeekIsAWholeLandscapePage()
    {
        QFETCH(int, vko);
        QFETCH(QString, viikko);
        if (vko == 2)
            paina("B");
        taytaViikko(vko);
        paina(vko == 1 ? "A" : "B");
        const QString pdf = f.folder->path(QStringLiteral("tuloste.pdf"));
        QList<bool> nakyvat;
        // The toolbars go with their bands.
        toolkit::setPrinterFactory([&] {
            for (toolkit::Toolbar* t : {f.sisus().Toolbar1(), f.sisus().Toolbar2()})
                nakyvat << t->isVisible() << t->band()->isVisible();
            return pdfPrinter(pdf)();
        });
        paina("Tulosta");
        // Four values also show that the factory was called exactly once: no call would leave the
        // list empty, and two would give eight.
        QCOMPARE(nakyvat, (QList<bool>{false, false, false, false}));
        for (toolkit::Toolbar* t : {f.sisus().Toolbar1(), f.sisus().Toolbar2()}) {
            QVERIFY(t->isVisible());
            QVERIFY(t->band()->isVisible());
            // Back beneath every button.
            for (int i = 1; i <= t->count(); ++i)
                QVERIFY(t->band()->geometry().contains(t->button(i)->geometry().translated(t->pos())));
        }
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
        tarkistaSivu(pdf, QStringLiteral("LIISA"), viikko);
        // Only the rows of the week shown: the other week's name is not on the page.
        QVERIFY(!pdfText(pdf).contains(vko == 1 ? QStringLiteral("B-viikko") : QStringLiteral("A-viikko")));
    }

    void textBeingTypedIsPrinted()
    {
        // Row 0, column 4 is Monday at 7.00. No Return follows the typing, so the cell is still
        // being edited when the print button is pressed.
        QTest::mouseClick(f.sisus().DBGrid1()->viewport(), Qt::LeftButton, {}, f.cellCentre(0, 4));
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Kuvataide"));
        const QString pdf = f.folder->path(QStringLiteral("tuloste.pdf"));
        toolkit::setPrinterFactory(pdfPrinter(pdf));
        paina("Tulosta");
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Kuvataide")));
        // The text must be in the database as well: printing ends the edit and stores it, and does
        // not just draw what the editor shows.
        QCOMPARE(testutil::scalar(f.db(), QStringLiteral("SELECT Maanantai FROM tunnit WHERE tunti=1 AND viikko=1")),
                 QStringLiteral("Kuvataide"));
    }

    // With every cell full (255 characters) the font gets smaller, the page
    // stays one and no text is cut.
    void fullCellsShrinkTheFontAndStayWhole()
    {
        // The week is built by hand and drawn with piirraViikko straight to a PDF, past the
        // window, the database and the printing module. It has 14 x 5 = 70 cells.
        TulostettavaViikko viikko;
        viikko.nimi = QStringLiteral("Pitkänimi Oppilas");
        QStringList tekstit;
        for (int r = 0; r < 14; ++r) {
            TulostettavaViikko::Rivi rivi;
            rivi.klo = kellot[r];
            for (int d = 0; d < 5; ++d) {
                // "R3P2 " at the start makes each text unique, so a missing cell cannot hide
                // behind another. Words are added until 250 characters are reached: rows 0 to 9
                // end at 254, and rows 10 to 13, with one character more in front, at 255.
                QString t = QStringLiteral("R%1P%2 ").arg(r).arg(d);
                while (t.size() < 250)
                    t += QStringLiteral("sana%1 ").arg(t.size());
                t = t.left(255);
                // A word longer than a line breaks inside itself; a line
                // break stored in the text breaks the line on paper.
                if (r == 0 && d == 0)
                    t = QStringLiteral("Pitkä").repeated(51);
                if (r == 1 && d == 1)
                    t = QStringLiteral("Ensimmäinen rivi\nToinen rivi\r\nKolmas rivi");
                rivi.paivat << t;
                tekstit << t;
            }
            viikko.rivit << rivi;
        }
        const QString pdf = f.folder->path(QStringLiteral("taysi.pdf"));
        double koko = 0;
        {
            // The painter must end and the writer close before pdfinfo and pdftotext read the
            // file, hence the block. The painter is declared last and so goes first, while its
            // writer still exists.
            QPdfWriter writer(pdf);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            QPainter p(&writer);
            // Gives back the font size it settled on. The writer's width and height are those of
            // the area inside the margins.
            koko = piirraViikko(p, QRectF(0, 0, writer.width(), writer.height()), viikko);
        }
        // 11 is the full size, which the short week below keeps; the full cells must come out
        // smaller, but not below 3.
        QVERIFY2(koko < 11.0 && koko >= 3.0, qPrintable(QString::number(koko)));
        QCOMPARE(pdfInfo(pdf).pages, 1);
        const QString teksti = ilmanValeja(pdfText(pdf));
        for (const QString& t : tekstit)
            QVERIFY2(teksti.contains(ilmanValeja(t)), qPrintable(t));

        // A short week keeps the full size.
        TulostettavaViikko lyhyt;
        lyhyt.rivit << TulostettavaViikko::Rivi{QStringLiteral("8.00"), {QStringLiteral("Musiikki")}, {}};
        QImage kuva(1123, 794, QImage::Format_RGB32);
        QPainter p(&kuva);
        QCOMPARE(piirraViikko(p, QRectF(0, 0, 1123, 794), lyhyt), 11.0);
    }

    // White paper: no background picture, no selection; a cell given a
    // colour is filled with it and no other is.
    void paperIsWhiteButForColouredCells()
    {
        // The page's data as the window would print it, with the fixture's own week and no cell
        // coloured.
        TulostettavaViikko viikko = f.sisus().tulostus().tulostettava();
        QCOMPARE(viikko.rivit.size(), 14);
        QCOMPARE(viikko.nimi, QStringLiteral("LIISA"));
        QCOMPARE(viikko.rivit[13].klo, QStringLiteral("20.00"));

        QImage kuva(1123, 794, QImage::Format_RGB32);
        kuva.fill(Qt::white);
        {
            QPainter p(&kuva);
            piirraViikko(p, QRectF(20, 20, 1083, 754), viikko);
        }
        // The background picture's colours are nowhere on paper: only white,
        // the grey of the header and lines, and the black of the text.
        int varillisia = 0;
        // Every second pixel both ways is enough to find a picture or a filled cell.
        for (int y = 0; y < kuva.height(); y += 2)
            for (int x = 0; x < kuva.width(); x += 2) {
                const QColor c = kuva.pixelColor(x, y);
                // In a grey the three channels are equal, and 8 allows for small differences. The
                // blue used below, 200, 230, 255, would count as coloured: red and green are 30
                // apart.
                if (qAbs(c.red() - c.green()) > 8 || qAbs(c.green() - c.blue()) > 8)
                    ++varillisia;
            }
        QCOMPARE(varillisia, 0);

        // The backgrounds go by day, and an invalid colour means no fill: Monday stays white and
        // Tuesday at 9.00 turns blue. The list may be shorter than the five days.
        viikko.rivit[2].taustat = {QColor(), QColor(200, 230, 255)};
        kuva.fill(Qt::white);
        {
            QPainter p(&kuva);
            piirraViikko(p, QRectF(20, 20, 1083, 754), viikko);
        }
        int sinisia = 0;
        QRect alue;
        for (int y = 0; y < kuva.height(); ++y)
            for (int x = 0; x < kuva.width(); ++x)
                if (kuva.pixelColor(x, y) == QColor(200, 230, 255)) {
                    ++sinisia;
                    // Grows to the smallest rectangle around all the blue pixels, so a second blue
                    // cell anywhere would make it too wide or too high for the check below.
                    alue |= QRect(x, y, 1, 1);
                }
        // One cell: a fifth of the days' width, a fourteenth of the rows' height at most.
        QVERIFY2(sinisia > 1000, qPrintable(QString::number(sinisia)));
        // Whole-number division gives the limits: less than 216 pixels across (1083 / 5) and less
        // than 53 down (754 / 14).
        QVERIFY2(alue.width() < 1083 / 5 && alue.height() < 754 / 14,
                 qPrintable(QStringLiteral("%1x%2").arg(alue.width()).arg(alue.height())));
    }

    // The subjects' colours go on paper when they are on screen, and only then.
    void subjectColoursAsOnScreen()
    {
        sql(f.db(), QStringLiteral("UPDATE tunnit SET Maanantai='Matematiikka', Tiistai='Musiikki 204' "
                                   "WHERE kid=%1 AND viikko=1 AND tunti=1")
                        .arg(f.firstKid));
        paina("A");
        // vaihda() switches between on and off, so it is called here just when the colours are
        // off.
        if (!f.sisus().varit().paalla())
            f.sisus().varit().vaihda();
        TulostettavaViikko viikko = f.sisus().tulostus().tulostettava();
        QCOMPARE(viikko.rivit[0].taustat.size(), 5);
        QCOMPARE(viikko.rivit[0].taustat[0], aineenVari(QStringLiteral("Matematiikka")));
        // The cell says "Musiikki 204", yet its colour is that of "Musiikki": a number after the
        // subject does not change it.
        QCOMPARE(viikko.rivit[0].taustat[1], aineenVari(QStringLiteral("Musiikki")));
        // An empty cell gets no colour, be it on the same row or the next.
        QVERIFY(!viikko.rivit[0].taustat[2].isValid());
        QVERIFY(!viikko.rivit[1].taustat[0].isValid());

        QImage kuva(1123, 794, QImage::Format_RGB32);
        kuva.fill(Qt::white);
        {
            QPainter p(&kuva);
            piirraViikko(p, QRectF(20, 20, 1083, 754), viikko);
        }
        const QRgb matikka = aineenVari(QStringLiteral("Matematiikka")).rgb();
        int osumia = 0;
        // Only pixels of exactly the subject's colour count. More than 1000 of them means a filled
        // cell.
        for (int y = 0; y < kuva.height(); ++y)
            for (int x = 0; x < kuva.width(); ++x)
                osumia += kuva.pixel(x, y) == matikka;
        QVERIFY2(osumia > 1000, qPrintable(QString::number(osumia)));

        f.sisus().varit().vaihda();
        viikko = f.sisus().tulostus().tulostettava();
        // With the colours off the lists may be empty or hold invalid colours; either way nothing
        // is filled.
        for (const auto& rivi : viikko.rivit)
            for (const QColor& c : rivi.taustat)
                QVERIFY(!c.isValid());
    }

    void noPrinterOffersThePageAsPdf()
    {
        taytaViikko(1);
        paina("A");
        // A null printer is how a factory says that there is none.
        toolkit::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
        const QString pdf = f.folder->path(QStringLiteral("oma"));
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        toolkit::FileDialogSeam::queueAnswer(pdf); // no suffix given: .pdf is added
        paina("Tulosta");
        QVERIFY(f.sisus().Toolbar1()->isVisible());
        QVERIFY(f.sisus().Toolbar2()->isVisible());

        const auto laatikot = toolkit::MessageBoxSeam::shown();
        QCOMPARE(laatikot.size(), 1);
        QVERIFY2(laatikot[0].prompt.contains(QStringLiteral("ei ole oletustulostinta")),
                 qPrintable(laatikot[0].prompt));
        QVERIFY(laatikot[0].prompt.contains(QStringLiteral("PDF-tiedostoksi")));
        QCOMPARE(laatikot[0].flags, toolkit::mbYesNo + toolkit::mbExclamation);

        const auto kysytyt = toolkit::FileDialogSeam::asked();
        QCOMPARE(kysytyt.size(), 1);
        // The file dialog starts in the documents folder with a name made from the pupil and the
        // week, the same that fileNameComesFromNameAndWeek checks.
        QCOMPARE(kysytyt[0].proposedPath,
                 QDir(toolkit::documentsFolder()).filePath(QStringLiteral("Lukujärjestys-LIISA-A-viikko.pdf")));
        QVERIFY(kysytyt[0].filter.contains(QStringLiteral("*.pdf")));
        tarkistaSivu(pdf + QStringLiteral(".pdf"), QStringLiteral("LIISA"), QStringLiteral("A-viikko"));

        // "No" saves nothing and asks for no file.
        toolkit::FileDialogSeam::clear();
        // The factory without a printer stays in place for the next two prints; just the seams are
        // emptied, so that each count starts from zero.
        toolkit::MessageBoxSeam::clear();
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerNo);
        paina("Tulosta");
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QVERIFY(toolkit::FileDialogSeam::asked().isEmpty());

        // A cancelled file dialog saves nothing and says nothing more.
        toolkit::MessageBoxSeam::clear();
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        // An empty path is the answer of a cancelled dialog.
        toolkit::FileDialogSeam::queueAnswer(QString());
        paina("Tulosta");
        QCOMPARE(toolkit::MessageBoxSeam::shown().size(), 1);
        QCOMPARE(toolkit::FileDialogSeam::asked().size(), 1);
    }

    void failingPrinterAndUnwritablePdfAreSaid()
    {
        // The printer cannot start its job.
        toolkit::setPrinterFactory(pdfPrinter(f.folder->path(QStringLiteral("eiole/tuloste.pdf"))));
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerYes);
        const QString pdf = f.folder->path(QStringLiteral("eiolemyoskaan/sivu.pdf"));
        toolkit::FileDialogSeam::queueAnswer(pdf);
        // The second message box answer, for the error about the PDF; the first accepts the offer
        // to save one. Answers are used in the order they are queued.
        toolkit::MessageBoxSeam::queueAnswer(toolkit::answerOk);
        paina("Tulosta");
        QVERIFY(f.sisus().Toolbar1()->isVisible());
        QVERIFY(f.sisus().Toolbar2()->isVisible());
        const auto laatikot = toolkit::MessageBoxSeam::shown();
        QCOMPARE(laatikot.size(), 2);
        QVERIFY2(laatikot[0].prompt.contains(QStringLiteral("tulostin ei ottanut sivua vastaan")),
                 qPrintable(laatikot[0].prompt));
        // The PDF file cannot be written either: said, and nothing half-written left.
        QVERIFY2(laatikot[1].prompt.contains(QStringLiteral("ei voitu tallentaa")), qPrintable(laatikot[1].prompt));
        QCOMPARE(laatikot[1].flags, int(toolkit::mbCritical));
        QVERIFY(!QFile::exists(pdf));
    }

    void fileNameComesFromNameAndWeek_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<int>("vko");
        QTest::addColumn<QString>("tiedosto");
        QTest::newRow("A") << QStringLiteral("LIISA") << 1 << QStringLiteral("Lukujärjestys-LIISA-A-viikko.pdf");
        // Two spaces in the name become one.
        QTest::newRow("B, space") << QStringLiteral("MATTI  MEIKÄLÄINEN") << 2
                                  << QStringLiteral("Lukujärjestys-MATTI MEIKÄLÄINEN-B-viikko.pdf");
        // Without a name its hyphen goes too.
        QTest::newRow("no name") << QString() << 1 << QStringLiteral("Lukujärjestys-A-viikko.pdf");
        // Slashes, the colon, the star and the question mark each become "_", and the two leading
        // dots are dropped: "../a/b\c:d*?" gives "_a_b_c_d__". The result names a file in the
        // chosen folder, not a path out of it.
        QTest::newRow("folders") << QStringLiteral("../a/b\\c:d*?") << 1
                                 << QStringLiteral("Lukujärjestys-_a_b_c_d__-A-viikko.pdf");
        // Weeks 1 and 2 are called A and B; a later one goes by its number.
        QTest::newRow("week 3") << QStringLiteral("X") << 3 << QStringLiteral("Lukujärjestys-X-Viikko-3.pdf");
    }
    void fileNameComesFromNameAndWeek()
    {
        QFETCH(QString, nimi);
        QFETCH(int, vko);
        QFETCH(QString, tiedosto);
        TulostettavaViikko v;
        v.nimi = nimi;
        v.viikko = static_cast<std::int16_t>(vko);
        QCOMPARE(pdfTiedostonNimi(v), tiedosto);
    }

    // Shift with the print button, or Ctrl+Shift+P: Qt's preview of the same
    // page, from which the print dialog opens.
    void previewShowsTheSamePage_data()
    {
        QTest::addColumn<bool>("nappi");
        QTest::newRow("Shift+button") << true;
        QTest::newRow("Ctrl+Shift+P") << false;
    }
    void previewShowsTheSamePage()
    {
        QFETCH(bool, nappi);
        bool nahty = false;
        // This printer would leave a file behind if the preview really printed, which is checked
        // at the end.
        toolkit::setPrinterFactory(pdfPrinter(f.folder->path(QStringLiteral("esikatselu.pdf"))));
        // Must be set up before the click or key press: the preview is modal and holds the test
        // there until this function, run from inside it, closes it.
        testutil::whenModal(QStringLiteral("esikatselu"), [&](QWidget* w) {
            auto* esikatselu = w->findChild<QPrintPreviewWidget*>();
            QVERIFY(esikatselu);
            // The preview lays out its pages after it opens, so the count is waited for.
            QTRY_COMPARE(esikatselu->pageCount(), 1);
            QCOMPARE(esikatselu->orientation(), QPageLayout::Landscape);
            nahty = true;
            static_cast<QDialog*>(w)->reject();
        });
        if (nappi) {
            paina("Tulosta", Qt::ShiftModifier);
        } else {
            f.sisus().DBGrid1()->setFocus();
            QTest::keyClick(f.sisus().DBGrid1(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        }
        // Shows that the preview did open; without this, the checks inside the function above
        // could be skipped unnoticed.
        QVERIFY(nahty);
        QVERIFY(!QFile::exists(f.folder->path(QStringLiteral("esikatselu.pdf"))));
        QVERIFY(toolkit::MessageBoxSeam::shown().isEmpty());
    }
};

// Runs the test slots in the order they are declared, on which the missing-module test relies to
// be the first to print.
QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
