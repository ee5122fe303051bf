#include "toolkit/grid.h"

#include "store/engine.h"
#include "toolkit/datacontrol.h"
#include "toolkit/guard.h"
#include "toolkit/msgbox.h"
#include "toolkit/twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTime>

#include <algorithm>
#include <optional>

namespace toolkit {

namespace {

const QString invalidColumnText = QStringLiteral("Sarakkeen numero ei kelpaa.");

std::int16_t toInt16(int n)
{
    return static_cast<std::int16_t>(std::clamp(n, -32768, 32767));
}

// The character code of a key meant for the key-press event, or nothing for
// keys that carry no character. Ctrl with a letter is its control code, as
// the X window system gives it, also where the platform gave the letter.
std::optional<char16_t> characterCode(const QKeyEvent& e)
{
    const int key = e.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return std::nullopt;
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = e.text();
    if (mods & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<char16_t>(key - Qt::Key_A + 1);
        if (!text.isEmpty() && text.at(0).unicode() < 32)
            return text.at(0).unicode();
        return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    return text.at(0).unicode();
}

// The key press that types the character with the given code.
struct Stroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Stroke strokeFor(char16_t code)
{
    const QChar c(code);
    switch (code) {
    case 8: return {Qt::Key_Backspace, Qt::NoModifier, QString(c)};
    case 9: return {Qt::Key_Tab, Qt::NoModifier, QString(c)};
    case 13: return {Qt::Key_Return, Qt::NoModifier, QString(c)};
    case 27: return {Qt::Key_Escape, Qt::NoModifier, QString(c)};
    case 127: return {Qt::Key_Delete, Qt::NoModifier, QString(c)};
    default: break;
    }
    if (code >= 1 && code <= 26)
        return {Qt::Key_A + code - 1, Qt::ControlModifier, QString(c)};
    return {static_cast<int>(c.toUpper().unicode()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)};
}

// A time in a format of h, m (or n) and s, each doubled for two digits.
QString formatTime(const QTime& t, const QString& format)
{
    if (format.isEmpty())
        return t.toString(t.second() ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
    QString out;
    for (qsizetype i = 0; i < format.size();) {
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
        if (value < 0)
            out += format.mid(i, run);
        else
            out += QString::number(value).rightJustified(run >= 2 ? 2 : 1, QLatin1Char('0'));
        i += run;
    }
    return out;
}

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

} // namespace

namespace detail {

// The rows of the data control as a table. Values are read through the grid,
// which formats them by its columns.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DBGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    store::RowSet* rows() const
    {
        return m_grid && m_grid->m_data ? m_grid->m_data->rows() : nullptr;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        const store::RowSet* r = rows();
        return parent.isValid() || !r ? 0 : r->rowCount();
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        const store::RowSet* r = rows();
        return parent.isValid() || !r ? 0 : r->columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!m_grid || !index.isValid())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole: return m_grid->displayText(index);
        case Qt::EditRole: return m_grid->editText(index);
        case Qt::TextAlignmentRole: {
            const GridColumn* c = m_grid->columnAt(index.column());
            const Qt::Alignment a = Qt::AlignLeft | (c && c->wrapText() ? Qt::AlignTop : Qt::AlignVCenter);
            return static_cast<int>(a);
        }
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            const store::RowSet* r = rows();
            if (role == Qt::DisplayRole && r && section >= 0 && section < r->columnCount())
                return r->column(section).name;
            return QVariant();
        }
        if (role == Qt::DecorationRole && m_grid && section == m_grid->currentIndex().row())
            return currentRowMark();
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    void begin() { beginResetModel(); }
    void end() { endResetModel(); }
    void cellChanged(const QModelIndex& index) { Q_EMIT dataChanged(index, index); }
    void rowMarkChanged(int a, int b)
    {
        const int first = std::max(0, std::min(a, b));
        const int last = std::max(a, b);
        if (last >= 0)
            Q_EMIT headerDataChanged(Qt::Vertical, first, last);
    }

    DBGrid* m_grid;
};

// Draws wrapped text where the column wraps and the current cell as
// selected; makes the editors and hands their events to the grid. It never
// writes to the model: the grid stores through its own cycle.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setObjectName(QStringLiteral("DBGrid1Editor"));
        if (m_grid)
            m_grid->editorCreated(editor, index);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Qt fills the editor again when the cell's data changes; what has
        // been typed stays.
        if (editor->property("filled").toBool())
            return;
        editor->setProperty("filled", true);
        const QString text = index.data(Qt::EditRole).toString();
        static_cast<QLineEdit*>(editor)->setText(text);
        if (m_grid && m_grid->m_editor == editor)
            m_grid->m_editorInitial = text;
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // A closed editor leaves the grid at once, so that only the open one is
    // ever found among its children; it is deleted once its events are over.
    void destroyEditor(QWidget* editor, const QModelIndex&) const override
    {
        editor->setParent(nullptr);
        editor->deleteLater();
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (!m_grid || !editor)
            return false;
        return m_grid->editorEvent(editor, event);
    }

    DBGrid* m_grid;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_grid)
            return;
        const GridColumn* c = m_grid->columnAt(index.column());
        if (c && c->wrapText())
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
        if (index == m_grid->currentIndex())
            option->state |= QStyle::State_Selected;
    }
};

// Every change of the current cell passes here first, so that a pending
// edit is stored while the cell being left is still current.
class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(QAbstractItemModel* model, DBGrid* grid) : QItemSelectionModel(model, grid), m_grid(grid) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        QModelIndex target = index;
        if (m_grid && index != currentIndex() && !m_grid->beforeMove(index, target))
            return;
        QItemSelectionModel::setCurrentIndex(target, command);
    }

    DBGrid* m_grid;
};

} // namespace detail

// ---------------------------------------------------------------------------
// GridColumn

GridColumn::GridColumn(DBGrid* grid, int index, QString caption, double widthTwips)
    : m_grid(grid), m_index(index), m_caption(std::move(caption)), m_widthTwips(widthTwips)
{
}

int GridColumn::widthPx() const
{
    return std::max(0, px(m_widthTwips));
}

void GridColumn::setVisible(bool visible)
{
    m_visible = visible;
    m_grid->applyColumn(m_index);
    if (!visible)
        m_grid->columnHidden(m_index);
}

void GridColumn::setAllowSizing(bool allow)
{
    m_allowSizing = allow;
    m_grid->applyColumn(m_index);
}

void GridColumn::setWrapText(bool wrap)
{
    m_wrapText = wrap;
    m_grid->viewport()->update();
}

double GridColumn::width() const
{
    return m_widthTwips;
}

void GridColumn::setWidth(double widthTwips)
{
    m_widthTwips = std::max(0.0, widthTwips);
    m_grid->applyColumn(m_index);
}

void GridColumn::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    m_grid->viewport()->update();
}

// ---------------------------------------------------------------------------
// DBGrid: setup

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), m_model(new detail::GridModel(this)), m_delegate(new detail::GridDelegate(this)),
      m_selection(nullptr)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setModel(m_model);
    QItemSelectionModel* qtSelection = QTableView::selectionModel();
    m_selection = new detail::GridSelectionModel(m_model, this);
    setSelectionModel(m_selection);
    delete qtSelection;
    setItemDelegate(m_delegate);

    // The current cell is the only mark; the grid draws it itself.
    setSelectionMode(NoSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setGridStyle(Qt::SolidLine);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #404040; }"));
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

    connect(h, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        // The user dragged the column wider or narrower.
        if (size > 0 && c >= 0 && c < static_cast<int>(m_columns.size()) && !horizontalHeader()->isSectionHidden(c)
            && size != m_columns[c]->widthPx())
            m_columns[c]->m_widthTwips = twips(size);
    });
}

DBGrid::~DBGrid()
{
    // Nothing reaches this object while Qt takes its parts down.
    onKeyPress = nullptr;
    onError = nullptr;
    onRowColChange = nullptr;
    m_delegate->m_grid = nullptr;
    m_selection->m_grid = nullptr;
    m_model->m_grid = nullptr;
    m_editor = nullptr;
}

void DBGrid::setDataSource(DataControl* source)
{
    if (m_data == source)
        return;
    rowsAboutToBeReset();
    if (m_data)
        disconnect(m_data, nullptr, this, nullptr);
    m_data = source;
    if (source) {
        connect(source, &DataControl::aboutToRefresh, this, &DBGrid::storePendingEdit);
        connect(source, &DataControl::rowsAboutToBeReset, this, &DBGrid::rowsAboutToBeReset);
        connect(source, &DataControl::rowsReset, this, &DBGrid::rowsReset);
        connect(source, &DataControl::detaching, this, &DBGrid::detach);
    }
    rowsReset(true);
}

void DBGrid::rowsAboutToBeReset()
{
    storePendingEdit();
    closeOpenEditor();
    m_resetting = true;
    m_model->begin();
}

void DBGrid::rowsReset(bool replaced)
{
    const int lastRow = m_lastRow;
    const int lastCol = m_lastCol;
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
    if (!replaced)
        return;
    if (placed) {
        m_lastRow = r;
        m_lastCol = c;
        raiseRowColChange(lastRow, lastCol);
    } else {
        m_lastRow = -1;
        m_lastCol = -1;
    }
}

void DBGrid::detach()
{
    closeOpenEditor();
    m_resetting = true;
    m_model->begin();
    if (m_data)
        disconnect(m_data, nullptr, this, nullptr);
    m_data = nullptr;
    m_columns.clear();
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

void DBGrid::rebuildColumns()
{
    m_columns.clear();
    const store::RowSet* rows = m_model->rows();
    if (!rows)
        return;
    for (int c = 0; c < rows->columnCount(); ++c)
        m_columns.push_back(std::unique_ptr<GridColumn>(new GridColumn(this, c, rows->column(c).name, m_defaultWidthTwips)));
}

void DBGrid::applyColumn(int c)
{
    QHeaderView* h = horizontalHeader();
    const GridColumn* col = columnAt(c);
    if (!col || c >= h->count())
        return;
    h->setSectionResizeMode(c, col->m_allowSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (col->m_visible) {
        h->showSection(c);
        h->resizeSection(c, col->widthPx());
    } else {
        h->hideSection(c);
    }
}

void DBGrid::applyColumns()
{
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
        applyColumn(c);
}

int DBGrid::nearestVisibleColumn(int c) const
{
    const int n = static_cast<int>(m_columns.size());
    for (int i = c + 1; i < n; ++i)
        if (m_columns[i]->m_visible)
            return i;
    for (int i = c - 1; i >= 0; --i)
        if (m_columns[i]->m_visible)
            return i;
    return -1;
}

void DBGrid::columnHidden(int c)
{
    if (col() != c)
        return;
    const int to = nearestVisibleColumn(c);
    if (to >= 0)
        setCol(to);
}

const GridColumn* DBGrid::columnAt(int c) const
{
    return c >= 0 && c < static_cast<int>(m_columns.size()) ? m_columns[c].get() : nullptr;
}

// ---------------------------------------------------------------------------
// DBGrid: properties

int DBGrid::col() const
{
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

void DBGrid::setCol(int c)
{
    if (c < 0 || c >= columnCount())
        throw store::Error(errInvalidColumn, invalidColumnText);
    const int r = row();
    if (r < 0)
        return;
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
        m_cycle->text = text;
        if (m_editor)
            m_editor->setText(text);
        return;
    }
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
        throw store::Error(errInvalidColumn, invalidColumnText);
    return *m_columns[index];
}

void DBGrid::setRowHeight(double heightTwips)
{
    const int size = std::max(1, px(heightTwips));
    m_rowHeightTwips = heightTwips;
    QHeaderView* v = verticalHeader();
    v->setMinimumSectionSize(std::min(v->minimumSectionSize(), size));
    v->setDefaultSectionSize(size);
}

double DBGrid::rowHeight() const
{
    const int size = verticalHeader()->defaultSectionSize();
    return m_rowHeightTwips > 0 && px(m_rowHeightTwips) == size ? m_rowHeightTwips : twips(size);
}

bool DBGrid::recordSelectors() const
{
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

// The stored value of a cell, or Null when the rows do not reach it.
static QVariant storedValue(const store::RowSet* rows, const QModelIndex& index)
{
    if (!rows || index.row() >= rows->rowCount() || index.column() >= rows->columnCount())
        return QVariant();
    return rows->value(index.row(), index.column());
}

QString DBGrid::displayText(const QModelIndex& index) const
{
    const QVariant v = storedValue(m_model->rows(), index);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QTime) {
        const GridColumn* c = columnAt(index.column());
        return formatTime(v.toTime(), c ? c->numberFormat() : QString());
    }
    return v.toString();
}

QString DBGrid::editText(const QModelIndex& index) const
{
    const QVariant v = storedValue(m_model->rows(), index);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QTime)
        return formatTime(v.toTime(), QString());
    return v.toString();
}

// ---------------------------------------------------------------------------
// DBGrid: callbacks, each inside the program-wide guard

void DBGrid::raiseKeyPress(std::int16_t& code)
{
    if (onKeyPress)
        guard([&] { onKeyPress(code); });
}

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

// ---------------------------------------------------------------------------
// DBGrid: keys

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    processKey(event);
}

// The one filter of character keys: at the grid and at its editor alike.
void DBGrid::processKey(QKeyEvent* event)
{
    std::optional<QKeyEvent> replacement;
    QKeyEvent* key = event;
    if (const std::optional<char16_t> ch = characterCode(*event)) {
        const auto original = static_cast<std::int16_t>(*ch);
        std::int16_t code = original;
        raiseKeyPress(code);
        if (code == 0) {
            event->accept();
            return;
        }
        if (code != original) {
            const Stroke s = strokeFor(static_cast<char16_t>(code));
            replacement.emplace(QEvent::KeyPress, s.key, s.modifiers, s.text, event->isAutoRepeat());
            key = &*replacement;
        }
    }
    if (isEditing())
        editingKey(key, event);
    else
        browsingKey(key, event);
}

void DBGrid::editingKey(QKeyEvent* key, QKeyEvent* original)
{
    original->accept();
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    switch (key->key()) {
    case Qt::Key_Escape:
        closeOpenEditor(); // the cell shows its stored value again
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitAndFollow();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            break;
        if (commitAndFollow().outcome != Outcome::Refused)
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        navigate(key->key(), mods);
        return;
    case Qt::Key_Left:
        if (plain && !m_editor->hasSelectedText() && m_editor->cursorPosition() == 0) {
            navigate(key->key(), mods);
            return;
        }
        break;
    case Qt::Key_Right:
        if (plain && !m_editor->hasSelectedText() && m_editor->cursorPosition() == m_editor->text().size()) {
            navigate(key->key(), mods);
            return;
        }
        break;
    default: break;
    }
    deliverToEditor(key, original);
}

void DBGrid::browsingKey(QKeyEvent* key, QKeyEvent* original)
{
    const QModelIndex current = currentIndex();
    if (const std::optional<char16_t> ch = characterCode(*key)) {
        original->accept();
        switch (*ch) {
        case 27: // nothing to cancel: the window may have it
            original->ignore();
            return;
        case 13:
            return;
        case 3: // Ctrl+C copies the cell
            if (current.isValid())
                QGuiApplication::clipboard()->setText(displayText(current));
            return;
        case 24: // Ctrl+X copies the cell and empties it, stored on leaving
            if (current.isValid()) {
                QGuiApplication::clipboard()->setText(displayText(current));
                if (openEditor())
                    m_editor->clear();
            }
            return;
        case 22: // Ctrl+V puts the clipboard in place of the cell's text
            if (openEditor()) {
                m_editor->selectAll();
                m_editor->paste();
            }
            return;
        default: break;
        }
        if (*ch < 32 && *ch != 8) {
            original->ignore();
            return;
        }
        // Typing on a selected cell starts an edit with that character.
        if (openEditor())
            deliverToEditor(key, original);
        return;
    }
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        original->accept();
        navigate(key->key(), key->modifiers());
        return;
    case Qt::Key_F2:
        original->accept();
        openEditor();
        return;
    default: break;
    }
    QTableView::keyPressEvent(key);
    original->setAccepted(key->isAccepted());
}

void DBGrid::deliverToEditor(QKeyEvent* key, QKeyEvent* original)
{
    QPointer<QLineEdit> editor = m_editor;
    if (!editor->hasFocus())
        editor->setFocus(Qt::OtherFocusReason);
    key->accept();
    // Straight to the editor: the key has been through the filter once.
    static_cast<QObject*>(editor.data())->event(key);
    original->accept();
    // What the editor does not take goes on to the window, as it would have.
    if (!key->isAccepted() && parentWidget())
        QCoreApplication::sendEvent(parentWidget(), key);
}

QModelIndex DBGrid::neighbour(int key, Qt::KeyboardModifiers modifiers)
{
    const int rows = m_model->rowCount();
    const int cols = m_model->columnCount();
    QModelIndex cur = currentIndex();
    if (rows == 0 || cols == 0)
        return QModelIndex();
    if (!cur.isValid()) {
        int c = 0;
        while (c < cols && isColumnHidden(c))
            ++c;
        return c < cols ? m_model->index(0, c) : QModelIndex();
    }
    int r = cur.row();
    int c = cur.column();
    auto nextVisible = [&](int from, int step) {
        for (int i = from + step; i >= 0 && i < cols; i += step)
            if (!isColumnHidden(i))
                return i;
        return from;
    };
    switch (key) {
    case Qt::Key_Up: r = std::max(0, r - 1); break;
    case Qt::Key_Down: r = std::min(rows - 1, r + 1); break;
    case Qt::Key_Left: c = nextVisible(c, -1); break; // no wrap at the ends of a row
    case Qt::Key_Right: c = nextVisible(c, +1); break;
    case Qt::Key_Home:
        c = nextVisible(-1, +1) == -1 ? c : nextVisible(-1, +1);
        if (modifiers & Qt::ControlModifier)
            r = 0;
        break;
    case Qt::Key_End:
        c = nextVisible(cols, -1) == cols ? c : nextVisible(cols, -1);
        if (modifiers & Qt::ControlModifier)
            r = rows - 1;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QModelIndex to = moveCursor(key == Qt::Key_PageUp ? MovePageUp : MovePageDown, modifiers);
        if (to.isValid())
            r = to.row();
        break;
    }
    default: break;
    }
    return m_model->index(r, c);
}

void DBGrid::navigate(int key, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex to = neighbour(key, modifiers);
    if (!to.isValid() || to == currentIndex())
        return;
    m_selection->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
}

bool DBGrid::openEditor()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    if (!isEditing())
        QTableView::edit(current, AllEditTriggers, nullptr);
    return isEditing();
}

// ---------------------------------------------------------------------------
// DBGrid: the editor and the store cycle

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only the current cell is ever edited, and never while one is stored.
    if (m_cycle || m_resetting || index != currentIndex())
        return false;
    return QTableView::edit(index, trigger, event);
}

void DBGrid::editorCreated(QLineEdit* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editIndex = index;
    m_editorInitial.clear();
}

bool DBGrid::editorEvent(QLineEdit* editor, QEvent* event)
{
    if (editor != m_editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        processKey(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            key->accept();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        if (!m_cycle && focusLeftGrid(static_cast<QFocusEvent*>(event)))
            commitAndFollow();
        return false;
    default: return false;
    }
}

bool DBGrid::focusLeftGrid(const QFocusEvent* event) const
{
    // A message box or another program taking the focus is no leaving.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget* now = QApplication::focusWidget();
    return !(now && (now == this || isAncestorOf(now)));
}

void DBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (isEditing() && !m_cycle && focusLeftGrid(event))
        commitAndFollow();
}

void DBGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    // A click that leaves the current cell where it was keeps its edit going.
    if (isEditing() && currentIndex() == before && !m_editor->hasFocus())
        m_editor->setFocus(Qt::MouseFocusReason);
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editIndex = QPersistentModelIndex();
    }
    QTableView::closeEditor(editor, hint);
}

void DBGrid::closeOpenEditor()
{
    QPointer<QLineEdit> editor = m_editor;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
    if (!editor)
        return;
    // While a message box is closing, the window is not active yet and the
    // editor does not have the focus, though it gets it back as soon as the
    // window is: then the grid takes it instead.
    const bool focusChild = editor->window()->focusWidget() == editor;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (focusChild && !hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void DBGrid::storeValue(int row, int c, const QString& text)
{
    store::RowSet* rows = m_model->rows();
    if (!rows)
        throw store::Error(store::errNoCurrentRecord, QStringLiteral("Ei nykyistä tietuetta."));
    const store::FieldInfo& field = rows->column(c);
    // An empty cell is Null, except that a time column has no empty time.
    QVariant value;
    if (!text.isEmpty())
        value = text;
    else if (field.type == store::FieldType::Time)
        value = QStringLiteral("");
    rows->setValue(row, c, value);
}

void DBGrid::reportError(const store::Error& error)
{
    const bool conversion = error.number() == store::errDataConversion || error.number() == store::errFieldTooSmall;
    const QString prompt = conversion ? QStringLiteral("Arvo ei kelpaa tähän kenttään: ") + error.description()
                                      : QStringLiteral("Muutosta ei voitu tallentaa: ") + error.description();
    msgBox(prompt, conversion ? mbExclamation : mbCritical, programTitle());
}

DBGrid::Committed DBGrid::commitEditor()
{
    Committed result;
    if (!isEditing() || m_cycle)
        return result;
    const QPersistentModelIndex cell = m_editIndex;
    const QString typed = m_editor->text();
    if (!cell.isValid() || typed == m_editorInitial) {
        closeOpenEditor();
        return result;
    }

    m_cycle = std::make_unique<Cycle>(Cycle{cell, typed, QPersistentModelIndex()});
    struct EndCycle {
        DBGrid* grid;
        ~EndCycle() { grid->m_cycle.reset(); }
    } endCycle{this};

    result.outcome = Outcome::Refused;
    for (int round = 0;; ++round) {
        try {
            storeValue(cell.row(), cell.column(), m_cycle->text);
            result.outcome = Outcome::Stored;
            break;
        } catch (const store::Error& e) {
            if (round >= maxErrorRounds)
                break; // gives up quietly: the handler keeps writing text that does not store
            std::int16_t response = 1;
            raiseError(toInt16(e.number()), response);
            if (!cell.isValid() || !m_cycle)
                break; // the rows changed under the handler
            if (response != 0) {
                reportError(e);
                break;
            }
        }
    }
    if (m_cycle)
        result.redirect = m_cycle->redirect;
    closeOpenEditor();
    if (result.outcome == Outcome::Stored && cell.isValid())
        m_model->cellChanged(cell);
    else if (cell.isValid())
        update(cell);
    return result;
}

DBGrid::Committed DBGrid::commitAndFollow()
{
    const Committed result = commitEditor();
    if (result.redirect.isValid())
        m_selection->setCurrentIndex(result.redirect, QItemSelectionModel::NoUpdate);
    return result;
}

void DBGrid::storePendingEdit()
{
    commitAndFollow();
}

// Runs before every change of the current cell. Stores an open editor while
// its cell is still current; false keeps the cell pointer where it is, and
// moveTo may be changed to where the data error handler sent it.
bool DBGrid::beforeMove(const QModelIndex& target, QModelIndex& moveTo)
{
    if (m_cycle) {
        // A move asked for during the data error happens once it is over.
        m_cycle->redirect = target;
        return false;
    }
    if (m_resetting || !isEditing())
        return true;
    const Committed result = commitEditor();
    if (result.redirect.isValid()) {
        moveTo = result.redirect;
        return moveTo != currentIndex();
    }
    return result.outcome != Outcome::Refused;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    m_model->rowMarkChanged(previous.row(), current.row());
    if (previous.isValid())
        update(previous);
    if (m_resetting || !current.isValid())
        return;
    const int lastRow = m_lastRow;
    const int lastCol = m_lastCol;
    m_lastRow = current.row();
    m_lastCol = current.column();
    if (lastRow != m_lastRow || lastCol != m_lastCol)
        raiseRowColChange(lastRow, lastCol);
}

} // namespace toolkit
