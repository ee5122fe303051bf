// SPDX-License-Identifier: GPL-3.0-or-later
// The grid filling its viewport, and the whole text of a cell that its cell
// cannot show.
#include "toolkit/grid.h"

#include "toolkit/gridmodel.h"
#include "toolkit/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace toolkit
{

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

namespace
{

// What a cell's frame and inner line can take at each side.
constexpr int frameRoom = 4;

// The height of a text laid out as the cells draw it, in lines that break
// between words, or inside a word that is wider than the room.
qreal wrappedHeight(const QString& text, const QFont& font, qreal width)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

int DBGrid::textRoom(int column, int cellWidth) const
{
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int first = -1, last = -1;
    for (auto& c : m_columns) {
        if (!c->m_visible)
            continue;
        if (first < 0)
            first = c->m_index;
        last = c->m_index;
    }
    return cellWidth - 2 * margin - (column == first ? frameRoom : 0) - (column == last ? frameRoom : 0);
}

int DBGrid::neededRowHeight(int row) const
{
    int need = 0;
    QHeaderView* h = horizontalHeader();
    for (auto& c : m_columns) {
        if (!c->m_visible || !c->wrapText() || c->m_index >= h->count())
            continue;
        const QModelIndex index = m_model->index(row, c->m_index);
        const QString text = displayText(index);
        if (text.isEmpty())
            continue;
        QFont f = font();
        if (lookOf(index).bold)
            f.setBold(true);
        const qreal height = wrappedHeight(text, f, textRoom(c->m_index, h->sectionSize(c->m_index)));
        need = std::max(need, static_cast<int>(std::ceil(height)) + 2 * frameRoom + 1);
    }
    return need;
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
    const int rows = m_model->rowCount();
    const int base = std::max(1, v->defaultSectionSize());

    // Columns: those without a width of their own share what the others
    // leave (less a vertical scroll bar when the rows do not fit).
    auto placeColumns = [&](bool scrolls) {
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
        if (sharing.empty())
            return;
        const int n = static_cast<int>(sharing.size());
        // Wide enough for the longest word of their texts, so that no word
        // is broken; the grid scrolls sideways when the columns need more.
        int least = fontMetrics().averageCharWidth() * 3;
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        for (GridColumn* c : sharing) {
            if (!c->wrapText())
                continue;
            for (int r = 0; r < rows; ++r) {
                const QModelIndex index = m_model->index(r, c->m_index);
                const QString text = displayText(index);
                if (text.isEmpty())
                    continue;
                QFont f = font();
                if (lookOf(index).bold)
                    f.setBold(true);
                const QFontMetrics fm(f);
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    least = std::max(least, fm.horizontalAdvance(word) + 2 * margin + 2 * frameRoom + 1);
            }
        }
        const int each = std::max(least, width / n);
        const int extra = each > least ? std::max(0, width - each * n) : 0;
        for (int i = 0; i < n; ++i) {
            GridColumn* c = sharing[static_cast<size_t>(i)];
            c->m_fillPx = each + (i < extra ? 1 : 0);
            if (c->m_index < h->count())
                h->resizeSection(c->m_index, c->m_fillPx);
        }
    };
    // Rows: each as tall as its text needs, at least the row height.
    std::vector<int> need(static_cast<size_t>(std::max(0, rows)));
    auto measure = [&] {
        long total = 0;
        for (int r = 0; r < rows; ++r) {
            need[static_cast<size_t>(r)] = std::max(base, neededRowHeight(r));
            total += need[static_cast<size_t>(r)];
        }
        return total;
    };
    placeColumns(false);
    bool scrolls = measure() > room.height();
    if (scrolls) {
        // Narrower columns beside the scroll bar may need taller rows.
        placeColumns(true);
        measure();
    }
    if (!scrolls && rows > 0) {
        // What the rows leave goes to the lowest of them first, so that the
        // rows look even: the smallest height t with every row at t or its
        // need, whichever is more, filling the room.
        std::vector<int> sorted = need;
        std::sort(sorted.begin(), sorted.end());
        long rest = room.height();
        int level = 0;
        int below = rows;
        for (int i = rows - 1; i >= 0; --i) {
            // The rows from 0 to i share what the taller ones leave.
            below = i + 1;
            level = static_cast<int>(rest / below);
            if (level >= sorted[static_cast<size_t>(i)])
                break;
            rest -= sorted[static_cast<size_t>(i)];
        }
        long used = 0;
        std::vector<int> size(need.size());
        for (int r = 0; r < rows; ++r) {
            size[static_cast<size_t>(r)] = std::max(need[static_cast<size_t>(r)], level);
            used += size[static_cast<size_t>(r)];
        }
        // The pixels left by the division, one each to the first rows at the level.
        long left = room.height() - used;
        for (int r = 0; r < rows && left > 0; ++r) {
            if (size[static_cast<size_t>(r)] == level) {
                ++size[static_cast<size_t>(r)];
                --left;
            }
        }
        for (int r = 0; r < rows; ++r)
            v->resizeSection(r, size[static_cast<size_t>(r)]);
    } else {
        for (int r = 0; r < rows; ++r)
            v->resizeSection(r, need[static_cast<size_t>(r)]);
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
    const GridColumn* c = columnAt(index.column());
    QFont f = font();
    if (lookOf(index).bold)
        f.setBold(true);
    const int room = textRoom(index.column(), cell.width());
    bool whole;
    if (c && c->wrapText()) {
        whole = std::ceil(wrappedHeight(text, f, room)) + 2 * frameRoom <= cell.height();
    } else {
        const QFontMetrics fm(f);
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
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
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
    if (!more) {
        // The lines as laid out here, a word wider than the cell broken
        // where it meets the edge (the style would let it run out of the
        // cell and cut it).
        if (lines.size() < 2)
            return;
        QString shown;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                shown += QChar::LineSeparator;
            QString part = text.mid(lines[i].start, lines[i].length);
            while (!part.isEmpty() && (part.back() == QChar::LineSeparator || part.back().isSpace()))
                part.chop(1);
            shown += part;
        }
        option.text = shown;
        return;
    }
    QString shown;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        shown += text.mid(lines[i].start, lines[i].length).trimmed() + QChar::LineSeparator;
    const QString rest = text.mid(lines.back().start).simplified();
    shown += QFontMetrics(option.font).elidedText(rest, Qt::ElideRight, static_cast<int>(width));
    option.text = shown;
}

} // namespace toolkit
