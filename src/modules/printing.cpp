// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module: documents on the default printer (through CUPS, which
// says whether it took the job) and Qt's print preview.
// Its texts are in the program's translation context.
#include "modules/printing.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <dlfcn.h>

namespace
{

using modules::PrintOutcome;

PrintOutcome failed(const QString& detail)
{
    return PrintOutcome{PrintOutcome::failed, detail};
}

// CUPS is loaded when the first job goes out to it, not with the module:
// the library and what it brings along (TLS, Kerberos, Avahi) would cost
// some 3 MiB of memory to a print preview too.
struct Cups {
    int (*printFile)(const char*, const char*, const char*, int, cups_option_t*) = nullptr;
    const char* (*lastErrorString)() = nullptr;
};

const Cups& cups()
{
    static const Cups c = [] {
        Cups found;
        if (void* lib = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
            found.printFile = reinterpret_cast<decltype(found.printFile)>(::dlsym(lib, "cupsPrintFile"));
            found.lastErrorString =
                reinterpret_cast<decltype(found.lastErrorString)>(::dlsym(lib, "cupsLastErrorString"));
        }
        return found;
    }();
    return c;
}

struct Document {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    int pages = 0;
    // A document for the default printer is drawn into a PDF file of the
    // printer's page size and handed to CUPS at the end, which says whether
    // it took the job (Qt's own CUPS engine drops that answer).
    QString queue;
    QString title;
    std::unique_ptr<QTemporaryDir> spool;
};

modules::PrinterFactory g_factory;
std::unique_ptr<Document> g_document;

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// The open document, or a new one on the printer in the orientation asked
// for, with the page's margins.
PrintOutcome beginDocument(QPageLayout::Orientation orientation, const QString& title)
{
    if (g_document)
        return {};
    auto document = std::make_unique<Document>();
    document->printer = g_factory ? g_factory() : defaultPrinter();
    if (!document->printer)
        return PrintOutcome{PrintOutcome::noPrinter, QString()};
    document->title = title;
    document->printer->setDocName(document->title);
    if (!g_factory && document->printer->outputFormat() == QPrinter::NativeFormat) {
        document->queue = document->printer->printerName();
        document->spool = std::make_unique<QTemporaryDir>();
        if (!document->spool->isValid())
            return failed(QCoreApplication::translate("Ohjelma", "tulostus ei käynnisty"));
        document->printer->setOutputFormat(QPrinter::PdfFormat); // keeps the printer's page size
        document->printer->setOutputFileName(document->spool->filePath(QStringLiteral("tuloste.pdf")));
    }
    document->printer->setPageOrientation(orientation);
    document->printer->setPageMargins(modules::pageMargins, QPageLayout::Millimeter);
    document->painter = std::make_unique<QPainter>();
    if (!document->painter->begin(document->printer.get()))
        return failed(QCoreApplication::translate("Ohjelma", "tulostus ei käynnisty"));
    g_document = std::move(document);
    return {};
}

// The printable area of a painter's device, in its pixels.
QRectF printableArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return QRectF(0, 0, device->width(), device->height());
}

PrintOutcome printPage(const modules::PageDrawer& draw, QPageLayout::Orientation orientation, const QString& title)
{
    const PrintOutcome begun = beginDocument(orientation, title);
    if (begun.kind != PrintOutcome::done)
        return begun;
    Document& document = *g_document;
    if (document.pages > 0 && !document.printer->newPage())
        return failed(QCoreApplication::translate("Ohjelma", "uusi sivu ei onnistu"));
    ++document.pages;
    QPainter& painter = *document.painter;
    painter.save();
    draw(painter, printableArea(painter));
    painter.restore();
    return {};
}

PrintOutcome endDoc(modules::PrintDestination& to)
{
    to = {};
    if (!g_document)
        return {};
    std::unique_ptr<Document> document = std::move(g_document);
    const bool ended = document->painter->end();
    if (!ended || document->printer->printerState() == QPrinter::Error)
        return failed(QCoreApplication::translate("Ohjelma", "tulostus ei valmistunut"));
    if (document->queue.isEmpty()) {
        to.printer = document->printer->printerName();
        if (to.printer.isEmpty())
            to.file = document->printer->outputFileName();
        return {};
    }
    // CUPS names the queue without an instance ("printer/instance").
    const QByteArray queue = document->queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray file = QFile::encodeName(document->printer->outputFileName());
    const QByteArray title = document->title.toUtf8();
    const Cups& c = cups();
    if (!c.printFile || !c.lastErrorString)
        return failed(QCoreApplication::translate("Ohjelma", "tulostusjärjestelmää (CUPS) ei löydy"));
    if (c.printFile(queue.constData(), file.constData(), title.constData(), 0, nullptr) == 0)
        return failed(QString::fromUtf8(c.lastErrorString()));
    // The name the printer settings show, where the system gives one.
    const QString description = QPrinterInfo::printerInfo(document->queue).description();
    to.printer = description.isEmpty() ? document->queue : description;
    return {};
}

PrintOutcome preview(QWidget* parent, const modules::PageDrawer& draw, QPageLayout::Orientation orientation,
                     const QString& title)
{
    std::unique_ptr<QPrinter> printer = g_factory ? g_factory() : defaultPrinter();
    if (!printer) {
        // No printer: the dialog can still write a PDF file.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    printer->setDocName(title);
    printer->setPageOrientation(orientation);
    printer->setPageMargins(modules::pageMargins, QPageLayout::Millimeter);
    QPrintPreviewDialog dialog(printer.get(), parent);
    dialog.setObjectName(QStringLiteral("esikatselu"));
    // Large enough to read the page: most of the screen the window is on.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog.resize(area.width() * 4 / 5, area.height() * 4 / 5);
    }
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&draw](QPrinter* p) {
        QPainter painter;
        if (!painter.begin(p))
            return;
        try {
            draw(painter, printableArea(painter));
        } catch (const std::exception&) {
            // Nothing crosses the dialog's event loop: the page stays as drawn.
        }
        painter.end();
    });
    dialog.exec();
    return {};
}

void setPrinterFactory(modules::PrinterFactory factory)
{
    g_factory = std::move(factory);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const modules::Printing* viikkari_printing()
{
    static const modules::Printing table{modules::Printing::currentVersion, printPage, endDoc, preview,
                                         setPrinterFactory};
    return &table;
}
