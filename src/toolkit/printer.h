// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing an image of a window on the default printer. No dialog is shown.
#include <QPrinter>
#include <QWidget>

#include <functional>
#include <memory>

namespace toolkit {

// Prints an image of the window's client area (QWidget::grab) on the
// current page of the printer's document, scaled to fit the printable area
// with its proportions kept, centred on the page. The first print begins a
// document on the default printer; a further print before endDoc() goes on
// a new page of the same document. No default printer, or a printer that
// does not start, raises 482.
void printForm(QWidget* window);

// Ends the current document, so that what was printed goes out. Does
// nothing when no document is open; 482 when the printer reports a failure.
void endDoc();

// Where printForm gets its printer (tests: a PDF file). Null goes back to the
// default printer. A factory returning null means that there is no printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterFactory(PrinterFactory factory);

} // namespace toolkit
