// SPDX-License-Identifier: GPL-3.0-or-later
// Today and now in the grid: today's day header stands out, the running
// lesson's row is framed, both following the clock once a minute while the
// window is on screen; the subjects' colours; the grid's description for a
// screen reader.
#include "timetable/fviikkari.h"

#include "store/settings.h"
#include "timetable/features/nyt.h"
#include "timetable/features/varit.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace {

// The first day column; the time column is the one before it.
constexpr int aikasarake = 3;
constexpr int ensimmainenPaiva = 4;

const QString variAsetus = QStringLiteral("värit");

template <typename F>
void hiljaa(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

QString kellonaika(const QTime& t)
{
    return QStringLiteral("%1.%2").arg(t.hour()).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

void fViikkari::rakennaHetki()
{
    DBGrid1->cellLook = [this](int r, int c) { return solunIlme(r, c); };
    DBGrid1->headerEmphasis = [this](int c) { return otsikkoErottuu(c); };
    // A changed start time can move the running lesson.
    connect(DBGrid1->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                    return;
                // A changed text of the running lesson is in its description.
                if ((a.column() <= aikasarake && b.column() >= aikasarake) ||
                    (m_kaynnissa >= a.row() && m_kaynnissa <= b.row()))
                    QTimer::singleShot(0, this, toolkit::guarded([this] { paivitaHetki(); }));
            });

    m_kello = new QTimer(this);
    m_kello->setSingleShot(true);
    m_kello->setObjectName(QStringLiteral("Kello"));
    // Each minute only the clock is read: the grid is repainted and the
    // description set only when the day or the running lesson has changed.
    connect(m_kello, &QTimer::timeout, this, toolkit::guarded([this] {
                const int kaynnissa = m_kaynnissa;
                const QDate paiva = m_hetkenPaiva;
                laskeHetki();
                if (m_kaynnissa != kaynnissa || m_hetkenPaiva != paiva) {
                    DBGrid1->refreshLooks();
                    paivitaKuvaus();
                }
                kaynnistaKello();
            }));
}

bool fViikkari::kelloKay() const
{
    return m_kello && m_kello->isActive();
}

// Once a minute, just after the minute turns; not while the window is hidden
// or minimised.
void fViikkari::kaynnistaKello()
{
    if (!m_kello)
        return;
    if (!isVisible() || isMinimized()) {
        m_kello->stop();
        return;
    }
    const QTime t = QTime::currentTime();
    const int seuraavaan = 60000 - (t.second() * 1000 + t.msec());
    m_kello->start(seuraavaan + 50);
}

void fViikkari::showEvent(QShowEvent* event)
{
    toolkit::Form::showEvent(event);
    hiljaa([&] { paivitaHetki(); });
    kaynnistaKello();
}

void fViikkari::hideEvent(QHideEvent* event)
{
    toolkit::Form::hideEvent(event);
    if (m_kello)
        m_kello->stop();
}

void fViikkari::changeEvent(QEvent* event)
{
    toolkit::Form::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized()) {
        if (m_kello)
            m_kello->stop();
        return;
    }
    // Back on screen: catch up with the clock at once.
    hiljaa([&] { paivitaHetki(); });
    kaynnistaKello();
}

void fViikkari::paivitaHetki()
{
    laskeHetki();
    DBGrid1->refreshLooks();
    paivitaKuvaus();
}

void fViikkari::laskeHetki()
{
    const QDateTime nyt = kello ? kello() : QDateTime::currentDateTime();
    m_hetkenPaiva = nyt.date();
    m_tanaan = koulupaiva(nyt.date());
    std::vector<QTime> alut;
    if (store::RowSet* rivit = Data1->rows(); rivit && rivit->columnCount() > aikasarake) {
        for (int r = 0; r < rivit->rowCount(); ++r) {
            const QVariant v = rivit->value(r, aikasarake);
            alut.push_back(v.typeId() == QMetaType::QTime ? v.toTime() : QTime());
        }
    }
    m_kaynnissa = kaynnissaOlevaTunti(alut, nyt);
}

toolkit::CellLook fViikkari::solunIlme(int rivi, int sarake) const
{
    toolkit::CellLook ilme;
    store::RowSet* rivit = Data1->rows();
    if (!rivit || sarake < aikasarake)
        return ilme;
    if (m_varit && sarake >= ensimmainenPaiva)
        ilme.background = aineenVari(rivit->value(rivi, sarake).toString());
    if (rivi == m_kaynnissa) {
        // The running lesson: a dark frame around the whole row.
        ilme.bold = true;
        ilme.frame = QColor(0x20, 0x20, 0x20);
        ilme.frameEdges = Qt::TopEdge | Qt::BottomEdge;
        if (sarake == aikasarake)
            ilme.frameEdges |= Qt::LeftEdge;
        if (sarake == rivit->columnCount() - 1)
            ilme.frameEdges |= Qt::RightEdge;
    }
    return ilme;
}

bool fViikkari::otsikkoErottuu(int sarake) const
{
    return m_tanaan && sarake == ensimmainenPaiva + *m_tanaan;
}

void fViikkari::lueAsetukset(std::int32_t kid)
{
    m_varit = true;
    hiljaa([&] { m_varit = store::readSetting(*kanta, kid, variAsetus) != QLatin1String("pois"); });
    if (QAction* a = komento(QStringLiteral("Varit")))
        a->setChecked(m_varit);
}

void fViikkari::vaihdaVarit()
{
    m_varit = !m_varit;
    if (QAction* a = komento(QStringLiteral("Varit")))
        a->setChecked(m_varit);
    DBGrid1->refreshLooks();
    if (m_naytettyKid != 0 && kanta)
        hiljaa([&] { store::writeSetting(*kanta, m_naytettyKid, variAsetus, m_varit ? QStringLiteral("päällä") : QStringLiteral("pois")); });
}

void fViikkari::paivitaKuvaus()
{
    QStringList osat;
    if (m_naytettyViikko == 1 || m_naytettyViikko == 2) {
        const QString naytetty = m_naytettyViikko == 1 ? QStringLiteral("A-viikko") : QStringLiteral("B-viikko");
        // Whose week it is, from the caption the loader set.
        const QString otsikko = QStringLiteral("Lukujärjestys: ");
        const QString kenen = caption().startsWith(otsikko) ? caption().mid(otsikko.size()) : QString();
        osat << (kenen.isEmpty() ? naytetty : QStringLiteral("Käyttäjä %1, %2").arg(kenen, naytetty)) + QLatin1Char('.');
        if (const std::optional<int> p = aViikkojenPariteetti(m_naytettyKid)) {
            const QDate tanaan = (kello ? kello() : QDateTime::currentDateTime()).date();
            const bool a = tanaan.weekNumber() % 2 == *p;
            osat << QStringLiteral("Tämä viikko on %1-viikko.").arg(a ? QLatin1Char('A') : QLatin1Char('B'));
        }
    }
    if (m_tanaan) {
        osat << QStringLiteral("Tänään on %1.").arg(viikonpaivanNimi(*m_tanaan + 1));
        if (store::RowSet* rivit = Data1->rows(); rivit && m_kaynnissa >= 0 && m_kaynnissa < rivit->rowCount()) {
            const QTime alku = rivit->value(m_kaynnissa, aikasarake).toTime();
            QString teksti;
            hiljaa([&] { teksti = rivit->value(m_kaynnissa, ensimmainenPaiva + *m_tanaan).toString().trimmed(); });
            osat << (teksti.isEmpty() ? QStringLiteral("Nyt on tunti klo %1.").arg(kellonaika(alku))
                                      : QStringLiteral("Nyt on tunti klo %1: %2.").arg(kellonaika(alku), teksti));
        }
    }
    // Set only when it changes: each change is announced to assistive technology.
    const QString kuvaus = osat.join(QLatin1Char(' '));
    if (DBGrid1->accessibleDescription() != kuvaus)
        DBGrid1->setAccessibleDescription(kuvaus);
}
