// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/hetki.h"

#include "timetable/features/nakyma.h"
#include "timetable/features/nyt.h"
#include "timetable/sarakkeet.h"
#include "toolkit/clock.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"

#include <QTimer>
#include <QWidget>

#include <vector>

Hetki::Hetki(Nakyma& nakyma, QObject* parent) : QObject(parent), m_nakyma(nakyma)
{
    m_ajastin = new QTimer(this);
    m_ajastin->setSingleShot(true);
    // Precise: a coarse timer of a minute may wake up to three seconds
    // early, before the minute has turned, and then once more.
    m_ajastin->setTimerType(Qt::PreciseTimer);
    m_ajastin->setObjectName(QStringLiteral("Kello"));
    // Each minute only the clock is read: the grid is repainted and the
    // description set only when the day or the running lesson has changed.
    connect(m_ajastin, &QTimer::timeout, this, toolkit::guarded([this] {
                const int kaynnissa = m_kaynnissa;
                const QDate paiva = m_paiva;
                laske();
                if (m_kaynnissa != kaynnissa || m_paiva != paiva) {
                    m_nakyma.ruudukko().refreshLooks();
                    emit paivitetty();
                }
                kaynnista();
            }));
    // A changed start time can move the running lesson.
    connect(m_nakyma.ruudukko().model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                    return;
                // A changed text of the running lesson is in its description.
                if ((a.column() <= sarake::klo && b.column() >= sarake::klo) ||
                    (m_kaynnissa >= a.row() && m_kaynnissa <= b.row()))
                    QTimer::singleShot(0, this, toolkit::guarded([this] { paivita(); }));
            });
}

void Hetki::paivita()
{
    laske();
    m_nakyma.ruudukko().refreshLooks();
    emit paivitetty();
}

void Hetki::laske()
{
    const QDateTime nyt = m_nakyma.kello().now();
    m_luettu = nyt;
    m_paiva = nyt.date();
    m_tanaan = koulupaiva(nyt.date());
    std::vector<QTime> alut;
    if (store::RowSet* rivit = m_nakyma.tiedot().rows(); rivit && rivit->columnCount() > sarake::klo) {
        for (int r = 0; r < rivit->rowCount(); ++r) {
            const QVariant v = rivit->value(r, sarake::klo);
            alut.push_back(v.typeId() == QMetaType::QTime ? v.toTime() : QTime());
        }
    }
    m_kaynnissa = kaynnissaOlevaTunti(alut, nyt);
}

// Once a minute, just after the minute turns; not while the window is hidden
// or minimised.
void Hetki::kaynnista()
{
    const QWidget* ikkuna = m_nakyma.ikkuna();
    if (!ikkuna->isVisible() || ikkuna->isMinimized()) {
        m_ajastin->stop();
        return;
    }
    // From the clock as laske() last read it, just before: each reading of
    // the local time looks at the system's time zone file again, and once a
    // minute is enough. A reading a moment old makes the wake-up only that
    // much later, never early.
    if (!m_luettu.isValid())
        m_luettu = m_nakyma.kello().now();
    const QTime t = m_luettu.time();
    const int seuraavaan = 60000 - (t.second() * 1000 + t.msec());
    m_ajastin->start(seuraavaan + 50);
}

void Hetki::pysayta()
{
    m_ajastin->stop();
}

bool Hetki::kelloKay() const
{
    return m_ajastin->isActive();
}
