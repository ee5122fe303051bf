// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/gridmodel.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace toolkit {

// The record selector's mark of the current row.
const QPixmap& currentRowMark()
{
    static const QPixmap mark = [] {
        QPixmap p(8, 10);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QApplication::palette().color(QPalette::WindowText));
        const QPointF points[] = {{1, 0}, {7, 5}, {1, 10}};
        painter.drawPolygon(points, 3);
        return p;
    }();
    return mark;
}

} // namespace toolkit
