// SPDX-License-Identifier: GPL-3.0-or-later
// The grid filling its viewport, and the whole text of a cell that its cell
// cannot show.
#include "toolkit/grid.h"

#include "toolkit/gridmodel.h"
#include "toolkit/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <climits>

namespace toolkit {

void DBGrid::setFillViewport(bool on)
{
    m_fill = on;
    if (on) {
        fitToViewport();
        return;
    }
    for (auto& c : m_columns)
        c->m_fillPx = -1;
    applyColumns();
    const int size = verticalHeader()->defaultSectionSize();
    for (int r = 0; r < m_model->rowCount(); ++r)
        verticalHeader()->resizeSection(r, size);
}

void DBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitToViewport();
}

void DBGrid::fitToViewport()
{
    if (!m_fill || m_fitting || m_resetting)
        return;
    m_fitting = true;
    QHeaderView* v = verticalHeader();
    QHeaderView* h = horizontalHeader();
    // The room inside the frame and the headers, without scroll bars.
    const QSize room = maximumViewportSize();

    // Rows: all of them share the height when each gets at least the row
    // height; otherwise each keeps the row height and the grid scrolls.
    const int rows = m_model->rowCount();
    const int base = std::max(1, v->defaultSectionSize());
    bool scrolls = false;
    if (rows > 0) {
        if (rows * base <= room.height()) {
            const int each = room.height() / rows;
            const int extra = room.height() % rows;
            for (int r = 0; r < rows; ++r)
                v->resizeSection(r, each + (r < extra ? 1 : 0));
        } else {
            scrolls = true;
            for (int r = 0; r < rows; ++r)
                v->resizeSection(r, base);
        }
    }

    // Columns: those without a width of their own share what the others leave.
    int width = room.width() - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
    std::vector<GridColumn*> sharing;
    for (auto& c : m_columns) {
        if (!c->m_visible)
            continue;
        if (c->m_widthSet)
            width -= std::max(0, px(c->m_widthTwips));
        else
            sharing.push_back(c.get());
    }
    if (!sharing.empty()) {
        const int n = static_cast<int>(sharing.size());
        const int least = fontMetrics().averageCharWidth() * 3;
        const int each = std::max(least, width / n);
        const int extra = each > least ? std::max(0, width - each * n) : 0;
        for (int i = 0; i < n; ++i) {
            GridColumn* c = sharing[static_cast<size_t>(i)];
            c->m_fillPx = each + (i < extra ? 1 : 0);
            if (c->m_index < h->count())
                h->resizeSection(c->m_index, c->m_fillPx);
        }
    }
    m_fitting = false;
}

QString DBGrid::cutText(const QModelIndex& index) const
{
    if (!index.isValid())
        return QString();
    const QString text = displayText(index);
    if (text.isEmpty())
        return QString();
    const QRect cell = visualRect(index);
    if (cell.isEmpty())
        return text;
    // The delegate's text area: the cell less a margin at each side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = cell.width() - 2 * margin;
    const QFontMetrics fm(font());
    const GridColumn* c = columnAt(index.column());
    bool whole;
    if (c && c->wrapText()) {
        const QRect needed = fm.boundingRect(QRect(0, 0, room, INT_MAX / 2), Qt::TextWordWrap, text);
        whole = needed.width() <= room && needed.height() <= cell.height();
    } else {
        whole = fm.horizontalAdvance(text) <= room && fm.height() <= cell.height();
    }
    return whole ? QString() : text;
}

void DBGrid::fitText(QStyleOptionViewItem& option) const
{
    if (!(option.features & QStyleOptionViewItem::WrapText) || option.text.isEmpty())
        return;
    // The text area as the style lays it out, less its margin at each side.
    const QRect area = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const qreal width = area.width() - 2 * margin;
    if (width <= 0)
        return;
    QString text = option.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, option.font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    struct Line {
        int start, length;
    };
    std::vector<Line> lines;
    qreal height = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (height + line.height() > area.height() + 0.5 && !lines.empty()) {
            more = true;
            break;
        }
        height += line.height();
        lines.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    if (!more)
        return;
    QString shown;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        shown += text.mid(lines[i].start, lines[i].length).trimmed() + QChar::LineSeparator;
    const QString rest = text.mid(lines.back().start).simplified();
    shown += QFontMetrics(option.font).elidedText(rest, Qt::ElideRight, static_cast<int>(width));
    option.text = shown;
}

} // namespace toolkit
