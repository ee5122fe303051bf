// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid's delegate: draws wrapped text where the column wraps, the
// current cell as selected and the frame of a cell's look; makes the editors
// and hands their events to the grid's edit cycle; commits an editor's text
// through the model.
#include <QStyledItemDelegate>

namespace toolkit
{

class GridModel;
class GridView;

class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(GridView* view, GridModel* model, QObject* parent);
    // No view any more: the grid is being taken down.
    void detachView() { m_view = nullptr; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex&) const override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    GridView* m_view;
    GridModel* m_model;
};

} // namespace toolkit
