// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing on the default printer without a dialog, a page saved as a PDF
// file, Qt's print preview with its print dialog, and the save-file dialog.
#include "modules/printing.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;

namespace toolkit
{

// Printing and the print preview run in the printing module, which is loaded
// when one of them is first used (toolkit/modules.h): a module that cannot be
// loaded raises 48 with the reason. The PDF file needs no module.

// Draws one page of a document. The painter is begun on the device; the
// rectangle is the printable area in the device's own pixels (origin at its
// top left), so the same drawing serves a printer, a PDF file and an image.
using PageDrawer = modules::PageDrawer;

// Draws a page with draw on the current page of the printer's document: the
// first page begins a document on the default printer in the given
// orientation, a further page before endDoc() goes on a new page of it. The
// page keeps margins of at least 10 mm. No default printer raises 482
// "... : oletustulostinta ei ole"; a printer that does not start raises 482
// "... : tulostus ei käynnisty". The document name is the print job's title
// (the program's title when empty).
void printPage(const PageDrawer& draw, QPageLayout::Orientation orientation, const QString& documentName = QString());

// Ends the current document, so that what was printed goes out. Does
// nothing when no document is open; 482 when the printer reports a failure.
// A document for the default printer goes to CUPS as a PDF file of the
// printer's page size; a queue that refuses it (not accepting jobs, gone,
// no CUPS) raises 482 with CUPS's reason.
// Returns where the document went: the printer's name as the system shows
// it, or the file a printer writing to a file wrote; empty when no
// document was open.
using PrintDestination = modules::PrintDestination;
PrintDestination endDoc();

// Writes one page drawn by draw as an A4 PDF file, with 10 mm margins. The
// file is written whole under a temporary name and then put in place, so a
// failure never leaves half a file. A file that cannot be written raises 75
// with the system's reason.
void savePdf(const QString& path, const PageDrawer& draw, QPageLayout::Orientation orientation);

// Qt's print preview (modal) of one page drawn by draw, on the default
// printer or, without one, a PDF file; its print button opens Qt's print
// dialog, where the printer, the pages and a PDF file can be chosen. The
// document name is the job's title and the PDF file's proposed name.
void printPreview(QWidget* parent, const PageDrawer& draw, QPageLayout::Orientation orientation,
                  const QString& documentName = QString());

// Where printPage and printPreview get their printer (tests: a PDF file).
// Null goes back to the default printer. A factory returning null means that
// there is no printer.
using PrinterFactory = modules::PrinterFactory;
void setPrinterFactory(PrinterFactory factory);

// The user's documents folder (the home folder when the system names none
// or the folder does not exist).
QString documentsFolder();

// Asks for the name of a file to save, in Qt's save dialog (which asks
// before replacing a file) opening at proposedPath. Returns the chosen path,
// or an empty string when the user cancels. When an answer has been queued,
// no dialog is shown and the first queued answer is returned. Every question
// is recorded either way.
QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath, const QString& filter);

struct AskedFile {
    QString title;
    QString proposedPath;
    QString filter;
};

// The test seam of saveFileName.
class FileDialogSeam
{
public:
    // The next saveFileName returns this path (empty: cancelled).
    static void queueAnswer(const QString& path);
    static QList<AskedFile> asked();
    static void clear();
};

} // namespace toolkit
