// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/printer.h"

#include "toolkit/toolkiterror.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>

namespace toolkit {

namespace {

struct Document {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    int pages = 0;
};

PrinterFactory g_factory;
std::unique_ptr<Document> g_document;

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

Document& beginDocument()
{
    if (g_document)
        return *g_document;
    auto document = std::make_unique<Document>();
    document->printer = g_factory ? g_factory() : defaultPrinter();
    if (!document->printer)
        fail(errPrinter, QStringLiteral("oletustulostinta ei ole"));
    document->painter = std::make_unique<QPainter>();
    if (!document->painter->begin(document->printer.get()))
        fail(errPrinter, QStringLiteral("tulostus ei käynnisty"));
    g_document = std::move(document);
    return *g_document;
}

} // namespace

void printForm(QWidget* window)
{
    const QImage image = window->grab().toImage();
    Document& document = beginDocument();
    if (document.pages > 0 && !document.printer->newPage())
        fail(errPrinter, QStringLiteral("uusi sivu ei onnistu"));
    ++document.pages;
    if (image.isNull())
        return;

    QPainter& painter = *document.painter;
    const QRect area = painter.viewport(); // the printable area, in device pixels
    const double scale = qMin(static_cast<double>(area.width()) / image.width(),
                              static_cast<double>(area.height()) / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    const QRectF target(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                        size.width(), size.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void endDoc()
{
    if (!g_document)
        return;
    std::unique_ptr<Document> document = std::move(g_document);
    const bool ended = document->painter->end();
    if (!ended || document->printer->printerState() == QPrinter::Error)
        fail(errPrinter, QStringLiteral("tulostus ei valmistunut"));
}

void setPrinterFactory(PrinterFactory factory)
{
    g_factory = std::move(factory);
}

} // namespace toolkit
