// SPDX-License-Identifier: GPL-3.0-or-later
// The bound grid for assistive technology: a table of the visible columns
// only, each row headed by the text of its first visible column (the start
// time in the timetable), the cells named by their text ("tyhjä" for an
// empty one), the open editor inside the table with a name of its column
// and row ("Maanantai 8.00").
//
// Children, in this order: one header per visible column; then per row its
// row header and one cell per visible column; last, while a cell is being
// edited, the grid's viewport, whose one child is the editor (so that the
// editor's parent, the viewport, leads back to the table).
#include "toolkit/gridaccess.h"
#include "toolkit/tekstit.h"

#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QWindow>

namespace toolkit::detail
{

namespace
{

// The value also goes into the top byte of the key in GridAccess::cell. A ColumnHeader carries row
// -1 and a RowHeader column -1, the coordinate each has no use for.
enum class Kind { ColumnHeader, RowHeader, Cell };

// Maps a position in the table to a model column: with column 1 of four hidden the list is {0, 2,
// 3}, so position 1 means model column 2. Built anew on each call, so a column hidden since the
// last call is gone from it. Empty without a grid or a model.
QList<int> visibleColumns(const DBGrid* grid)
{
    QList<int> columns;
    if (!grid || !grid->model())
        return columns;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            columns.append(c);
    }
    return columns;
}

QString cellText(const DBGrid* grid, int row, int column)
{
    return grid->model()->index(row, column).data(Qt::DisplayRole).toString();
}

// The empty list also covers a grid without a model, which cellText would dereference.
QString rowHeaderText(const DBGrid* grid, int row)
{
    const QList<int> columns = visibleColumns(grid);
    return columns.isEmpty() ? QString() : cellText(grid, row, columns.first());
}

QString columnHeaderText(const DBGrid* grid, int column)
{
    return grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

class GridAccess;

// A cell or a header; knows its model row and column, so that hiding a
// column does not change what it stands for.
class CellAccess : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CellAccess(DBGrid* grid, Kind kind, int row, int column) : m_grid(grid), m_kind(kind), m_row(row), m_column(column)
    {
    }

    Kind kind() const { return m_kind; }
    int modelRow() const { return m_row; }
    int modelColumn() const { return m_column; }

    // Row and column are plain numbers, so they are held against the model's present size on each
    // call: the cell of row 7 turns invalid once only five rows are left. The -1 of a header's
    // unused coordinate is exempt. A hidden column stays valid here.
    bool isValid() const override
    {
        if (!m_grid || !m_grid->model())
            return false;
        const bool rowOk = m_kind == Kind::ColumnHeader || (m_row >= 0 && m_row < m_grid->model()->rowCount());
        const bool columnOk = m_kind == Kind::RowHeader || (m_column >= 0 && m_column < m_grid->model()->columnCount());
        return rowOk && columnOk;
    }
    // No QObject stands behind a cell, so Qt knows it only by the id it was registered under, and
    // GridAccess::indexOfChild tells it by its C++ type.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }

    // Asks Qt for the grid's interface, which Qt keeps one of per object; indexOfChild relies on
    // getting the same pointer back when it compares it with itself.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Only the name is answered, and it is read from the model on each call. That is why a change
    // of data needs no new cell objects.
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return QString();
        switch (m_kind) {
        case Kind::ColumnHeader: return withNote(columnHeaderText(m_grid, m_column), headerNote());
        case Kind::RowHeader: return rowHeaderText(m_grid, m_row);
        case Kind::Cell: {
            const QString s = cellText(m_grid, m_row, m_column);
            // The word for an empty cell is put in before the note is added, so a note never
            // stands alone behind a comma.
            return withNote(s.isEmpty() ? toolkit::Tekstit::tr("tyhjä") : s, cellNote());
        }
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    static QString withNote(const QString& text, const QString& note)
    {
        return note.isEmpty() ? text : text + QStringLiteral(", ") + note;
    }
    // What the program says of the cell or header besides its text; a
    // failure says nothing.
    QString cellNote() const
    {
        // The callback is optional and is run in the middle of a query from the accessibility
        // code, which expects a string back and no exception.
        try {
            return m_grid->cellLook ? m_grid->cellLook(m_row, m_column).note : QString();
        } catch (const std::exception&) {
            return QString();
        }
    }
    QString headerNote() const
    {
        try {
            return m_grid->headerNote ? m_grid->headerNote(m_column) : QString();
        } catch (const std::exception&) {
            return QString();
        }
    }

    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Kind::ColumnHeader: return QAccessible::ColumnHeader;
        case Kind::RowHeader: return QAccessible::RowHeader;
        case Kind::Cell: break;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (m_kind != Kind::Cell) {
            s.invisible = m_kind == Kind::RowHeader; // the row headers are not drawn
            return s;
        }
        const QModelIndex index = m_grid->model()->index(m_row, m_column);
        // The current cell counts as the selected one, in step with selectedCells of the table. It
        // is focused only while the grid itself has the focus, so not while the editor has it.
        const bool current = index == m_grid->currentIndex();
        s.focusable = true;
        s.selectable = true;
        s.editable = true;
        s.selected = current;
        s.focused = current && m_grid->hasFocus();
        // The rectangle is empty for a cell in a hidden column, and for every cell while the grid
        // is not visible.
        if (rect().isEmpty())
            s.offscreen = true;
        return s;
    }

    // In screen coordinates. Sections and cells are measured in the viewport of the header or of
    // the grid, so each is mapped through its own viewport; an empty rectangle means there is
    // nothing on screen to point at.
    QRect rect() const override
    {
        if (!isValid() || !m_grid->isVisible())
            return QRect();
        switch (m_kind) {
        case Kind::ColumnHeader: {
            const QHeaderView* h = m_grid->horizontalHeader();
            if (!h->isVisible())
                return QRect();
            const QRect r(h->sectionViewportPosition(m_column), 0, h->sectionSize(m_column), h->height());
            return QRect(h->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        case Kind::RowHeader: return QRect();
        case Kind::Cell: {
            const QRect r = m_grid->visualRect(m_grid->model()->index(m_row, m_column));
            if (r.isEmpty())
                return QRect();
            return QRect(m_grid->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        }
        return QRect();
    }

    // The headers share this class but do not offer the table cell interface. The cast to that
    // base comes before the conversion to void*, since with two bases its address differs from
    // that of the object's first base.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && m_kind == Kind::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // The position among the visible columns, as cellAt of the table takes it: with {0, 2, 3}
    // visible, model column 3 gives 2. A hidden column gives -1. Rows need no such mapping.
    int columnIndex() const override { return static_cast<int>(visibleColumns(m_grid).indexOf(m_column)); }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Assistive technology may still hold a cell when the grid is destroyed; the pointer then
    // reads null and isValid fails.
    QPointer<DBGrid> m_grid;
    Kind m_kind;
    int m_row;
    int m_column;
};

// Numbers its children in one flat sequence and makes their objects only when asked for.
// childCount, child and indexOfChild must keep to the same arithmetic, because focus events name a
// cell by its number alone.
class GridAccess : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccess(DBGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The cells were registered with Qt by this table, so it also takes them out again.
    ~GridAccess() override { dropCells(); }

    DBGrid* grid() const { return static_cast<DBGrid*>(widget()); }

    // The cell, header or row header, made once and kept until the rows change.
    QAccessibleInterface* cell(Kind kind, int row, int column) const
    {
        // Kind in bits 56 and up, row in bits 24 to 55, column in the lowest 24. The casts to
        // unsigned and the mask keep a -1 inside its own field: as a row it becomes 0xffffffff, as
        // a column 0xffffff, and neither spills into the next.
        const quint64 key = (quint64(kind) << 56) | (quint64(quint32(row)) << 24) | quint64(quint32(column) & 0xffffff);
        if (const auto it = m_cells.constFind(key); it != m_cells.constEnd()) {
            // An id may outlive its interface. The lookup then gives null, and a new cell takes
            // the old entry's place under the same key.
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(it.value()))
                return iface;
        }
        auto* iface = new CellAccess(grid(), kind, row, column);
        // Registering hands the object over to Qt; the table keeps the id and must delete through
        // it, never with delete.
        m_cells.insert(key, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }

    void dropCells()
    {
        // The ids are copied and the hash emptied first, so that no cell about to be deleted can
        // be handed out from it.
        const auto ids = m_cells.values();
        m_cells.clear();
        for (QAccessible::Id id : ids) {
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Gives the viewport, not the editor. The child count, child and indexOfChild all ask here, so
    // they agree on whether the extra last child exists.
    QWidget* editing() const { return grid()->isEditing() ? grid()->viewport() : nullptr; }

    // QAccessibleInterface
    int childCount() const override
    {
        const int v = static_cast<int>(visibleColumns(grid()).size());
        const int rows = grid()->model() ? grid()->model()->rowCount() : 0;
        // Three visible columns and ten rows make 3 + 10 * 4 = 43 children, and 44 while a cell is
        // edited.
        return v + rows * (v + 1) + (editing() ? 1 : 0);
    }

    QAccessibleInterface* child(int index) const override
    {
        const QList<int> columns = visibleColumns(grid());
        const int v = static_cast<int>(columns.size());
        const int rows = grid()->model() ? grid()->model()->rowCount() : 0;
        if (index < 0)
            return nullptr;
        if (index < v)
            return cell(Kind::ColumnHeader, -1, columns.at(index));
        const int i = index - v;
        if (i < rows * (v + 1)) {
            // With three visible columns, index 9 gives i = 6, so row 1 and k = 2: the cell in the
            // second visible column, as k = 0 is the row header. The divisor is at least 1 even
            // when all columns are hidden.
            const int row = i / (v + 1);
            const int k = i % (v + 1);
            return k == 0 ? cell(Kind::RowHeader, row, -1) : cell(Kind::Cell, row, columns.at(k - 1));
        }
        if (i == rows * (v + 1) && editing())
            return QAccessible::queryAccessibleInterface(editing());
        return nullptr;
    }

    // The inverse of child; a change in the order of one must be made in the other.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QList<int> columns = visibleColumns(grid());
        const int v = static_cast<int>(columns.size());
        const int rows = grid()->model() ? grid()->model()->rowCount() : 0;
        // The first test matters: a cell has no object and editing() is null when nothing is
        // edited, so the comparison alone would take every cell for the viewport.
        if (child->object() && child->object() == editing())
            return v + rows * (v + 1);
        const auto* c = dynamic_cast<const CellAccess*>(child);
        // Turns away foreign interfaces, cells whose row or column is gone, and cells that belong
        // to another grid's table.
        if (!c || !c->isValid() || child->parent() != this)
            return -1;
        switch (c->kind()) {
        case Kind::ColumnHeader: {
            const int k = static_cast<int>(columns.indexOf(c->modelColumn()));
            return k < 0 ? -1 : k;
        }
        case Kind::RowHeader: return v + c->modelRow() * (v + 1);
        case Kind::Cell: {
            const int k = static_cast<int>(columns.indexOf(c->modelColumn()));
            // Row 1, second visible column of three: 3 + 1 * 4 + 1 + 1 = 9, the index that child
            // turns back into the same cell.
            return k < 0 ? -1 : v + c->modelRow() * (v + 1) + 1 + k;
        }
        }
        return -1;
    }

    // Finds body cells only; neither a header nor the editor's viewport is returned from here,
    // even when the editor lies over the point.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(p);
        if (!index.isValid())
            return nullptr;
        return cell(Kind::Cell, index.row(), index.column());
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return grid()->accessibleDescription();
        if (t == QAccessible::Name)
            return grid()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The column is a position among the visible ones and is turned into a model column before the
    // cell is fetched. With column 1 hidden, cellAt(0, 1) is model column 2.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> columns = visibleColumns(grid());
        if (!grid()->model() || row < 0 || row >= grid()->model()->rowCount() || column < 0 || column >= columns.size())
            return nullptr;
        return cell(Kind::Cell, row, columns.at(column));
    }
    int columnCount() const override { return static_cast<int>(visibleColumns(grid()).size()); }
    int rowCount() const override { return grid()->model() ? grid()->model()->rowCount() : 0; }
    QString columnDescription(int column) const override
    {
        const QList<int> columns = visibleColumns(grid());
        return column >= 0 && column < columns.size() ? columnHeaderText(grid(), columns.at(column)) : QString();
    }
    QString rowDescription(int row) const override { return rowHeaderText(grid(), row); }
    // The current cell is the grid's one selected cell.
    int selectedCellCount() const override { return current() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (QAccessibleInterface* c = current())
            return {c};
        return {};
    }
    // Selection exists for single cells only: rows and columns are never reported as selected, and
    // requests to select or unselect them are refused with false.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells hold fixed row and column numbers, so after rows or columns come, go or are reset a
    // kept cell could stand for another one. Changed data leaves them right, as they read their
    // text when asked.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            dropCells();
    }

    // Null when the current column is hidden, since such a cell has no place among the children.
    QAccessibleInterface* current() const
    {
        const QModelIndex index = grid()->currentIndex();
        if (!index.isValid() || grid()->isColumnHidden(index.column()))
            return nullptr;
        return cell(Kind::Cell, index.row(), index.column());
    }

private:
    // Mutable because Qt's queries are const and yet make cells on demand. Ids are kept instead of
    // pointers, so that an interface deleted elsewhere is noticed.
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface*> CellAccess::columnHeaderCells() const
{
    if (!isValid())
        return {};
    // The cast holds because gridAccess makes a GridAccess for a DBGrid. Going through the table's
    // own cell() gives the same header object that child returns, not a second one.
    auto* table = static_cast<GridAccess*>(QAccessible::queryAccessibleInterface(m_grid.data()));
    return {table->cell(Kind::ColumnHeader, -1, m_column)};
}

QList<QAccessibleInterface*> CellAccess::rowHeaderCells() const
{
    if (!isValid())
        return {};
    auto* table = static_cast<GridAccess*>(QAccessible::queryAccessibleInterface(m_grid.data()));
    return {table->cell(Kind::RowHeader, m_row, -1)};
}

// The viewport, seen only while it holds the editor: named as the grid.
class ViewportAccess : public QAccessibleWidget
{
public:
    // Passed on by the table as its last child, which it recognises by this widget being the
    // grid's viewport.
    ViewportAccess(QWidget* viewport, DBGrid* grid) : QAccessibleWidget(viewport, QAccessible::Client), m_grid(grid) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_grid)
            return m_grid->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    QPointer<DBGrid> m_grid;
};

} // namespace

// Qt asks with the object's class name and then with those of its base classes, until a factory
// returns an interface. Qt owns what is returned.
QAccessibleInterface* gridAccess(const QString& className, QObject* object)
{
    if (className == QLatin1String("toolkit::DBGrid"))
        return new GridAccess(static_cast<DBGrid*>(object));
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String("qt_scrollarea_viewport")) {
        // The object name is shared by the viewports of all scroll areas, the grid's own header
        // views among them, so the parent must be a DBGrid and this its actual viewport.
        auto* grid = qobject_cast<DBGrid*>(object->parent());
        if (grid && grid->viewport() == object)
            return new ViewportAccess(static_cast<QWidget*>(object), grid);
    }
    return nullptr;
}

void gridFocusMoved(DBGrid* grid, const QModelIndex& current)
{
    // Spares building interfaces when nobody listens. The focus is tested here as well because
    // focusInEvent calls this through the event queue, and the focus may have moved on by then.
    if (!QAccessible::isActive() || !current.isValid() || !grid->hasFocus())
        return;
    auto* table = static_cast<GridAccess*>(QAccessible::queryAccessibleInterface(grid));
    QAccessibleInterface* cell = table ? table->current() : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(grid, QAccessible::Focus);
    // The event is sent for the grid, and the receiver finds the cell by passing this number to
    // child. In a table of three visible columns the first cell of row 0 is number 4, after three
    // column headers and the row header.
    event.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

} // namespace toolkit::detail
