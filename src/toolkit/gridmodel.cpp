// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/gridmodel.h"
#include "toolkit/tekstit.h"

#include "toolkit/contrast.h"
#include "toolkit/grid.h"
#include "toolkit/gridview.h"
#include "toolkit/shown.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QTime>

#include <algorithm>

namespace toolkit
{

namespace
{

// A time in a format of h, m (or n) and s, each doubled for two digits.
QString formatTime(const QTime& t, const QString& format)
{
    // With no format the seconds show only when they are not zero: 8:05:00 gives "8:05" and
    // 8:05:30 gives "8:05:30".
    if (format.isEmpty())
        return t.toString(t.second() ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        // Each pass takes one run of the same letter, in either case. At 8:05, "hh:nn" splits into
        // "hh", ":" and "nn" and gives "08:05", while "h:n" gives "8:5".
        const QChar c = format.at(i).toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == c)
            ++run;
        int value = -1;
        if (c == QLatin1Char('h'))
            value = t.hour();
        else if (c == QLatin1Char('m') || c == QLatin1Char('n'))
            value = t.minute();
        else if (c == QLatin1Char('s'))
            value = t.second();
        // A value still at -1 marks a run that is no time field, such as a separator, and it is
        // copied as the format spells it.
        if (value < 0)
            out += format.mid(i, run);
        else
            out += QString::number(value).rightJustified(run >= 2 ? 2 : 1, QLatin1Char('0'));
        i += run;
    }
    return out;
}

// The stored value of a cell, or Null when the rows do not reach it.
QVariant storedValue(const store::RowSet* rows, const QModelIndex& index)
{
    if (!rows || index.row() >= rows->rowCount() || index.column() >= rows->columnCount())
        return QVariant();
    return rows->value(index.row(), index.column());
}

} // namespace

// The record selector's mark of the current row.
const QPixmap& currentRowMark()
{
    // Drawn on the first call and kept from then on. A pixmap needs the running application, so
    // this cannot be a plain static at file level.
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

GridModel::GridModel(GridView* view, QObject* parent) : QAbstractTableModel(parent), m_view(view) {}

void GridModel::setNumberFormat(int column, const QString& format)
{
    if (column < 0)
        return;
    // The list grows only as far as the highest column given a format. Setting column 3 on an
    // empty list makes four entries, and the empty ones at 0 to 2 stand for the default format.
    if (m_formats.size() <= static_cast<std::size_t>(column))
        m_formats.resize(static_cast<std::size_t>(column) + 1);
    m_formats[static_cast<std::size_t>(column)] = format;
}

QString GridModel::displayText(const QModelIndex& index) const
{
    const QVariant v = storedValue(rows(), index);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QTime) {
        // Only time values use the column's format. A column beyond the end of the list has none
        // and gets the default.
        const auto c = static_cast<std::size_t>(index.column());
        return formatTime(v.toTime(), c < m_formats.size() ? m_formats[c] : QString());
    }
    return v.toString();
}

// The column's format is left out on purpose of the text to edit: with "h:nn" a stored 8:05:30
// shows as "8:05" but is edited as "8:05:30", so storing it unchanged does not drop the seconds.
QString GridModel::editText(const QModelIndex& index) const
{
    const QVariant v = storedValue(rows(), index);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QTime)
        return formatTime(v.toTime(), QString());
    return v.toString();
}

// Throws store::Error when there are no rows, and sends no dataChanged. setData wraps it with both
// the catch and the signal; a direct caller has to see to them itself. The index must name a
// column of the rows, as it is not checked here.
void GridModel::store(const QModelIndex& index, const QString& text)
{
    store::RowSet* r = rows();
    if (!r)
        throw store::Error(store::errNoCurrentRecord, toolkit::Tekstit::tr("Haettua tietoa ei ole."));
    const store::FieldInfo& field = r->column(index.column());
    // An empty cell is Null, except that a time column has no empty time.
    QVariant value;
    if (!text.isEmpty())
        value = text;
    else if (field.type == store::FieldType::Time)
        value = QStringLiteral("");
    m_data->setValue(index.row(), index.column(), value);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Cleared before anything else, so that after a false result an error here means the store
    // refused the value, and none means the role or the index was not accepted.
    m_lastError.reset();
    if (role != Qt::EditRole || !index.isValid())
        return false;
    try {
        store(index, value.toString());
    } catch (const store::Error& e) {
        m_lastError = e;
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    const store::RowSet* r = rows();
    // A table's cells have no children, so a valid parent has no rows; without a row set the model
    // is empty too.
    return parent.isValid() || !r ? 0 : r->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    const store::RowSet* r = rows();
    return parent.isValid() || !r ? 0 : r->columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return displayText(index);
    case Qt::EditRole: return editText(index);
    default: break;
    }
    // The texts above come from the rows alone; all the roles below ask the view for its looks and
    // have no answer without one.
    if (!m_view)
        return QVariant();
    switch (role) {
    case Qt::ToolTipRole: {
        // A lesson is any text a pupil typed, shown as typed.
        const QString cut = m_view->cutText(index);
        // An empty cutText means that the cell already shows its whole text, so no tip appears.
        return cut.isEmpty() ? QVariant() : QVariant(plainToolTip(cut));
    }
    case Qt::BackgroundRole: {
        const QColor c = m_view->lookOf(index).background;
        // An empty variant leaves the view's default background in place.
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::ForegroundRole: {
        // On a colour of the program's own the text is black or white,
        // whichever reads, not the palette's (white in a dark theme).
        const QColor c = m_view->lookOf(index).background;
        return c.isValid() ? QVariant(QBrush(readableTextOn(c))) : QVariant();
    }
    case Qt::FontRole: {
        if (!m_view->lookOf(index).bold)
            return QVariant();
        QFont f = m_view->cellFont();
        f.setBold(true);
        return f;
    }
    case Qt::TextAlignmentRole: {
        // Wrapped text starts at the top, so that its first line stays in sight when the lines
        // need more height than the cell has.
        const Qt::Alignment a = Qt::AlignLeft | (m_view->wrapsText(index.column()) ? Qt::AlignTop : Qt::AlignVCenter);
        return static_cast<int>(a);
    }
    default: return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const store::RowSet* r = rows();
        // A header can ask for a section that the present rows no longer have.
        if (!r || section < 0 || section >= r->columnCount())
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_view ? m_view->headerCaption(section, r->column(section).name) : r->column(section).name;
        if ((role == Qt::FontRole || role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_view &&
            m_view->headerStandsOut(section)) {
            // Light text on the text's own dark colour: apart from the
            // current cell's highlight.
            if (role == Qt::BackgroundRole)
                return QBrush(m_view->colours().color(QPalette::Text));
            if (role == Qt::ForegroundRole)
                return QBrush(m_view->colours().color(QPalette::Base));
            // Only the font role gets this far, as both colour roles have returned above.
            QFont f = m_view->headerFont();
            f.setBold(true);
            return f;
        }
        return QVariant();
    }
    // The vertical header gets nothing but this mark, so its rows carry no numbers.
    if (role == Qt::DecorationRole && m_view && section == m_view->currentRow())
        return currentRowMark();
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridModel::rowMarkChanged(int a, int b)
{
    // The two rows may come in either order, and -1 can stand for no row: -1 and 3 refresh rows 0
    // to 3, while -1 twice sends nothing.
    const int first = std::max(0, std::min(a, b));
    const int last = std::max(a, b);
    if (last >= 0)
        Q_EMIT headerDataChanged(Qt::Vertical, first, last);
}

void GridModel::looksChanged()
{
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows > 0 && cols > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, cols - 1), {Qt::BackgroundRole, Qt::FontRole});
    // Sent apart from the cells' signal, because the captions show even when there are no rows.
    if (cols > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols - 1);
}

void GridModel::rowLooksChanged(int first, int last)
{
    first = std::max(first, 0);
    // Clamped to the rows there are: -2 to 99 in a grid of ten becomes 0 to 9. With no rows last
    // becomes -1, and the test below sends nothing.
    last = std::min(last, rowCount() - 1);
    if (first <= last && columnCount() > 0)
        Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::BackgroundRole, Qt::FontRole});
}

} // namespace toolkit
