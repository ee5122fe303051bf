// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/hetki.h"

#include "timetable/features/nakyma.h"
#include "timetable/features/nyt.h"
#include "timetable/sarakkeet.h"
#include "toolkit/alarm.h"
#include "toolkit/clock.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"

#include <QTimer>
#include <QWidget>

#include <vector>

Hetki::Hetki(Nakyma& nakyma, QObject* parent) : QObject(parent), m_nakyma(nakyma)
{
    m_heratys = new toolkit::Alarm(m_nakyma.kello(), this);
    m_heratys->setObjectName(QStringLiteral("Kello"));
    // At each wake-up only the clock is read: the grid is repainted and the
    // description set only when the day or the running lesson has changed
    // (a wake-up for a set clock or the hour's look may find neither). A
    // lesson's start or end repaints the two rows alone: today's header
    // stays as it was.
    connect(m_heratys, &toolkit::Alarm::rings, this, toolkit::guarded([this] {
                const int kaynnissa = m_kaynnissa;
                const QDate paiva = m_paiva;
                laske();
                toolkit::DBGrid& ruudukko = m_nakyma.ruudukko();
                if (m_paiva != paiva) {
                    ruudukko.refreshLooks();
                    emit paivitetty();
                } else if (m_kaynnissa != kaynnissa) {
                    for (const int rivi : {kaynnissa, m_kaynnissa})
                        if (rivi >= 0)
                            ruudukko.refreshRowLooks(rivi, rivi);
                    emit paivitetty();
                }
                kaynnista();
            }));
    // A changed start time can move the running lesson and the next change.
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

// Also for another week or user, and a changed start time: the wake-up
// follows what is shown.
void Hetki::paivita()
{
    laske();
    m_nakyma.ruudukko().refreshLooks();
    emit paivitetty();
    kaynnista();
}

void Hetki::laske()
{
    const QDateTime nyt = m_nakyma.kello().now();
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
    m_seuraava = seuraavaMuutos(alut, nyt);
}

// For the next change after the clock as laske() last read it: each reading
// of the local time looks at the system's time zone file again, and the one
// reading is enough. A reading a moment old changes nothing, the moment is
// one of the wall clock.
void Hetki::kaynnista()
{
    const QWidget* ikkuna = m_nakyma.ikkuna();
    if (!ikkuna->isVisible() || ikkuna->isMinimized()) {
        m_heratys->stop();
        return;
    }
    if (!m_seuraava.isValid())
        laske();
    m_heratys->ringAt(m_seuraava);
}

void Hetki::pysayta()
{
    m_heratys->stop();
}

bool Hetki::kelloKay() const
{
    return m_heratys->isActive();
}
