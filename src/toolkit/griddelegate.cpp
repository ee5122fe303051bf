// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/griddelegate.h"

#include "toolkit/grid.h"
#include "toolkit/gridmodel.h"
#include "toolkit/gridview.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace toolkit
{

GridDelegate::GridDelegate(GridView* view, GridModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_view(view), m_model(model)
{
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setObjectName(QStringLiteral("DBGrid1Editor"));
    // The editor takes no more than the field holds.
    if (const store::RowSet* rows = m_model->rows();
        rows && index.column() < rows->columnCount() && rows->column(index.column()).maxLength > 0)
        editor->setMaxLength(rows->column(index.column()).maxLength);
    if (m_view)
        m_view->editorCreated(editor, index);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Qt fills the editor again when the cell's data changes; what has been
    // typed stays.
    if (editor->property("filled").toBool())
        return;
    editor->setProperty("filled", true);
    const QString text = index.data(Qt::EditRole).toString();
    auto* line = static_cast<QLineEdit*>(editor);
    line->setText(text);
    if (m_view)
        m_view->editorFilled(line, text);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

// The editor sits inside the cell's own mark of the current cell, which
// stays a dark frame round it: the cell being edited stands out.
void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    const QRect r = editor->geometry();
    if (r.width() > 8 && r.height() > 8)
        editor->setGeometry(r.adjusted(2, 2, -2, -2));
}

// A closed editor leaves the grid at once, so that only the open one is ever
// found among its children; it is deleted once its events are over.
void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const
{
    editor->setParent(nullptr);
    editor->deleteLater();
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (!m_view || !editor)
        return false;
    return m_view->editorEvent(editor, event);
}

// The text as Qt draws it (a wrapping text cut to the lines that show whole),
// then the frame of the cell's look around it. The cell is drawn inside the
// frame, so that the frame covers no part of the text.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_view) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const CellLook look = m_view->lookOf(index);
    const bool framed = look.frame.isValid() && look.frameEdges;
    // A frame that grows with the row, up to a thickness that leaves a narrow
    // cell (the start time's) room for its text in a tall row.
    const int w = std::clamp(option.rect.height() / 12, 2, 3);
    const QRect r = option.rect;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Inside the frame a line of the grid's ground, so that the frame stands
    // out from a coloured cell in a dark palette too.
    const int in = w + 1;
    if (framed)
        opt.rect = r.adjusted(look.frameEdges & Qt::LeftEdge ? in : 0, look.frameEdges & Qt::TopEdge ? in : 0,
                              look.frameEdges & Qt::RightEdge ? -in : 0, look.frameEdges & Qt::BottomEdge ? -in : 0);
    m_view->fitText(opt);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (!framed)
        return;
    painter->save();
    const QColor ground = m_view->colours().color(QPalette::Base);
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

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_view)
        return;
    if (m_view->wrapsText(index.column()))
        option->features |= QStyleOptionViewItem::WrapText;
    else
        option->features &= ~QStyleOptionViewItem::WrapText;
    if (m_view->isCurrent(index))
        option->state |= QStyle::State_Selected;
}

} // namespace toolkit
