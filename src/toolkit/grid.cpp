// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/grid.h"
#include "toolkit/tekstit.h"

#include "store/engine.h"
#include "toolkit/access.h"
#include "toolkit/contrast.h"
#include "toolkit/datacontrol.h"
#include "toolkit/griddelegate.h"
#include "toolkit/gridmodel.h"
#include "toolkit/gridselection.h"
#include "toolkit/guard.h"
#include "toolkit/msgbox.h"
#include "toolkit/toolkiterror.h"
#include "toolkit/twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QTime>

#include <algorithm>
#include <optional>

namespace toolkit
{

namespace
{

// Proxy style that answers one question itself, the colour of a table's grid lines, and passes
// every other hint on. QTableView asks its style for that colour as an integer, so the QRgb value
// is cast to int.
class GridLineStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_Table_GridLineColor) {
            // Dark grey between light cells; on a dark ground a grey halfway
            // to the text, which stays apart from the cells.
            if (widget && isDarkBase(widget->palette())) {
                // Each channel is averaged on its own with integer division: text at 240 over a
                // base of 32 gives (240 + 32) / 2 = 136.
                const QColor a = widget->palette().color(QPalette::Text);
                const QColor b = widget->palette().color(QPalette::Base);
                return static_cast<int>(
                    qRgb((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2));
            }
            return static_cast<int>(qRgb(0x40, 0x40, 0x40));
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// GridColumn

GridColumn::GridColumn(ColumnHost& host, int index, QString caption, double widthTwips)
    : m_host(&host), m_index(index), m_caption(std::move(caption)), m_widthTwips(widthTwips)
{
}

// The share comes first, but only for a column without a width of its own; a share of 0 still
// counts, since -1 alone means none. Otherwise the twips are converted, and a negative result
// becomes 0.
int GridColumn::widthPx() const
{
    const int shared = m_host->sharedWidth(m_index);
    if (!m_widthSet && shared >= 0)
        return shared;
    return std::max(0, px(m_widthTwips));
}

// Leaves m_widthSet alone, so a column that has a share goes on showing the share, and the dragged
// width counts once there is none. The host is not called: the header already has this size.
void GridColumn::dragged(int widthPx)
{
    m_widthTwips = twips(widthPx);
}

// The flag changes before the host is called, because applyColumn() reads it to show or hide the
// section. The pointer moves off last, when the header already reflects the new state.
void GridColumn::setVisible(bool visible)
{
    m_visible = visible;
    m_host->applyColumn(m_index);
    if (!visible)
        m_host->columnHidden(m_index);
}

void GridColumn::setAllowSizing(bool allow)
{
    m_allowSizing = allow;
    m_host->applyColumn(m_index);
}

void GridColumn::setWrapText(bool wrap)
{
    m_wrapText = wrap;
    m_host->wrapChanged(m_index);
}

// Follows the same choice as widthPx(). A share is kept in whole pixels, so the twips returned for
// it are converted back from them.
double GridColumn::width() const
{
    const int shared = m_host->sharedWidth(m_index);
    if (!m_widthSet && shared >= 0)
        return twips(shared);
    return m_widthTwips;
}

// m_widthSet must be true before applyColumn() runs: that call sizes the section by widthPx(),
// which would otherwise still prefer the share. Negative widths are taken as 0.
void GridColumn::setWidth(double widthTwips)
{
    m_widthTwips = std::max(0.0, widthTwips);
    m_widthSet = true;
    m_host->applyColumn(m_index);
}

// The format is kept twice: here for numberFormat(), and in the model through the host.
// rebuildColumns() drops both copies, so a format has to be set again after the columns are made
// anew.
void GridColumn::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    m_host->numberFormatChanged(m_index, format);
}

// ---------------------------------------------------------------------------
// DBGrid: setup

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this, this)), m_delegate(new GridDelegate(this, m_model, this)),
      m_selection(nullptr)
{
    installAccessibility();
    // The current cell in the desktop's highlight, made darker or lighter as
    // far as needed to stand out from the cells around it (3:1) and under
    // its text (4.5:1), in a light, a dark or a high-contrast palette.
    keepReadableHighlight(this);
    setObjectName(QStringLiteral("DBGrid1"));
    setModel(m_model);
    // setModel() gave the view a selection model of its own. Qt does not delete that one when
    // another is installed, so it is remembered here and deleted once the view has let go of it.
    QItemSelectionModel* qtSelection = QTableView::selectionModel();
    m_selection = new GridSelectionModel(m_model, this);
    // Hooked up before the selection model is installed, so that no move of the current cell can
    // get past the edit cycle.
    m_selection->beforeMove = [this](const QModelIndex& target, QModelIndex& moveTo) {
        return beforeMove(target, moveTo);
    };
    setSelectionModel(m_selection);
    delete qtSelection;
    setItemDelegate(m_delegate);
    // A changed text may need a taller row (or allow a lower one); after the
    // change is over, so that a store in progress is not disturbed.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { fitToViewport(); }, Qt::QueuedConnection);
    });

    // The current cell is the only mark; the grid draws it itself.
    setSelectionMode(NoSelection);
    setSelectionBehavior(SelectItems);
    // AnyKeyPressed is left out on purpose: a typed character has to pass onKeyPress before it may
    // open an editor.
    setEditTriggers(DoubleClicked | EditKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setGridStyle(Qt::SolidLine);
    // Dark grey lines between the rows. A style sheet would put the whole
    // grid, headers and scroll bars included, under the style sheet style.
    auto* lines = new GridLineStyle;
    // setStyle() does not take ownership of a style; the parent makes the grid delete it.
    lines->setParent(this);
    setStyle(lines);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView* h = horizontalHeader();
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setSectionsMovable(false);
    QHeaderView* v = verticalHeader();
    v->setSectionsClickable(false);
    v->setHighlightSections(false);
    v->setSectionResizeMode(QHeaderView::Interactive);
    v->setFixedWidth(px(240));

    // The signal also comes from the grid's own resizing. applyColumn() sizes a section to
    // widthPx(), so an equal size is no drag, and a section being hidden reports size 0. What is
    // left is kept through dragged().
    connect(h, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        // The user dragged the column wider or narrower.
        if (size > 0 && c >= 0 && c < static_cast<int>(m_columns.size()) && !horizontalHeader()->isSectionHidden(c) &&
            size != m_columns[c]->widthPx())
            m_columns[c]->dragged(size);
    });
}

DBGrid::~DBGrid()
{
    // Nothing reaches this object while Qt takes its parts down.
    onKeyPress = nullptr;
    onError = nullptr;
    onRowColChange = nullptr;
    m_delegate->detachView();
    m_selection->beforeMove = nullptr;
    m_model->detachView();
    m_editor = nullptr;
}

// Works as a reset around the exchange: rowsAboutToBeReset() lets a pending edit be stored while
// the old source is still in place, and rowsReset(true) closes the reset and makes new columns.
// The two must stay paired. A null source is allowed and leaves a grid without columns.
void DBGrid::setDataSource(DataControl* source)
{
    if (m_data == source)
        return;
    rowsAboutToBeReset();
    if (m_data)
        disconnect(m_data, nullptr, this, nullptr);
    m_data = source;
    m_model->setDataControl(source);
    if (source) {
        connect(source, &DataControl::aboutToRefresh, this, &DBGrid::storePendingEdit);
        connect(source, &DataControl::rowsAboutToBeReset, this, &DBGrid::rowsAboutToBeReset);
        connect(source, &DataControl::rowsReset, this, &DBGrid::rowsReset);
        connect(source, &DataControl::detaching, this, &DBGrid::detach);
        // A cell stored by anyone (undoing, for one) shows its new value.
        connect(source, &DataControl::valueStored, this,
                [this](int row, int column, const QVariant&, const QVariant&) { m_model->cellChanged(row, column); });
    }
    rowsReset(true);
}

// The order matters: storing needs the old rows, and a text that was refused can leave its editor
// open, so the editor is closed separately before the model's reset begins. m_resetting stays true
// until rowsReset() has placed the current cell.
void DBGrid::rowsAboutToBeReset()
{
    storePendingEdit();
    closeOpenEditor();
    m_resetting = true;
    m_model->begin();
}

// With replaced false the columns and their settings survive, the pointer returns to its old cell
// if that still exists, and onRowColChange is not raised. With replaced true the columns are new
// and a placed cell is reported, even at the same position.
void DBGrid::rowsReset(bool replaced)
{
    const int lastRow = m_lastRow;
    const int lastCol = m_lastCol;
    // The new columns must exist before the model's reset ends, because the view then starts
    // asking about them.
    if (replaced)
        rebuildColumns();
    m_model->end();
    applyColumns();

    const int rows = m_model->rowCount();
    const int cols = m_model->columnCount();
    bool placed = false;
    int r = lastRow;
    int c = lastCol;
    if (rows > 0 && cols > 0) {
        // Row and column are corrected separately. From row 5, column 3, new rows numbering 4 with
        // 6 columns give row 0, column 3. With no previous cell, -1 and -1 become 0 and 0.
        if (replaced) {
            if (r < 0 || r >= rows)
                r = 0;
            if (c < 0 || c >= cols)
                c = 0;
        }
        if (r >= 0 && r < rows && c >= 0 && c < cols) {
            m_selection->setCurrentIndex(m_model->index(r, c), QItemSelectionModel::NoUpdate);
            placed = true;
        }
    }
    m_resetting = false;
    fitToViewport();
    if (!replaced)
        return;
    if (placed) {
        // Updated before the callback, so that a handler which moves the pointer again finds this
        // cell recorded as the last one. The callback still gets the old position from the local
        // copies.
        m_lastRow = r;
        m_lastCol = c;
        raiseRowColChange(lastRow, lastCol);
    } else {
        m_lastRow = -1;
        m_lastCol = -1;
    }
}

// Unlike rowsAboutToBeReset(), this does not call storePendingEdit(). The columns go together with
// the source, and the last cell becomes -1, -1 without raising onRowColChange.
void DBGrid::detach()
{
    closeOpenEditor();
    m_resetting = true;
    m_model->begin();
    if (m_data)
        disconnect(m_data, nullptr, this, nullptr);
    m_data = nullptr;
    m_model->setDataControl(nullptr);
    m_columns.clear();
    m_sharedPx.clear();
    m_model->clearNumberFormats();
    m_model->end();
    m_resetting = false;
    m_lastRow = -1;
    m_lastCol = -1;
}

void DBGrid::reset()
{
    // Qt drops every editor on a reset without closing it.
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
    QTableView::reset();
}

// The model keeps number formats by column index, so they are cleared as well; otherwise an old
// format would land on whichever field now has that index. Without a row set the grid ends up with
// no columns.
void DBGrid::rebuildColumns()
{
    m_columns.clear();
    m_sharedPx.clear();
    m_model->clearNumberFormats();
    const store::RowSet* rows = m_model->rows();
    if (!rows)
        return;
    // ColumnHost is a private base, so the conversion has to be made here, inside the class;
    // make_unique would have no access to it.
    for (int c = 0; c < rows->columnCount(); ++c)
        m_columns.push_back(std::make_unique<GridColumn>(static_cast<ColumnHost&>(*this), c, rows->column(c).name,
                                                         m_defaultWidthTwips));
}

// Does nothing for a column that the header does not have yet. A hidden column's width is not sent
// to the header: it stays in GridColumn and is applied when the column is shown again.
void DBGrid::applyColumn(int c)
{
    QHeaderView* h = horizontalHeader();
    const GridColumn* col = columnAt(c);
    if (!col || c >= h->count())
        return;
    h->setSectionResizeMode(c, col->allowSizing() ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (col->visible()) {
        h->showSection(c);
        h->resizeSection(c, col->widthPx());
    } else {
        h->hideSection(c);
    }
    fitToViewport();
}

// Each applyColumn() ends by asking for a fit, so ten columns ask ten times unless a FitOnce is
// alive around the call.
void DBGrid::applyColumns()
{
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
        applyColumn(c);
}

// The whole right side is searched before the left, whatever the distance: with columns 0 and 3
// visible and c = 1, the answer is 3 although 0 is closer. Column c itself is not considered; -1
// means no other column is visible.
int DBGrid::nearestVisibleColumn(int c) const
{
    const int n = static_cast<int>(m_columns.size());
    for (int i = c + 1; i < n; ++i)
        if (m_columns[i]->visible())
            return i;
    for (int i = c - 1; i >= 0; --i)
        if (m_columns[i]->visible())
            return i;
    return -1;
}

// Hiding a column other than the current one moves nothing. If no visible column is left, the
// pointer stays where it is.
void DBGrid::columnHidden(int c)
{
    if (col() != c)
        return;
    const int to = nearestVisibleColumn(c);
    if (to >= 0)
        setCol(to);
}

void DBGrid::numberFormatChanged(int c, const QString& format)
{
    m_model->setNumberFormat(c, format);
    viewport()->update();
}

void DBGrid::wrapChanged(int /*c*/)
{
    viewport()->update();
}

// The size check also covers the time after rebuildColumns(), when m_sharedPx is empty: until
// shares are worked out again the columns fall back to their own or default width.
int DBGrid::sharedWidth(int c) const
{
    if (!m_fill || c < 0 || c >= static_cast<int>(m_sharedPx.size()))
        return -1;
    return m_sharedPx[static_cast<std::size_t>(c)];
}

// Gives null for an index out of range, where column() raises errInvalidColumn; for internal
// callers that may ask about a column that is gone.
const GridColumn* DBGrid::columnAt(int c) const
{
    return c >= 0 && c < static_cast<int>(m_columns.size()) ? m_columns[c].get() : nullptr;
}

// ---------------------------------------------------------------------------
// DBGrid: properties

int DBGrid::col() const
{
    // While a store runs, the cycle answers instead of the view's current index. row() makes the
    // same choice, so the pair describes one cell.
    if (m_cycle)
        return m_cycle->redirect.isValid() ? m_cycle->redirect.column() : m_cycle->cell.column();
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

int DBGrid::row() const
{
    if (m_cycle)
        return m_cycle->redirect.isValid() ? m_cycle->redirect.row() : m_cycle->cell.row();
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The column is checked first, so a bad one raises the error even when there is no current row.
// With a good column but no current row the call does nothing.
void DBGrid::setCol(int c)
{
    if (c < 0 || c >= columnCount())
        fail(errInvalidColumn);
    const int r = row();
    if (r < 0)
        return;
    // Goes through the grid's selection model, whose beforeMove deals with an open edit first.
    // NoUpdate moves the current cell without selecting anything.
    m_selection->setCurrentIndex(m_model->index(r, c), QItemSelectionModel::NoUpdate);
}

QString DBGrid::text() const
{
    if (m_cycle)
        return m_cycle->text;
    if (isEditing())
        return m_editor->text();
    const QModelIndex i = currentIndex();
    return i.isValid() ? displayText(i) : QString();
}

void DBGrid::setText(const QString& text)
{
    if (m_cycle) {
        // The cycle's copy is the text that gets stored; the editor, if it still exists, is
        // changed too so that it shows the same text.
        m_cycle->text = text;
        if (m_editor)
            m_editor->setText(text);
        return;
    }
    // With no current editor one is opened; when that does not succeed, the text is dropped
    // without an error.
    if (!isEditing() && !openEditor())
        return;
    m_editor->setText(text);
}

int DBGrid::columnCount() const
{
    return static_cast<int>(m_columns.size());
}

GridColumn& DBGrid::column(int index)
{
    if (index < 0 || index >= columnCount())
        fail(errInvalidColumn);
    return *m_columns[index];
}

void DBGrid::setRowHeight(double heightTwips)
{
    // At least one pixel, so that a height of 0 cannot make the rows vanish.
    const int size = std::max(1, px(heightTwips));
    m_rowHeightTwips = heightTwips;
    QHeaderView* v = verticalHeader();
    // The header's minimum is only ever lowered: a height of 10 under a minimum of 20 brings it to
    // 10, and a later height of 30 leaves it there.
    v->setMinimumSectionSize(std::min(v->minimumSectionSize(), size));
    v->setDefaultSectionSize(size);
    // Rows that already exist are sized one by one, which also overrides a height the user gave a
    // single row.
    for (int r = 0; r < m_model->rowCount(); ++r)
        v->resizeSection(r, size);
    fitToViewport();
}

// Returns the height as it was set while it still matches the header's pixels, to avoid rounding
// drift. At 15 twips to the pixel, 250 twips shows as 17 pixels, which would read back as 255.
double DBGrid::rowHeight() const
{
    const int size = verticalHeader()->defaultSectionSize();
    return m_rowHeightTwips > 0 && px(m_rowHeightTwips) == size ? m_rowHeightTwips : twips(size);
}

bool DBGrid::recordSelectors() const
{
    // isHidden() tells whether the header itself was hidden; isVisible() would also be false while
    // the grid is not on screen.
    return !verticalHeader()->isHidden();
}

void DBGrid::setRecordSelectors(bool on)
{
    verticalHeader()->setVisible(on);
}

bool DBGrid::allowRowSizing() const
{
    return m_rowSizing;
}

void DBGrid::setAllowRowSizing(bool on)
{
    m_rowSizing = on;
    verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void DBGrid::setDefaultColumnWidth(double widthTwips)
{
    m_defaultWidthTwips = std::max(0.0, widthTwips);
}

double DBGrid::defaultColumnWidth() const
{
    return m_defaultWidthTwips;
}

bool DBGrid::isEditing() const
{
    return !m_editor.isNull();
}

QString DBGrid::displayText(const QModelIndex& index) const
{
    return m_model->displayText(index);
}

// ---------------------------------------------------------------------------
// DBGrid: callbacks, each inside the program-wide guard

// ---------------------------------------------------------------------------
// DBGrid: the program's looks and menu

CellLook DBGrid::lookOf(const QModelIndex& index) const
{
    // Called while cells are drawn, so a std::exception from the program gives the plain look
    // here, whereas the raise functions below run their callbacks inside guard().
    if (!cellLook || !index.isValid())
        return {};
    try {
        return cellLook(index.row(), index.column());
    } catch (const std::exception&) {
        return {};
    }
}

QString DBGrid::headerCaption(int column, const QString& fieldName) const
{
    if (!headerText)
        return fieldName;
    try {
        return headerText(column, fieldName);
    } catch (const std::exception&) {
        return fieldName;
    }
}

bool DBGrid::headerStandsOut(int column) const
{
    if (!headerEmphasis)
        return false;
    try {
        return headerEmphasis(column);
    } catch (const std::exception&) {
        return false;
    }
}

void DBGrid::refreshLooks()
{
    m_model->looksChanged();
    viewport()->update();
}

void DBGrid::refreshRowLooks(int first, int last)
{
    m_model->rowLooksChanged(first, last);
}

bool DBGrid::wrapsText(int column) const
{
    const GridColumn* c = columnAt(column);
    return c && c->wrapText();
}

bool DBGrid::isCurrent(const QModelIndex& index) const
{
    return index == currentIndex();
}

// Asks the view alone: unlike row(), it takes no account of a running store cycle. An invalid
// index gives -1.
int DBGrid::currentRow() const
{
    return currentIndex().row();
}

QFont DBGrid::cellFont() const
{
    return font();
}

QFont DBGrid::headerFont() const
{
    return horizontalHeader()->font();
}

const QPalette& DBGrid::colours() const
{
    return palette();
}

void DBGrid::setContextMenu(QMenu* menu)
{
    // Held in a QPointer, so a menu deleted by its owner reads as null and right clicks go back to
    // Qt's own handling.
    m_contextMenu = menu;
}

void DBGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_contextMenu) {
        QTableView::contextMenuEvent(event);
        return;
    }
    event->accept();
    // Anything but the mouse counts as opened by a key, and the menu is then placed by the current
    // cell instead of the event's position.
    openContextMenu(event->globalPos(), event->reason() != QContextMenuEvent::Mouse);
}

void DBGrid::openContextMenu(QPoint globalPos, bool atCurrentCell)
{
    if (!m_contextMenu)
        return;
    if (atCurrentCell) {
        // Below the current cell, or at the top left of the cells.
        const QRect cell = visualRect(currentIndex());
        const QPoint at = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
        globalPos = viewport()->mapToGlobal(at);
    }
    // popup() returns at once, unlike exec(), so the code after it runs while the menu is open.
    m_contextMenu->popup(globalPos);
    // Opened by a key, the menu starts on its first command, as a menu bar's
    // menu does: the arrows need not find it first, and the command taking
    // the focus is what a screen reader says of the menu that opened (with
    // no command active it said nothing).
    if (atCurrentCell) {
        for (QAction* a : m_contextMenu->actions()) {
            // Hidden, disabled and separator entries are passed over; if nothing else is in the
            // menu, no command becomes active.
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                m_contextMenu->setActiveAction(a);
                break;
            }
        }
    }
}

// The handler changes the code in place. Without a handler it comes back as it was, so the key
// goes on unfiltered.
void DBGrid::raiseKeyPress(std::int16_t& code)
{
    if (onKeyPress)
        guard([&] { onKeyPress(code); });
}

// Without a handler the response keeps the value the caller gave it, so the caller's starting
// value decides what happens then.
void DBGrid::raiseError(std::int16_t error, std::int16_t& response)
{
    if (onError)
        guard([&] { onError(error, response); });
}

void DBGrid::raiseRowColChange(int lastRow, int lastCol)
{
    if (onRowColChange)
        guard([&] { onRowColChange(lastRow, lastCol); });
}

} // namespace toolkit
