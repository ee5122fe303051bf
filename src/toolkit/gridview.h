// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid as its model and delegate see it: what a cell looks like beyond
// its text, and the editor's way into the edit cycle. DBGrid implements it;
// the parts hold no more of the grid than this.
#include <QModelIndex>
#include <QString>

class QEvent;
class QFont;
class QLineEdit;
class QPalette;
class QStyleOptionViewItem;

namespace toolkit
{

struct CellLook;

class GridView
{
public:
    // Presentation, asked for whenever a cell or a header is drawn.
    virtual CellLook lookOf(const QModelIndex& index) const = 0;
    virtual bool headerStandsOut(int column) const = 0;
    // The name a column's header shows for its field.
    virtual QString headerCaption(int column, const QString& fieldName) const = 0;
    virtual bool wrapsText(int column) const = 0;
    // The whole text of a cell that its cell cannot show (empty when whole).
    virtual QString cutText(const QModelIndex& index) const = 0;
    virtual void fitText(QStyleOptionViewItem& option) const = 0;
    virtual bool isCurrent(const QModelIndex& index) const = 0;
    virtual int currentRow() const = 0;
    virtual QFont cellFont() const = 0;
    virtual QFont headerFont() const = 0;
    virtual const QPalette& colours() const = 0;

    // The editor: made for a cell, filled with the cell's text, and every
    // event of it.
    virtual void editorCreated(QLineEdit* editor, const QModelIndex& index) = 0;
    virtual void editorFilled(QLineEdit* editor, const QString& text) = 0;
    virtual bool editorEvent(QLineEdit* editor, QEvent* event) = 0;

protected:
    ~GridView() = default;
};

} // namespace toolkit
