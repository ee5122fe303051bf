// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a window's image and the help viewer.
#include "suite.h"

#include "toolkit/form.h"
#include "toolkit/help.h"
#include "toolkit/printer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace toolkit;
using suite::errorNumber;

namespace
{

// Counts the page objects in the file's raw bytes, with no PDF library. A file that can't be
// opened gives -1 and one without the PDF header -2, so a failed comparison with a page count also
// tells which of the two went wrong.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF-"))
        return -2;
    // The lookahead keeps out the page tree's own node: "/Type /Page" counts, while "/Type /Pages"
    // does not, since a letter follows.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns each byte into one character, so the binary streams in the file can't upset
    // the decoding.
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// The lambda holds its own copy of the path, so the factory may outlive the caller's string. Each
// call makes a new printer on the same path, so a later document replaces the earlier one.
PrinterFactory pdfPrinter(const QString& path)
{
    return [path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    };
}

// A help file whose contents lie below a long introduction.
QByteArray helpFile(bool withContents)
{
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>Ohje</title></head><body>"
                      "<h1>Viikkari</h1>";
    // Enough paragraphs to push what follows below the first screenful, so that a viewer scrolled
    // to the contents can be told from one left at the top.
    for (int i = 0; i < 80; ++i)
        html += "<p>Johdanto, kappale " + QByteArray::number(i) + ".</p>";
    if (withContents)
        html += "<h2><a name=\"sisallys\"></a>Sisällys</h2>";
    // One link of each kind the viewer meets: an anchor in this file, a network address and
    // another file. They stand right after the contents heading, so they are in view when the help
    // opens there, as clickLink() needs.
    html += "<p><a href=\"#tulostus\">Tulostaminen</a></p>"
            "<p><a href=\"https://example.com/\">Verkkoon</a> <a href=\"muu.html\">Muu tiedosto</a></p>";
    // Keeps the two anchors much further apart than the 40 pixels the tests allow, so stopping at
    // the wrong one can't pass.
    for (int i = 0; i < 80; ++i)
        html += "<p>Käyttäjät, kappale " + QByteArray::number(i) + ".</p>";
    html += "<h2><a name=\"tulostus\"></a>Tulostaminen</h2><p>Tulosta-painike tulostaa näkymän.</p>";
    // Text after the last anchor lets the scroll bar bring that heading to the top of the window;
    // without it the bar would reach its maximum first.
    for (int i = 0; i < 80; ++i)
        html += "<p>Loppu " + QByteArray::number(i) + ".</p>";
    // A picture by relative name and one by network address; helpLoadsNothingFromOutside() expects
    // both among the refused.
    html += "<img src=\"kuva.png\"><img src=\"https://example.com/kuva.png\"></body></html>";
    return html;
}

// The vertical position of a named anchor in the browser's document.
int anchorY(HelpBrowser* browser, const QString& name)
{
    QTextDocument* doc = browser->document();
    // Anchor names sit on the character format of text fragments, so each block's fragments are
    // searched. The result is the top of the whole block in document coordinates, which the tests
    // compare directly with the scroll bar's value.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name))
                return qRound(doc->documentLayout()->blockBoundingRect(block).top());
        }
    }
    // A block's top is not negative here, so callers can test for a missing anchor.
    return -1;
}

// Clicks the link with the given text.
void clickLink(HelpBrowser* browser, const QString& text)
{
    // The first match is taken. "Tulostaminen" is both a link and a later heading, and the link
    // comes first in helpFile().
    const int at = browser->document()->find(text).selectionStart();
    QTextCursor cursor(browser->document());
    // One character in, so the click lands between the link's first two letters and not on its
    // left edge, where it could miss. The rectangle is in viewport coordinates, so the link must
    // be scrolled into view beforehand.
    cursor.setPosition(at + 1);
    const QPoint point = browser->cursorRect(cursor).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

} // namespace

// Qt Test runs init() before and cleanup() after each test and each data row. The tests share the
// toolkit's global state, the printer factory and the one help viewer, so each sets up what it
// needs and leaves the undoing to cleanup().
class OutputTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { suite::reset(); }
    // Undoing belongs here because a failed QCOMPARE or QVERIFY returns from the test at once, and
    // code at its end would be passed over. A viewer whose parent was a test's own Form has died
    // with that form by now, so helpViewer() must then give null, or the viewer would be deleted
    // twice.
    void cleanup()
    {
        setPrinterFactory(nullptr);
        if (HelpViewer* viewer = helpViewer())
            delete viewer;
    }

    // Each page drawn before endDoc() is a page of the same document.
    void printsOnePagePerPageDrawn()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tuloste.pdf"));
        setPrinterFactory(pdfPrinter(pdf));
        int drawn = 0;
        // A failed QVERIFY in here returns from the lambda only: the test is marked as failed and
        // goes on, with that page left out of the count.
        const PageDrawer draw = [&](QPainter& painter, const QRectF& area) {
            QVERIFY(painter.isActive());
            QVERIFY(!area.isEmpty());
            painter.drawText(area, QStringLiteral("Lukujärjestys"));
            ++drawn;
        };

        printPage(draw, QPageLayout::Landscape);
        endDoc();
        QCOMPARE(pdfPages(pdf), 1);

        // A second document on the same path. The file is written anew, so it has two pages and
        // not three, while the drawer's count runs on over both documents: 1 + 2 = 3.
        printPage(draw, QPageLayout::Landscape);
        printPage(draw, QPageLayout::Landscape);
        endDoc();
        QCOMPARE(pdfPages(pdf), 2);
        QCOMPARE(drawn, 3);
        endDoc(); // no document open: nothing happens
        QCOMPARE(pdfPages(pdf), 2);
    }

    // errorNumber() gives the number of the error raised by the call, and 0 where there was none.
    // A factory that returns no printer and a printer that can't write its file must both end in
    // 482.
    void printingFailures()
    {
        const PageDrawer draw = [](QPainter& painter, const QRectF& area) { painter.drawRect(area); };
        setPrinterFactory([] { return std::unique_ptr<QPrinter>(); }); // no printer at all
        QCOMPARE(errorNumber([&] { printPage(draw, QPageLayout::Landscape); }), 482);
        // The failed page opened no document, so ending it is no error.
        QCOMPARE(errorNumber([] { endDoc(); }), 0);

        QTemporaryDir dir;
        // The folder "eiole" is not created, so the output file can't be opened.
        setPrinterFactory(pdfPrinter(dir.filePath(QStringLiteral("eiole/tuloste.pdf"))));
        QCOMPARE(errorNumber([&] { printPage(draw, QPageLayout::Landscape); }), 482);

        // A failure leaves no half-open document behind.
        const QString pdf = dir.filePath(QStringLiteral("tuloste.pdf"));
        setPrinterFactory(pdfPrinter(pdf));
        printPage(draw, QPageLayout::Landscape);
        endDoc();
        QCOMPARE(pdfPages(pdf), 1);
    }

    // The save dialog opens in the documents folder where there is one,
    // otherwise in the home folder, never in the program's current folder.
    void documentsFolderExistsOrIsHome()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The guard runs on an early return too, so a failed comparison can't leave later tests
        // with the temporary home. A null value means that the variable was not set at all, which
        // differs from being set to nothing, so it is removed again.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        // On Linux, user-dirs.dirs in the config folder can name another documents folder.
        // Pointing at a folder that doesn't exist keeps the settings of whoever runs the tests out
        // of the result.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        QCOMPARE(documentsFolder(), QDir::homePath());
        // The folder appears between two calls in the same process, so the answer must be worked
        // out afresh on each call.
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        QCOMPARE(documentsFolder(), home.filePath(QStringLiteral("Documents")));
    }

    // A page saved as PDF is written whole or not at all: a folder that is
    // not there raises 75 and leaves no temporary file behind.
    void savedPdfIsWholeOrNothing()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sivu.pdf"));
        // Makes a page drawer that carries its own copy of the text, so it stays valid after the
        // argument is gone.
        const auto teksti = [](const QString& t) {
            return [t](QPainter& p, const QRectF& area) { p.drawText(area, t); };
        };
        savePdf(pdf, teksti(QStringLiteral("ensimmäinen")), QPageLayout::Landscape);
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(errorNumber([&] {
                     savePdf(dir.filePath(QStringLiteral("eiole/sivu.pdf")), teksti(QString()), QPageLayout::Landscape);
                 }),
                 75);
        // The good file from the first call must be the only one left in the folder, so a stray
        // temporary file would show up here as an extra name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sivu.pdf")});
    }

    void helpOpensAtItsContents_data()
    {
        QTest::addColumn<bool>("withContents");
        QTest::newRow("contents anchor") << true;
        QTest::newRow("no contents anchor: the top") << false;
    }
    void helpOpensAtItsContents()
    {
        QFETCH(bool, withContents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("viikkari.hlp"));
        QVERIFY(suite::writeFile(path, helpFile(withContents)));
        Form owner;
        owner.show();

        // The owner is passed as a native handle, yet the viewer must end up as a child of the
        // Form itself, which the parentWidget() check below confirms.
        showHelp(owner.nativeHandle(), path, 3, 0);
        HelpViewer* viewer = helpViewer();
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Viikkari – Ohje"));
        QVERIFY(!viewer->isModal());
        QCOMPARE(viewer->parentWidget(), &owner);
        HelpBrowser* browser = viewer->browser();
        // The letters ä match only if the file's bytes were read as UTF-8.
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Käyttäjät, kappale 3")));
        // Read without waiting, so the viewer must already have scrolled by the time its window is
        // exposed.
        const int scroll = browser->verticalScrollBar()->value();
        if (withContents) {
            QVERIFY(scroll > 0);
            QVERIFY(qAbs(scroll - anchorY(browser, QStringLiteral("sisallys"))) < 40);
        } else {
            QCOMPARE(scroll, 0);
        }
    }

    void theProgramsHelpOpensAtItsContents()
    {
        const QString path = QStringLiteral(VIIKKARI_SOURCE_DIR "/assets/viikkari.hlp");
        // Ends the test as skipped, not failed, where the file is absent.
        if (!QFile::exists(path))
            QSKIP("the help file is not in the tree");
        showHelp(static_cast<QWidget*>(nullptr), path);
        HelpViewer* viewer = helpViewer();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        HelpBrowser* browser = viewer->browser();
        const int contents = anchorY(browser, QStringLiteral("sisallys"));
        QVERIFY(contents >= 0);
        const QScrollBar* bar = browser->verticalScrollBar();
        // When the contents lie too near the end to reach the top of the window, the bar stops at
        // its maximum, and that counts as arrived.
        QVERIFY(qAbs(bar->value() - contents) < 40 || bar->value() == bar->maximum());
        QVERIFY2(browser->refused().isEmpty(), qPrintable(browser->refused().join(QLatin1Char(' '))));
    }

    void helpFileForTheLanguage_data()
    {
        // Each row gives a language code, the files to create and the file that must be chosen.
        // With all three present "sv" gives viikkari_sv.hlp; with only viikkari.hlp there, "sv"
        // falls back to that one, as does an empty code.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("chosen");
        const QStringList all{QStringLiteral("viikkari.hlp"), QStringLiteral("viikkari_sv.hlp"),
                              QStringLiteral("viikkari_en.hlp")};
        QTest::newRow("Finnish") << "fi" << all << "viikkari.hlp";
        QTest::newRow("Swedish") << "sv" << all << "viikkari_sv.hlp";
        QTest::newRow("English") << "en" << all << "viikkari_en.hlp";
        QTest::newRow("no language") << "" << all << "viikkari.hlp";
        QTest::newRow("Swedish, its file missing")
            << "sv" << QStringList{QStringLiteral("viikkari.hlp")} << "viikkari.hlp";
        QTest::newRow("English, a folder by its name")
            << "en" << QStringList{QStringLiteral("viikkari.hlp")} << "viikkari.hlp";
    }
    void helpFileForTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, present);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        for (const QString& name : present) {
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            else
                QVERIFY(suite::writeFile(dir.filePath(name), helpFile(true)));
        }
        QCOMPARE(helpFileFor(dir.path(), language), dir.filePath(chosen));
    }

    // Each language's help as the program ships it: it opens at its
    // contents, asks for nothing from outside, every link is to a topic of
    // the same file, and it has the Finnish help's topics, no more and no
    // fewer.
    void eachHelpLinksToItsOwnTopics_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("contents");
        QTest::newRow("Finnish") << "viikkari.hlp"
                                 << "fi"
                                 << "Sisällys";
        QTest::newRow("Swedish") << "viikkari_sv.hlp"
                                 << "sv"
                                 << "Innehåll";
        QTest::newRow("English") << "viikkari_en.hlp"
                                 << "en"
                                 << "Contents";
    }
    void eachHelpLinksToItsOwnTopics()
    {
        QFETCH(QString, file);
        QFETCH(QString, lang);
        QFETCH(QString, contents);
        const QString assets = QStringLiteral(VIIKKARI_SOURCE_DIR "/assets/");
        // Collects anchor names as a set and link targets in document order. A link whose text
        // changes format midway is split into several fragments with the same target, so a target
        // equal to the last one is dropped: "#a", "#a", "#b" gives "#a", "#b". A repeat further on
        // is kept.
        auto topicsAndLinks = [](const QTextDocument* document, QSet<QString>& topics, QStringList& links) {
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat format = it.fragment().charFormat();
                    for (const QString& name : format.anchorNames())
                        topics.insert(name);
                    // An anchor may carry a name and no target, so the target is checked as well.
                    if (format.isAnchor() && !format.anchorHref().isEmpty() &&
                        (links.isEmpty() || links.constLast() != format.anchorHref()))
                        links.append(format.anchorHref());
                }
            }
        };
        // The Finnish file is parsed without the viewer, as the yardstick for all rows. In the
        // Finnish row the file is thus compared with itself, and the other checks do the work.
        QTextDocument finnish;
        QFile source(assets + QStringLiteral("viikkari.hlp"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        finnish.setHtml(QString::fromUtf8(source.readAll()));
        QSet<QString> finnishTopics;
        QStringList finnishLinks;
        topicsAndLinks(&finnish, finnishTopics, finnishLinks);

        showHelp(static_cast<QWidget*>(nullptr), assets + file);
        HelpViewer* viewer = helpViewer();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        HelpBrowser* browser = viewer->browser();
        QVERIFY(browser->refused().isEmpty());
        QVERIFY(browser->toPlainText().contains(contents));
        QSet<QString> topics;
        QStringList links;
        topicsAndLinks(browser->document(), topics, links);
        QVERIFY(topics.contains(QStringLiteral("sisallys")));
        // Without a lower bound, a file with no links would pass the loop below unexamined.
        QVERIFY(links.size() > 20);
        for (const QString& link : links) {
            // The name without its "#" must be a topic here: "#tulostus" looks up "tulostus".
            QVERIFY2(link.startsWith(QLatin1Char('#')) && topics.contains(link.mid(1)),
                     qPrintable(file + QStringLiteral(": a link to ") + link));
        }
        // The difference is taken both ways, so that a failure names the topics lacking and those
        // in excess. A QSet has no fixed order, hence the sorting for a steady message.
        QStringList missing = (finnishTopics - topics).values();
        QStringList extra = (topics - finnishTopics).values();
        missing.sort();
        extra.sort();
        QVERIFY2(missing.isEmpty() && extra.isEmpty(),
                 qPrintable(file + QStringLiteral(" lacks the topics ") + missing.join(QLatin1Char(' ')) +
                            QStringLiteral(" and has the others' ") + extra.join(QLatin1Char(' '))));
        // Stricter than the topic sets: the links must also come in the same order and number as
        // in the Finnish help.
        QCOMPARE(links, finnishLinks);

        // The file says its language, for a screen reader's voice.
        QFile raw(assets + file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Searched in the raw bytes, so the tag must be written exactly so, for example <html
        // lang="sv"> with no other attribute.
        QVERIFY(raw.readAll().contains("<html lang=\"" + lang.toLatin1() + "\">"));

        // A link of the contents leads there.
        const int target = anchorY(browser, QStringLiteral("tulostus"));
        QVERIFY(target > 0);
        // Back to the top first, so that the position checked below can only come from following
        // the link.
        browser->verticalScrollBar()->setValue(0);
        // The signal is sent directly, since the link may be out of view; clicking with the mouse
        // is tested in helpFollowsOnlyItsOwnAnchors().
        emit browser->anchorClicked(QUrl(QStringLiteral("#tulostus")));
        QTRY_VERIFY(qAbs(browser->verticalScrollBar()->value() - target) < 40 ||
                    browser->verticalScrollBar()->value() == browser->verticalScrollBar()->maximum());
    }

    void helpFollowsOnlyItsOwnAnchors()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("viikkari.hlp"));
        QVERIFY(suite::writeFile(path, helpFile(true)));
        // The other file really exists, so the link to it can't fail merely for want of a target.
        QVERIFY(suite::writeFile(dir.filePath(QStringLiteral("muu.html")), "<p>Toinen tiedosto</p>"));
        showHelp(static_cast<QWidget*>(nullptr), path);
        HelpViewer* viewer = helpViewer();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        HelpBrowser* browser = viewer->browser();
        const QString text = browser->toPlainText();

        // The links that must do nothing come first. Following the third scrolls far down, and the
        // others would then be out of the mouse's reach.
        clickLink(browser, QStringLiteral("Verkkoon"));
        clickLink(browser, QStringLiteral("Muu tiedosto"));
        QCOMPARE(browser->toPlainText(), text);
        // QTextBrowser sets its source when it loads a document by address, so an empty one shows
        // that neither click led to such a load.
        QVERIFY(browser->source().isEmpty());

        clickLink(browser, QStringLiteral("Tulostaminen"));
        QTRY_VERIFY(qAbs(browser->verticalScrollBar()->value() - anchorY(browser, QStringLiteral("tulostus"))) < 40);
        QCOMPARE(browser->toPlainText(), text);
    }

    void helpLoadsNothingFromOutside()
    {
        // A picture beside the help file and in the working folder: neither
        // is read, and nothing comes from the network.
        QTemporaryDir dir;
        QImage picture(4, 4, QImage::Format_RGB32);
        // Solid red is fully opaque, so the picture, if it were read, would show an alpha of 255
        // at its first pixel and fail the check at the end.
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("kuva.png"))));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Made after the temporary folder and so run before it is removed: the process has left
        // the folder by then.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
        const QString path = dir.filePath(QStringLiteral("viikkari.hlp"));
        QVERIFY(suite::writeFile(path, helpFile(true)));
        showHelp(static_cast<QWidget*>(nullptr), path);
        HelpViewer* viewer = helpViewer();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        HelpBrowser* browser = viewer->browser();
        // The pictures are asked for as the document is laid out.
        QTRY_VERIFY(browser->refused().contains(QStringLiteral("kuva.png")));
        QVERIFY(browser->refused().contains(QStringLiteral("https://example.com/kuva.png")));
        for (const QString& url : {QStringLiteral("kuva.png"), QStringLiteral("https://example.com/kuva.png")}) {
            const QVariant loaded = browser->document()->resource(QTextDocument::ImageResource, QUrl(url));
            const QImage shown = qvariant_cast<QImage>(loaded);
            QVERIFY(shown.isNull() || qAlpha(shown.pixel(0, 0)) == 0);
        }
    }

    void helpWindowIsReusedAndTellsOfAMissingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("viikkari.hlp"));
        QVERIFY(suite::writeFile(path, helpFile(true)));
        showHelp(static_cast<QWidget*>(nullptr), path);
        HelpViewer* first = helpViewer();
        QVERIFY(first);

        const QString missing = dir.filePath(QStringLiteral("puuttuu.hlp"));
        showHelp(static_cast<QWidget*>(nullptr), missing);
        // The same pointer: a second call loads into the open window and makes no new one, even
        // when the file is missing.
        QCOMPARE(helpViewer(), first);
        QCOMPARE(first->browser()->toPlainText(), QStringLiteral("Ohjetiedostoa ei löytynyt: ") + missing);
        QVERIFY(first->isVisible());

        showHelp(static_cast<QWidget*>(nullptr), path, 2); // quit
        // Waits with the event loop running, since the window may go only after the call has
        // returned. Once it is gone, cleanup() has no viewer left to delete.
        QTRY_COMPARE(helpViewer(), nullptr);
    }
};

TOOLKIT_TEST(OutputTests);

#include "test_output.moc"
