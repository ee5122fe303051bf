// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/printer.h"
#include "toolkit/tekstit.h"

#include "toolkit/msgbox.h"
#include "toolkit/toolkiterror.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <dlfcn.h>

namespace toolkit
{

namespace
{

// CUPS is loaded when the first job goes out to it, not with the program:
// the library and what it brings along (TLS, Kerberos, Avahi) would cost
// every start their loading and some 3 MiB of memory.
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
    if (!c.printFile || !c.lastErrorString)
        fail(errPrinter, toolkit::Tekstit::tr("tulostusjärjestelmää (CUPS) ei löydy"));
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

PrinterFactory g_factory;
std::unique_ptr<Document> g_document;
QList<QString> g_fileAnswers;
QList<AskedFile> g_asked;

// The margins of a drawn page; a printer that cannot print so near the edge
// keeps its own, larger ones.
const QMarginsF pageMargins(10, 10, 10, 10);

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

// The printer for a new document, in the orientation asked for and with
// the pages' margins.
Document& beginDocument(QPageLayout::Orientation orientation, const QString& title)
{
    if (g_document)
        return *g_document;
    auto document = std::make_unique<Document>();
    document->printer = g_factory ? g_factory() : defaultPrinter();
    if (!document->printer)
        throw NoDefaultPrinter();
    document->title = title.isEmpty() ? programTitle() : title;
    document->printer->setDocName(document->title);
    if (!g_factory && document->printer->outputFormat() == QPrinter::NativeFormat) {
        document->queue = document->printer->printerName();
        document->spool = std::make_unique<QTemporaryDir>();
        if (!document->spool->isValid())
            fail(errPrinter, toolkit::Tekstit::tr("tulostus ei käynnisty"));
        document->printer->setOutputFormat(QPrinter::PdfFormat); // keeps the printer's page size
        document->printer->setOutputFileName(document->spool->filePath(QStringLiteral("tuloste.pdf")));
    }
    document->printer->setPageOrientation(orientation);
    document->printer->setPageMargins(pageMargins, QPageLayout::Millimeter);
    document->painter = std::make_unique<QPainter>();
    if (!document->painter->begin(document->printer.get()))
        fail(errPrinter, toolkit::Tekstit::tr("tulostus ei käynnisty"));
    g_document = std::move(document);
    return *g_document;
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
    if (!g_document)
        return {};
    std::unique_ptr<Document> document = std::move(g_document);
    const bool ended = document->painter->end();
    if (!ended || document->printer->printerState() == QPrinter::Error)
        fail(errPrinter, toolkit::Tekstit::tr("tulostus ei valmistunut"));
    if (document->queue.isEmpty()) {
        PrintDestination to;
        to.printer = document->printer->printerName();
        if (to.printer.isEmpty())
            to.file = document->printer->outputFileName();
        return to;
    }
    // CUPS names the queue without an instance ("printer/instance").
    const QByteArray queue = document->queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray file = QFile::encodeName(document->printer->outputFileName());
    const QByteArray title = document->title.toUtf8();
    const Cups& c = cups();
    if (c.printFile(queue.constData(), file.constData(), title.constData(), 0, nullptr) == 0)
        fail(errPrinter, QString::fromUtf8(c.lastErrorString()));
    // The name the printer settings show, where the system gives one.
    const QString description = QPrinterInfo::printerInfo(document->queue).description();
    return PrintDestination{description.isEmpty() ? document->queue : description, QString()};
}

void printPage(const PageDrawer& draw, QPageLayout::Orientation orientation, const QString& documentName)
{
    Document& document = beginDocument(orientation, documentName);
    if (document.pages > 0 && !document.printer->newPage())
        fail(errPrinter, toolkit::Tekstit::tr("uusi sivu ei onnistu"));
    ++document.pages;
    QPainter& painter = *document.painter;
    painter.save();
    draw(painter, printableArea(painter));
    painter.restore();
}

void savePdf(const QString& path, const PageDrawer& draw, QPageLayout::Orientation orientation)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(errFileAccess, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setCreator(programTitle());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, pageMargins, QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            fail(errFileAccess, toolkit::Tekstit::tr("PDF-tiedostoa ei voi kirjoittaa"));
        }
        draw(painter, printableArea(painter));
        painter.end();
    }
    if (!file.commit())
        fail(errFileAccess, file.errorString());
}

void printPreview(QWidget* parent, const PageDrawer& draw, QPageLayout::Orientation orientation,
                  const QString& documentName)
{
    std::unique_ptr<QPrinter> printer = g_factory ? g_factory() : defaultPrinter();
    if (!printer) {
        // No printer: the dialog can still write a PDF file.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    printer->setDocName(documentName.isEmpty() ? programTitle() : documentName);
    printer->setPageOrientation(orientation);
    printer->setPageMargins(pageMargins, QPageLayout::Millimeter);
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
}

void setPrinterFactory(PrinterFactory factory)
{
    g_factory = std::move(factory);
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
