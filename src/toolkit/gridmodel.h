// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid's model: the data control's rows as a table. It reads and writes
// the cells itself: the display text by the column's number format, the
// edit text ("8:30"), and setData() converting a text to the field's type
// and writing it back through the row set. The presentation roles (a cell's
// look, its tooltip, a header that stands out) come from the grid's view.
#include "store/engine.h"
#include "toolkit/datacontrol.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace toolkit
{

class GridView;

// A number as the 16-bit code of the grid's events, clamped.
inline std::int16_t toInt16(int n)
{
    return static_cast<std::int16_t>(std::clamp(n, -32768, 32767));
}

// The record selector's mark of the current row.
const QPixmap& currentRowMark();

class GridModel : public QAbstractTableModel
{
public:
    GridModel(GridView* view, QObject* parent);

    void setDataControl(DataControl* source) { m_data = source; }
    store::RowSet* rows() const { return m_data ? m_data->rows() : nullptr; }
    // No view any more: the grid is being taken down.
    void detachView() { m_view = nullptr; }

    // How a time shows in a column: see GridColumn::setNumberFormat.
    void setNumberFormat(int column, const QString& format);
    void clearNumberFormats() { m_formats.clear(); }
    QString displayText(const QModelIndex& index) const;
    QString editText(const QModelIndex& index) const;

    // Stores a cell's text: an empty text is Null (a time column has no
    // empty time); throws the store's error when the field does not take it.
    void store(const QModelIndex& index, const QString& text);
    // The same for Qt's EditRole; false with lastError() set when refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    const std::optional<store::Error>& lastError() const { return m_lastError; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The data control's rows are replaced between the two.
    void begin() { beginResetModel(); }
    void end() { endResetModel(); }
    // The record selector's mark moved between the rows a and b.
    void rowMarkChanged(int a, int b);
    // A cell was stored: shown again.
    void cellChanged(int row, int column)
    {
        const QModelIndex i = index(row, column);
        Q_EMIT dataChanged(i, i);
    }
    // Every cell's and header's look again.
    void looksChanged();
    // The looks of the cells of rows first to last, the headers' not.
    void rowLooksChanged(int first, int last);

private:
    QPointer<DataControl> m_data;
    GridView* m_view;
    std::vector<QString> m_formats;
    std::optional<store::Error> m_lastError;
};

} // namespace toolkit
