// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid's parts inside Qt's model/view: the table model over the data
// control's rows, the delegate that draws and makes editors, and the
// selection model through which every move of the current cell passes.
#include "store/engine.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QLineEdit>
#include "toolkit/contrast.h"
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdint>

namespace toolkit {

// A number as the 16-bit code of the grid's events, clamped.
inline std::int16_t toInt16(int n)
{
    return static_cast<std::int16_t>(std::clamp(n, -32768, 32767));
}

// The record selector's mark of the current row.
const QPixmap& currentRowMark();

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
        case Qt::ToolTipRole: {
            const QString cut = m_grid->cutText(index);
            return cut.isEmpty() ? QVariant() : QVariant(cut);
        }
        case Qt::BackgroundRole: {
            const QColor c = m_grid->lookOf(index).background;
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        case Qt::ForegroundRole: {
            // On a colour of the program's own the text is black or white,
            // whichever reads, not the palette's (white in a dark theme).
            const QColor c = m_grid->lookOf(index).background;
            return c.isValid() ? QVariant(QBrush(readableTextOn(c))) : QVariant();
        }
        case Qt::FontRole: {
            if (!m_grid->lookOf(index).bold)
                return QVariant();
            QFont f = m_grid->font();
            f.setBold(true);
            return f;
        }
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
            if (!r || section < 0 || section >= r->columnCount())
                return QVariant();
            if (role == Qt::DisplayRole)
                return r->column(section).name;
            if ((role == Qt::FontRole || role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_grid &&
                m_grid->headerStandsOut(section)) {
                // Light text on the text's own dark colour: apart from the
                // current cell's highlight.
                if (role == Qt::BackgroundRole)
                    return QBrush(m_grid->palette().color(QPalette::Text));
                if (role == Qt::ForegroundRole)
                    return QBrush(m_grid->palette().color(QPalette::Base));
                QFont f = m_grid->horizontalHeader()->font();
                f.setBold(true);
                return f;
            }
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
        if (m_grid) {
            // The editor takes no more than the field holds.
            if (const store::RowSet* rows = m_grid->m_model->rows();
                rows && index.column() < rows->columnCount() && rows->column(index.column()).maxLength > 0)
                editor->setMaxLength(rows->column(index.column()).maxLength);
            m_grid->editorCreated(editor, index);
        }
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

    // The editor sits inside the cell's own mark of the current cell, which
    // stays a dark frame round it: the cell being edited stands out.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        const QRect r = editor->geometry();
        if (r.width() > 8 && r.height() > 8)
            editor->setGeometry(r.adjusted(2, 2, -2, -2));
    }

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

    // The text as Qt draws it (a wrapping text cut to the lines that show
    // whole), then the frame of the cell's look around it. The cell is drawn
    // inside the frame, so that the frame covers no part of the text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_grid) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const CellLook look = m_grid->lookOf(index);
        const bool framed = look.frame.isValid() && look.frameEdges;
        // A frame that grows with the row, up to a thickness that leaves a
        // narrow cell (the start time's) room for its text in a tall row.
        const int w = std::clamp(option.rect.height() / 12, 2, 3);
        const QRect r = option.rect;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Inside the frame a line of the grid's ground, so that the frame
        // stands out from a coloured cell in a dark palette too.
        const int in = w + 1;
        if (framed)
            opt.rect = r.adjusted(look.frameEdges & Qt::LeftEdge ? in : 0, look.frameEdges & Qt::TopEdge ? in : 0,
                                  look.frameEdges & Qt::RightEdge ? -in : 0, look.frameEdges & Qt::BottomEdge ? -in : 0);
        m_grid->fitText(opt);
        m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_grid);
        if (!framed)
            return;
        painter->save();
        const QColor ground = m_grid->palette().color(QPalette::Base);
        if (look.frameEdges & Qt::TopEdge)
            painter->fillRect(QRect(r.left(), r.top() + w, r.width(), 1), ground);
        if (look.frameEdges & Qt::BottomEdge)
            painter->fillRect(QRect(r.left(), r.bottom() - w, r.width(), 1), ground);
        if (look.frameEdges & Qt::LeftEdge)
            painter->fillRect(QRect(r.left() + w, r.top(), 1, r.height()), ground);
        if (look.frameEdges & Qt::RightEdge)
            painter->fillRect(QRect(r.right() - w, r.top(), 1, r.height()), ground);
        if (look.frameEdges & Qt::TopEdge)
            painter->fillRect(QRect(r.left(), r.top(), r.width(), w), look.frame);
        if (look.frameEdges & Qt::BottomEdge)
            painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), look.frame);
        if (look.frameEdges & Qt::LeftEdge)
            painter->fillRect(QRect(r.left(), r.top(), w, r.height()), look.frame);
        if (look.frameEdges & Qt::RightEdge)
            painter->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), look.frame);
        painter->restore();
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

} // namespace toolkit
