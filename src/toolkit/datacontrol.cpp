// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/datacontrol.h"
#include "toolkit/tekstit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace toolkit
{

// Shows a caption between two arrows and gives bound controls access to the rows held by
// m_binding. Calls that replace the rows as a whole go through changeRows(), which brackets them
// with signals; a single cell goes through setValue(), which reports the old and the new value
// instead. The arrows are disabled and connected to nothing.
DataControl::DataControl(QWidget* parent) : QWidget(parent), m_caption(new QLabel(QStringLiteral("Data1"), this))
{
    setObjectName(QStringLiteral("Data1"));
    m_caption->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    auto arrow = [this](Qt::ArrowType type) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        b->setEnabled(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        return b;
    };
    layout->addWidget(arrow(Qt::LeftArrow));
    m_caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_caption, 1);
    layout->addWidget(arrow(Qt::RightArrow));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

DataControl::~DataControl()
{
    // Sent from the destructor's body, while m_binding still exists: members are destroyed only
    // after it.
    Q_EMIT detaching();
}

QString DataControl::caption() const
{
    return m_caption->text();
}

void DataControl::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

// Runs a change of the rows between rowsAboutToBeReset and rowsReset, also
// when it fails, so that a bound grid never reads rows that are gone.
template <typename F>
void DataControl::changeRows(F&& change)
{
    Q_EMIT rowsAboutToBeReset();
    try {
        change();
    } catch (...) {
        // Listeners are told of the failure before the same exception goes on to the caller.
        Q_EMIT rowsReset(false);
        throw;
    }
    Q_EMIT rowsReset(true);
}

void DataControl::setDatabaseName(const QString& path)
{
    changeRows([&] { m_binding.setDatabaseName(path); });
}

void DataControl::setSnapshot(const store::Database& snapshot)
{
    changeRows([&] { m_binding.setSnapshot(snapshot); });
}

QString DataControl::databaseName() const
{
    return m_binding.databaseName();
}

void DataControl::setRecordSource(const QString& sql)
{
    // Emits no reset signals, unlike the setters above; refresh() does.
    m_binding.setRecordSource(sql);
}

QString DataControl::recordSource() const
{
    return m_binding.recordSource();
}

void DataControl::refresh()
{
    // If the refresh throws, refreshed() is not sent: listeners then get only rowsReset(false)
    // after this.
    Q_EMIT aboutToRefresh();
    changeRows([&] { m_binding.refresh(); });
    Q_EMIT refreshed();
}

store::RowSet* DataControl::rows()
{
    return m_binding.rows();
}

void DataControl::setValue(int row, int column, const QVariant& value)
{
    store::RowSet* r = rows();
    if (!r)
        throw store::Error(store::errNoCurrentRecord, toolkit::Tekstit::tr("Haettua tietoa ei ole."));
    // Read before the write, which replaces it. A position out of range gives an invalid QVariant
    // here and is still passed to the row set's setValue().
    const QVariant before = row >= 0 && row < r->rowCount() && column >= 0 && column < r->columnCount()
                                ? r->value(row, column)
                                : QVariant();
    r->setValue(row, column, value);
    // The new value is read back from the row set, so listeners get what it holds rather than the
    // argument. Nothing is sent if the write throws.
    Q_EMIT valueStored(row, column, before, r->value(row, column));
}

void DataControl::close()
{
    changeRows([&] { m_binding.close(); });
}

} // namespace toolkit
