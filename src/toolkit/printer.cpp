// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/printer.h"
#include "toolkit/tekstit.h"

#include "toolkit/modules.h"
#include "toolkit/msgbox.h"
#include "toolkit/toolkiterror.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace toolkit
{

namespace
{

// Answers leave from the front, so saveFileName gives them out in the order they were queued.
QList<QString> g_fileAnswers;
QList<AskedFile> g_asked;

// The printing module, loaded with the first print or preview.
const modules::Printing& printing()
{
    static const modules::Printing* module = nullptr;
    // The pointer is kept only once the table has passed its check, so a load that raised leaves
    // it null and the next call tries again.
    if (!module) {
        using Entry = const modules::Printing* (*)();
        const modules::Printing* table = reinterpret_cast<Entry>(moduleSymbol("tulostus", VIIKKARI_PRINTING_ENTRY))();
        // The version is compared before any function of the table is called, since a table of
        // another version may be laid out differently.
        if (!table || table->version != modules::Printing::currentVersion)
            fail(errModule, toolkit::Tekstit::tr("tulostusosa on eri versiota kuin ohjelma"));
        module = table;
    }
    return *module;
}

// The module reports failure by value; this turns it into the toolkit's exceptions, so the callers
// below carry on only after done.
void check(const modules::PrintOutcome& outcome)
{
    switch (outcome.kind) {
    case modules::PrintOutcome::done: return;
    case modules::PrintOutcome::noPrinter: throw NoDefaultPrinter();
    case modules::PrintOutcome::failed: fail(errPrinter, outcome.detail);
    }
}

QString titleOr(const QString& documentName)
{
    return documentName.isEmpty() ? programTitle() : documentName;
}

// The printable area of a painter's device, in its pixels.
QRectF printableArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return QRectF(0, 0, device->width(), device->height());
}

} // namespace

PrintDestination endDoc()
{
    PrintDestination to;
    // A failure raises here, so a caller gets a destination only from a document that ended well.
    check(printing().endDoc(to));
    return to;
}

void printPage(const PageDrawer& draw, QPageLayout::Orientation orientation, const QString& documentName)
{
    check(printing().printPage(draw, orientation, titleOr(documentName)));
}

void savePdf(const QString& path, const PageDrawer& draw, QPageLayout::Orientation orientation)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(errFileAccess, file.errorString());
    {
        // The writer lives in its own block, so it is gone before the file is committed.
        QPdfWriter writer(&file);
        writer.setCreator(programTitle());
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), orientation, modules::pageMargins, QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            fail(errFileAccess, toolkit::Tekstit::tr("PDF-tiedostoa ei voi kirjoittaa"));
        }
        // If draw throws, the file is destroyed uncommitted, and what stood at path before stays.
        draw(painter, printableArea(painter));
        // Ending the painter writes the rest of the PDF, which must reach the file before
        // commit().
        painter.end();
    }
    // A write that failed earlier, while the page was being drawn, also makes commit() fail, so it
    // is reported here.
    if (!file.commit())
        fail(errFileAccess, file.errorString());
}

void printPreview(QWidget* parent, const PageDrawer& draw, QPageLayout::Orientation orientation,
                  const QString& documentName)
{
    check(printing().preview(parent, draw, orientation, titleOr(documentName)));
}

void setPrinterFactory(PrinterFactory factory)
{
    // Setting a factory loads the module too, so this can raise what a first print raises.
    printing().setPrinterFactory(std::move(factory));
}

QString documentsFolder()
{
    // The system names the folder even where it has never been made; the
    // save dialog would then open in the current folder instead.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath, const QString& filter)
{
    // Recorded before an answer is sought, so a cancelled question is listed as well.
    g_asked.append(AskedFile{title, proposedPath, filter});
    if (!g_fileAnswers.isEmpty())
        return g_fileAnswers.takeFirst();
    return QFileDialog::getSaveFileName(parent, title, proposedPath, filter);
}

void FileDialogSeam::queueAnswer(const QString& path)
{
    g_fileAnswers.append(path);
}

QList<AskedFile> FileDialogSeam::asked()
{
    return g_asked;
}

void FileDialogSeam::clear()
{
    g_fileAnswers.clear();
    g_asked.clear();
}

} // namespace toolkit
