// SPDX-License-Identifier: GPL-3.0-or-later
// The grid filling its viewport, and the whole text of a cell that its cell
// cannot show.
#include "toolkit/grid.h"

#include "files/ascii.h"
#include "toolkit/gridmodel.h"
#include "toolkit/guard.h"
#include "toolkit/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <utility>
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
    m_sharedPx.clear();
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

// The rows' heights when they fit the room: what they leave goes to the
// lowest of them first, so that the rows look even: the smallest height t
// with every row at t or its need, whichever is more, filling the room; the
// pixels left by the division one each to the first rows at that height.
std::vector<int> evenHeights(const std::vector<int>& need, long room)
{
    if (need.empty())
        return need;
    std::vector<int> sorted = need;
    std::sort(sorted.begin(), sorted.end());
    long rest = room;
    int level = 0;
    for (std::size_t i = sorted.size(); i-- > 0;) {
        // The rows from 0 to i share what the taller ones leave.
        level = static_cast<int>(rest / static_cast<long>(i + 1));
        if (level >= sorted[i])
            break;
        rest -= sorted[i];
    }
    std::vector<int> size(need.size());
    long used = 0;
    for (std::size_t r = 0; r < need.size(); ++r) {
        size[r] = std::max(need[r], level);
        used += size[r];
    }
    long left = room - used;
    for (std::size_t r = 0; r < size.size() && left > 0; ++r) {
        if (size[r] == level) {
            ++size[r];
            --left;
        }
    }
    return size;
}

} // namespace

int DBGrid::textRoom(int column, int cellWidth) const
{
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int first = -1, last = -1;
    for (auto& c : m_columns) {
        if (!c->visible())
            continue;
        if (first < 0)
            first = c->index();
        last = c->index();
    }
    return cellWidth - 2 * margin - (column == first ? frameRoom : 0) - (column == last ? frameRoom : 0);
}

QFont DBGrid::textFont(const QModelIndex& index) const
{
    QFont f = font();
    if (lookOf(index).bold)
        f.setBold(true);
    return f;
}

DBGrid::TextMeasure& DBGrid::measureOf(const QString& text, bool bold) const
{
    // A week holds a hundred texts or so: many more are of weeks gone.
    constexpr qsizetype kept = 1024;
    QHash<QString, TextMeasure>& measures = m_measures[bold ? 1 : 0];
    if (measures.size() >= kept && !measures.contains(text))
        measures.clear();
    return measures[text];
}

qreal DBGrid::wrappedHeightOf(const QString& text, bool bold, int room) const
{
    TextMeasure& m = measureOf(text, bold);
    if (m.room != room) {
        QFont f = font();
        if (bold)
            f.setBold(true);
        m.height = wrappedHeight(text, f, room);
        m.room = room;
    }
    return m.height;
}

int DBGrid::neededRowHeight(int row) const
{
    int need = 0;
    QHeaderView* h = horizontalHeader();
    // The cell is drawn inside the grid's line, which takes a pixel of its
    // column: a text that fits the column but not the cell wraps once more.
    const int line = showGrid() ? 1 : 0;
    for (auto& c : m_columns) {
        if (!c->visible() || !c->wrapText() || c->index() >= h->count())
            continue;
        const QModelIndex index = m_model->index(row, c->index());
        const QString text = displayText(index);
        if (text.isEmpty())
            continue;
        const qreal height =
            wrappedHeightOf(text, lookOf(index).bold, textRoom(c->index(), h->sectionSize(c->index()) - line));
        need = std::max(need, static_cast<int>(std::ceil(height)) + 2 * frameRoom + 1);
    }
    return need;
}

DBGrid::FitOnce::FitOnce(DBGrid& grid) : m_grid(&grid)
{
    ++grid.m_fitHeld;
}

DBGrid::FitOnce::~FitOnce()
{
    if (!m_grid || --m_grid->m_fitHeld > 0)
        return;
    // The headers first, on their sections as they now stand (a reset lays
    // them out at the next paint): the fit takes the room they leave.
    if (std::exchange(m_grid->m_geometriesWanted, false)) {
        passOver([&] {
            m_grid->executeDelayedItemsLayout();
            m_grid->updateGeometries();
        });
    }
    if (!m_grid->m_fitWanted)
        return;
    m_grid->m_fitWanted = false;
    // As each step's own fit was: a failure costs the fit alone.
    passOver([&] { m_grid->fitToViewport(); });
}

void DBGrid::updateGeometries()
{
    if (m_fitHeld > 0) {
        m_geometriesWanted = true;
        return;
    }
    QTableView::updateGeometries();
}

void DBGrid::fitToViewport()
{
    if (!m_fill || m_fitting || m_resetting)
        return;
    if (m_fitHeld > 0) {
        m_fitWanted = true;
        return;
    }
    m_fitting = true;
    if (font() != m_measuredFont) {
        m_measures[0].clear();
        m_measures[1].clear();
        m_measuredFont = font();
    }
    // The room inside the frame and the headers, without scroll bars.
    const QSize room = maximumViewportSize();
    shareColumns(room.width());
    std::vector<int> need = rowNeeds();
    const bool scrolls = std::accumulate(need.begin(), need.end(), 0L) > room.height();
    if (scrolls) {
        // Narrower columns beside the scroll bar may need taller rows.
        shareColumns(room.width() - verticalScrollBar()->sizeHint().width());
        need = rowNeeds();
    }
    const std::vector<int> heights = scrolls ? need : evenHeights(need, room.height());
    QHeaderView* v = verticalHeader();
    for (std::size_t r = 0; r < heights.size(); ++r)
        v->resizeSection(static_cast<int>(r), heights[r]);
    m_fitting = false;
}

void DBGrid::shareColumns(int width)
{
    std::vector<const GridColumn*> sharing;
    for (auto& c : m_columns) {
        if (!c->visible())
            continue;
        if (c->hasOwnWidth())
            width -= c->widthPx();
        else
            sharing.push_back(c.get());
    }
    if (sharing.empty())
        return;
    const int n = static_cast<int>(sharing.size());
    // Wide enough for the longest word of their texts, so that no word is
    // broken; the grid scrolls sideways when the columns need more.
    const int least = longestWordWidth(sharing);
    const int each = std::max(least, width / n);
    const int extra = each > least ? std::max(0, width - each * n) : 0;
    m_sharedPx.resize(m_columns.size(), -1);
    QHeaderView* h = horizontalHeader();
    for (int i = 0; i < n; ++i) {
        const int c = sharing[static_cast<std::size_t>(i)]->index();
        m_sharedPx[static_cast<std::size_t>(c)] = each + (i < extra ? 1 : 0);
        if (c < h->count())
            h->resizeSection(c, m_sharedPx[static_cast<std::size_t>(c)]);
    }
}

int DBGrid::longestWordWidth(const std::vector<const GridColumn*>& columns) const
{
    int least = fontMetrics().averageCharWidth() * 3;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int rows = m_model->rowCount();
    for (const GridColumn* c : columns) {
        if (!c->wrapText())
            continue;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = m_model->index(r, c->index());
            const QString text = displayText(index);
            if (text.isEmpty())
                continue;
            TextMeasure& m = measureOf(text, lookOf(index).bold);
            if (m.longestWord < 0) {
                const QFontMetrics fm(textFont(index));
                m.longestWord = 0;
                for (const QString& word : files::splitAtBlanks(text))
                    m.longestWord = std::max(m.longestWord, fm.horizontalAdvance(word));
            }
            least = std::max(least, m.longestWord + 2 * margin + 2 * frameRoom + 1);
        }
    }
    return least;
}

std::vector<int> DBGrid::rowNeeds() const
{
    const int base = std::max(1, verticalHeader()->defaultSectionSize());
    std::vector<int> need(static_cast<std::size_t>(std::max(0, m_model->rowCount())));
    for (std::size_t r = 0; r < need.size(); ++r)
        need[r] = std::max(base, neededRowHeight(static_cast<int>(r)));
    return need;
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
    const QFont f = textFont(index);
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
