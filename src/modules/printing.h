// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printing module: the code that needs Qt's printing library, built as a
// library of its own that the program loads when it first prints or shows a
// print preview (toolkit/printer.h is the program's side). A start that
// never prints never loads Qt PrintSupport.
//
// The module keeps no state of the program's but its open document and the
// printer factory of the tests; failures come back as values, so that no
// exception of the module's types crosses into the program (a page drawer of
// the program may still throw through it: the document is left open and the
// program's endDoc() lets it go).
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace modules
{

// Draws one page of a document. The painter is begun on the device; the
// rectangle is the printable area in the device's own pixels (origin at its
// top left), so the same drawing serves a printer, a PDF file and an image.
using PageDrawer = std::function<void(QPainter& painter, const QRectF& area)>;

// Where a printed document went: the printer's name as the system shows it,
// or the file that a printer writing to a file wrote.
struct PrintDestination {
    QString printer;
    QString file;
    bool isEmpty() const { return printer.isEmpty() && file.isEmpty(); }
};

// Where a document gets its printer (tests: a PDF file); a factory returning
// null means that there is no printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

// The margins of a drawn page, in millimetres; a printer that cannot print
// so near the edge keeps its own, larger ones.
inline constexpr QMarginsF pageMargins(10, 10, 10, 10);

struct PrintOutcome {
    enum Kind { done, noPrinter, failed };
    Kind kind = done;
    QString detail; // the reason of a failure, in Finnish
};

// The module's functions. version changes with any change of this table or
// of the types above, so that a module of another build is refused.
struct Printing {
    static constexpr int currentVersion = 1;
    int version;
    // The page on a new page of the document, begun on the printer in the
    // orientation with margins of 10 mm when none is open; title names it.
    PrintOutcome (*printPage)(const PageDrawer& draw, QPageLayout::Orientation orientation, const QString& title);
    // Ends the open document (nothing when none is open: an empty
    // destination); a job for the default printer goes to CUPS.
    PrintOutcome (*endDoc)(PrintDestination& to);
    // Qt's print preview with its print dialog, modal over parent.
    PrintOutcome (*preview)(QWidget* parent, const PageDrawer& draw, QPageLayout::Orientation orientation,
                            const QString& title);
    void (*setPrinterFactory)(PrinterFactory factory);
};

} // namespace modules

// The module's one exported symbol.
#define VIIKKARI_PRINTING_ENTRY "viikkari_printing"
extern "C" const modules::Printing* viikkari_printing();
