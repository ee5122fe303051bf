// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bound grid: a QTableView over the rows of a data control, one column
// per field, the current cell edited in a line editor.
//
// The edit cycle
//   Every character key meant for the grid passes once through onKeyPress,
//   whether it arrives at the grid (typing on a selected cell starts an edit
//   with that character) or at the open editor. The handler may drop it (0)
//   or replace it; only then does the key reach the view or the editor.
//   Keys without a character (arrows, Tab, Delete, F-keys) are not passed.
//   Ctrl with a letter counts as its control code (Ctrl+C is 3, Ctrl+V 22,
//   Ctrl+X 24) whatever text the window system gave it.
//
//   After the filter: Escape cancels an edit (the cell shows its stored
//   value); Enter stores it and stays; Up, Down, Page Up/Down, and Left or
//   Right at the ends of the text leave the cell; Tab stores and moves the
//   focus to the next control. On a selected cell Ctrl+C copies its text,
//   Ctrl+X copies it and starts an edit with no text, Ctrl+V starts an edit
//   with the clipboard's text, F2 and a double click edit the cell's text.
//   The cell pointer does not wrap at the ends of a row.
//
//   Leaving a cell whose text was changed stores the text through the row
//   set: by arrow keys, Tab, Enter, a click on another cell, the focus going
//   to another control, storePendingEdit() or a refresh of the data control.
//   An edit that changed nothing stores nothing.
//   When the field refuses the value, onError runs while the cell being left is still the
//   current cell: col(), row() and text() report that cell and the text
//   being stored. A response of 0 means the handler has set the text to
//   store with setText(); the grid stores it and shows nothing, and a new
//   failure raises onError again, at most maxErrorRounds times in all,
//   after which the grid gives up and shows its own message. A failure of
//   the file itself (full disk, read-only file) raises no onError: the grid
//   shows its own message at once. A response
//   left non-zero makes the grid show its own message. A text that is not
//   stored is never thrown away: after the message the editor stays open
//   on that cell with the text last tried, and the pointer stays there too
//   (a setCol() made by onError is not followed while the edit is open).
//
// Where the cell pointer goes
//   After a successful store the move that was asked for goes ahead. After
//   a failure the pointer stays on the cell that was left and Tab does not
//   move the focus on. A setCol() made by onError wins otherwise: the
//   pointer goes to that column of the same row.
//
//   onRowColChange(lastRow, lastCol) fires once for every change of the
//   current cell, by the user or by setCol(), and once after every
//   successful refresh that places a current cell (the rows are new), with
//   the cell that was current before or -1, -1. A refresh keeps the row and
//   column of the current cell where the new rows have them, otherwise it
//   goes to row 0, column 0. Hiding the current column moves the pointer to
//   the nearest visible column (to the right first).
//
// Callbacks run inside toolkit::guard: a failure that escapes them is
// reported as uncaught and ends the program.
#include "toolkit/datacontrol.h"
#include "toolkit/gridview.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
#include <QMenu>

namespace store
{
class Error;
}

namespace toolkit
{

class DataControl;
class DBGrid;
class GridDelegate;
class GridModel;
class GridSelectionModel;

// How a cell looks beyond its text, as the program decides: a background
// behind the text, bold text, and a frame along some of the cell's edges.
// The default look adds nothing. The current cell is drawn as selected over
// any background.
struct CellLook {
    QColor background; // invalid: the grid's own
    bool bold = false;
    QColor frame; // invalid: no frame
    Qt::Edges frameEdges;
    QString note; // said after the cell's text to assistive technology ("nyt")
};

// What a column asks of the grid that shows it.
class ColumnHost
{
public:
    // The column's visibility, sizing or width changed: its header follows.
    virtual void applyColumn(int index) = 0;
    // The column was hidden: the current cell moves off it.
    virtual void columnHidden(int index) = 0;
    virtual void numberFormatChanged(int index, const QString& format) = 0;
    virtual void wrapChanged(int index) = 0;
    // The column's share of the viewport's width while the grid fills it, in
    // pixels; -1 when it has none.
    virtual int sharedWidth(int index) const = 0;

protected:
    ~ColumnHost() = default;
};

// One column of the grid, bound to one field. The grid owns its columns and
// makes them anew when the data control is refreshed: a reference is valid
// until the next refresh.
class GridColumn
{
public:
    GridColumn(ColumnHost& host, int index, QString caption, double widthTwips);
    GridColumn(const GridColumn&) = delete;
    GridColumn& operator=(const GridColumn&) = delete;

    int index() const { return m_index; }
    QString caption() const { return m_caption; } // the field name

    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // Whether the user may change the width (the header section's resize mode).
    bool allowSizing() const { return m_allowSizing; }
    void setAllowSizing(bool allow);
    // Whether the text wraps within the cell.
    bool wrapText() const { return m_wrapText; }
    void setWrapText(bool wrap);
    // Width in twips, as set (kept while the column is hidden); shown to the
    // nearest pixel.
    double width() const;
    void setWidth(double widthTwips);
    // Whether the width was set (setWidth), not the default one.
    bool hasOwnWidth() const { return m_widthSet; }
    // The width as shown, in pixels: a share of the viewport's width while
    // the grid fills it and the column has no width of its own.
    int widthPx() const;
    // The user dragged the column's edge to this width, in pixels: kept as
    // its width, which does not count as one of its own.
    void dragged(int widthPx);
    // How a time shows: "h.mm" gives 8.30, "hh:mm" 08:30, empty 8:30. The
    // editor always gets 8:30. Letters h, m (or n) and s stand for hours,
    // minutes and seconds, doubled for two digits; anything else is kept.
    QString numberFormat() const { return m_numberFormat; }
    void setNumberFormat(const QString& format);

private:
    ColumnHost* m_host;
    bool m_widthSet = false; // a width of its own, not the default
    int m_index;
    QString m_caption;
    bool m_visible = true;
    bool m_allowSizing = true;
    bool m_wrapText = false;
    double m_widthTwips; // as set, or as the user dragged it
    QString m_numberFormat;
};

// The view over GridModel, with GridDelegate drawing and editing its cells
// and GridSelectionModel running the edit cycle before every move.
class DBGrid : public QTableView, private GridView, private ColumnHost
{
    Q_OBJECT
public:
    // The most onError calls of one store.
    static constexpr int maxErrorRounds = 3;
    // A value the field does not take (the data error), not a file that
    // refuses to be written.
    static bool isValueError(const store::Error& error);

    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataControl* source);
    DataControl* dataSource() const { return m_data; }

    // The current cell, 0-based; -1 when there is none. During onError the
    // cell being stored (its column as set by setCol() in the handler).
    int col() const;
    int row() const;
    // Makes column c of the current row current, storing a pending edit first.
    // Raises errInvalidColumn when there is no such column.
    void setCol(int c);

    // The current cell's text: the editor's while one is open, the text being
    // stored during onError, otherwise the text as shown. Setting it during
    // onError replaces the text to store; otherwise it becomes the text of
    // the current cell's editor (opened when needed), stored on leaving.
    QString text() const;
    void setText(const QString& text);

    int columnCount() const;
    GridColumn& column(int index); // errInvalidColumn when out of range

    // Height of every row, in twips.
    void setRowHeight(double heightTwips);
    double rowHeight() const;
    using QTableView::rowHeight; // of one row, in pixels
    using QTableView::setRowHeight;
    // The record selector column at the left (the vertical header).
    bool recordSelectors() const;
    void setRecordSelectors(bool on);
    // Whether the user may change the row height.
    bool allowRowSizing() const;
    void setAllowRowSizing(bool on);
    // The width a column gets when the columns are made anew, in twips.
    void setDefaultColumnWidth(double widthTwips);
    double defaultColumnWidth() const;

    // Fills the viewport: each row is as tall as the row height or as its
    // tallest wrapping text needs, whichever is more, and the rows share what
    // is left of the viewport's height; when they need more than the
    // viewport has, the grid scrolls. The visible columns that were given no
    // width of their own share the width that the others leave. Follows
    // every resize, every change of a text and of the font.
    void setFillViewport(bool on);
    bool fillsViewport() const { return m_fill; }
    // While one lives, the fitting waits: a layout changed in many steps
    // (the rows, the columns shown, hidden and sized, the row height) is
    // fitted once, as it stands when the last one ends, not at every step.
    class FitOnce
    {
    public:
        explicit FitOnce(DBGrid& grid);
        ~FitOnce();
        FitOnce(const FitOnce&) = delete;
        FitOnce& operator=(const FitOnce&) = delete;

    private:
        QPointer<DBGrid> m_grid;
    };

    // The whole text of a cell that its cell cannot show, or an empty text
    // when it shows whole (its tooltip).
    QString cutText(const QModelIndex& index) const override;
    // Shortens a wrapping text to the lines that its cell shows whole, the
    // last of them ending in an ellipsis, so that no line shows cut in half.
    void fitText(QStyleOptionViewItem& option) const override;

    // Stores an open editor through the full cycle (onError included).
    void storePendingEdit();
    bool isEditing() const;
    using QTableView::edit;

    // The look of each cell and whether a column's header stands out, asked
    // for whenever a cell or header is drawn; a failure inside them gives
    // the plain look. refreshLooks() redraws every cell and header after
    // what they depend on has changed (a setting, another day);
    // refreshRowLooks() those of the rows first to last alone (the running
    // lesson moved).
    std::function<CellLook(int row, int column)> cellLook;
    std::function<bool(int column)> headerEmphasis;
    // Said after a column header's name to assistive technology ("tänään").
    std::function<QString(int column)> headerNote;
    // The name a column's header shows (and says) for its field, when it is
    // not the field's own name: the day columns in the program's language.
    std::function<QString(int column, const QString& fieldName)> headerText;
    void refreshLooks();
    void refreshRowLooks(int first, int last);

    // The menu that a right click, the Menu key or Shift+F10 opens over the
    // grid: at the mouse, or below the current cell for the keys. Not owned;
    // none by default. The open editor keeps the menu of its own.
    void setContextMenu(QMenu* menu);
    QMenu* contextMenu() const { return m_contextMenu; }

    std::function<void(std::int16_t& keyAscii)> onKeyPress;
    std::function<void(std::int16_t dataError, std::int16_t& response)> onError;
    std::function<void(int lastRow, int lastCol)> onRowColChange;
    // What a screen reader should hear of a change that leaves the focus
    // where it was ("Kopioitu."); none by default.
    std::function<void(const QString& text)> onSaid;
    // Where the current cell is after a move to another row and when the
    // grid takes the focus ("Tiistai 9.00"): a screen reader reads the whole
    // row then, and no column. None by default.
    std::function<void(const QString& place)> onPlaceSaid;
    // A cell's column and row as a listener hears them: the column's header
    // and the text of the row's first visible column ("Maanantai 8.00").
    QString placeName(const QModelIndex& index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The headers' and scroll bars' places, laid out once for a layout
    // changed in steps (see FitOnce): each lay-out measures every header's
    // text anew.
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Outcome { Unchanged, Stored, Refused };
    struct Committed {
        Outcome outcome = Outcome::Unchanged;
        QModelIndex redirect; // where onError sent the cell pointer
    };
    // The store of one edit: the cell being left, reported as current while
    // the cycle runs, and the text that will be stored.
    struct Cycle {
        QPersistentModelIndex cell;
        QString text;
        QPersistentModelIndex redirect;
    };

    void reset() override;

    // data control
    void rowsAboutToBeReset();
    void rowsReset(bool replaced);
    void detach();
    void rebuildColumns();
    void applyColumns();
    int nearestVisibleColumn(int c) const;
    // what the columns ask of the grid
    void applyColumn(int c) override;
    void columnHidden(int c) override;
    void numberFormatChanged(int c, const QString& format) override;
    void wrapChanged(int c) override;
    int sharedWidth(int c) const override;
    // fitting the viewport
    void fitToViewport();
    // The columns without a width of their own share the width that the
    // others leave of width: each at least as wide as their longest word.
    void shareColumns(int width);
    int longestWordWidth(const std::vector<const GridColumn*>& columns) const;
    // The height each row needs: its tallest wrapping text, at least the
    // row height.
    std::vector<int> rowNeeds() const;
    // The font of a cell's text: the grid's, bold where the look says so.
    QFont textFont(const QModelIndex& index) const;
    // What fitting measures of a text in the grid's font, plain or bold: its
    // widest word and its height wrapped in the room last asked for. Kept by
    // the text until the font changes, so that a fit after an edit measures
    // only the text that changed.
    struct TextMeasure {
        int longestWord = -1; // -1 until measured
        int room = -1;        // the room the height is for; -1 until measured
        qreal height = 0;
    };
    TextMeasure& measureOf(const QString& text, bool bold) const;
    qreal wrappedHeightOf(const QString& text, bool bold, int room) const;
    // The height that shows the whole text of every wrapping cell of a row.
    int neededRowHeight(int row) const;
    // The room a cell's text has across: the cell less its margins and, in
    // the first and the last column, the running lesson's frame.
    int textRoom(int column, int cellWidth) const;

    // keys
    void processKey(QKeyEvent* event);
    void editingKey(QKeyEvent* key, QKeyEvent* original);
    void browsingKey(QKeyEvent* key, QKeyEvent* original);
    // A key with a character on a cell not being edited.
    void browsingCharacter(char16_t ch, QKeyEvent* key, QKeyEvent* original);
    void deliverToEditor(QKeyEvent* key, QKeyEvent* original);
    void navigate(int key, Qt::KeyboardModifiers modifiers);
    QModelIndex neighbour(int key, Qt::KeyboardModifiers modifiers);
    bool openEditor();

    // the editor and the store cycle
    bool editorEvent(QLineEdit* editor, QEvent* event) override;
    void editorCreated(QLineEdit* editor, const QModelIndex& index) override;
    void editorFilled(QLineEdit* editor, const QString& text) override;
    void closeOpenEditor();
    Committed commitEditor();
    Committed commitAndFollow();
    bool beforeMove(const QModelIndex& target, QModelIndex& moveTo);
    void reportError(const store::Error& error);
    bool focusLeftGrid(const QFocusEvent* event) const;
    // onPlaceSaid for the cell, while the grid has the focus.
    void sayPlace(const QModelIndex& index);

    // callbacks
    void raiseKeyPress(std::int16_t& code);
    void raiseError(std::int16_t error, std::int16_t& response);
    void raiseRowColChange(int lastRow, int lastCol);

    // what the model and the delegate ask of the view
    CellLook lookOf(const QModelIndex& index) const override;
    bool headerStandsOut(int column) const override;
    QString headerCaption(int column, const QString& fieldName) const override;
    bool wrapsText(int column) const override;
    bool isCurrent(const QModelIndex& index) const override;
    int currentRow() const override;
    QFont cellFont() const override;
    QFont headerFont() const override;
    const QPalette& colours() const override;
    void openContextMenu(QPoint globalPos, bool atCurrentCell);

    QString displayText(const QModelIndex& index) const;
    const GridColumn* columnAt(int c) const;

    QPointer<DataControl> m_data;
    GridModel* m_model;
    GridDelegate* m_delegate;
    GridSelectionModel* m_selection;
    std::vector<std::unique_ptr<GridColumn>> m_columns;
    std::vector<int> m_sharedPx; // the columns' shares of the width, while the grid fills it
    double m_defaultWidthTwips = 1440;
    double m_rowHeightTwips = 0; // 0 until set: the style's height

    QPointer<QMenu> m_contextMenu;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editIndex;
    QString m_editorInitial;
    std::unique_ptr<Cycle> m_cycle;
    bool m_resetting = false;
    bool m_rowSizing = true;
    bool m_fill = false;
    bool m_fitting = false;
    int m_fitHeld = 0;                                 // FitOnce objects living
    bool m_fitWanted = false;                          // a fit asked for while held
    bool m_geometriesWanted = false;                   // a lay-out of the headers asked for while held
    mutable QHash<QString, TextMeasure> m_measures[2]; // plain and bold
    QFont m_measuredFont;                              // the font they were measured in
    int m_lastRow = -1;                                // the current cell last reported by onRowColChange
    int m_lastCol = -1;
};

} // namespace toolkit
