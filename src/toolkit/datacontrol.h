// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data control: a small bar showing its caption, holding the data
// binding of the store (its own connection to the database file, a record
// source and the rows of the last refresh), to which a DBGrid is bound.
// Its navigation is not offered: the arrows are shown disabled.
#include "store/databinding.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace toolkit
{

class DataControl : public QWidget
{
    Q_OBJECT
public:
    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    QString caption() const;
    void setCaption(const QString& caption); // "Data1" until set

    // Opens the file a second time, for the rows; a missing or unreadable
    // file raises the store's error and leaves the previous file and rows.
    void setDatabaseName(const QString& path);
    // The same with a snapshot of a file at rest already open (store::
    // Workspace::openSnapshot), whose connection it shares: the rows read,
    // and every store into them fails.
    void setSnapshot(const store::Database& snapshot);
    QString databaseName() const;
    void setRecordSource(const QString& sql);
    QString recordSource() const;

    // Emits aboutToRefresh() (a bound grid stores a pending edit then), runs
    // the record source and emits refreshed(). A failing query raises the
    // store's error, and the previous rows stay shown.
    void refresh();
    store::RowSet* rows();
    // Stores a value into a row of the rows (store::RowSet::setValue), then
    // tells valueStored() with the value before and as stored. Whatever
    // stores a cell goes this way: the bound grid and undoing alike.
    void setValue(int row, int column, const QVariant& value);
    // Drops the rows and closes the file.
    void close();

Q_SIGNALS:
    void aboutToRefresh();
    void refreshed();
    // Around every change of the rows, for the bound grid: rowsReset(true)
    // when the rows were replaced or dropped, rowsReset(false) when an
    // operation failed and the rows stayed as they were.
    void rowsAboutToBeReset();
    void rowsReset(bool replaced);
    // The control is being destroyed: its rows go without being stored to.
    void detaching();
    // A value of the rows was stored (see setValue).
    void valueStored(int row, int column, const QVariant& before, const QVariant& after);

private:
    template <typename F>
    void changeRows(F&& change);

    store::DataBinding m_binding;
    QLabel* m_caption;
};

} // namespace toolkit
