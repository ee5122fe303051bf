// SPDX-License-Identifier: GPL-3.0-or-later
// How the window shows today and now and the subjects' colours: the cells'
// looks, today's day header, the minute clock following the window on and
// off the screen, and the grid's description for a screen reader.
#include "timetable/fviikkari.h"
#include "timetable/tekstit.h"

#include "timetable/features/aineidenvarit.h"
#include "timetable/features/hetki.h"
#include "timetable/features/nyt.h"
#include "timetable/features/viikot.h"
#include "timetable/sarakkeet.h"
#include "toolkit/datacontrol.h"
#include "toolkit/grid.h"
#include "toolkit/guard.h"

#include <QEvent>

namespace
{

QString kellonaika(const QTime& t)
{
    return QStringLiteral("%1.%2").arg(t.hour()).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

void fViikkari::showEvent(QShowEvent* event)
{
    toolkit::Form::showEvent(event);
    if (!m_hetki)
        return;
    toolkit::passOver([&] { m_hetki->paivita(); });
    m_hetki->kaynnista();
}

void fViikkari::hideEvent(QHideEvent* event)
{
    toolkit::Form::hideEvent(event);
    if (m_hetki)
        m_hetki->pysayta();
}

void fViikkari::changeEvent(QEvent* event)
{
    toolkit::Form::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_hetki)
        return;
    if (isMinimized()) {
        m_hetki->pysayta();
        return;
    }
    // Back on screen: catch up with the clock at once.
    toolkit::passOver([&] { m_hetki->paivita(); });
    m_hetki->kaynnista();
}

toolkit::CellLook fViikkari::solunIlme(int rivi, int sarake) const
{
    toolkit::CellLook ilme;
    store::RowSet* rivit = Data1->rows();
    if (!rivit || sarake < sarake::klo)
        return ilme;
    if (sarake >= sarake::maanantai)
        ilme.background = m_varit->vari(rivit->value(rivi, sarake).toString());
    if (rivi == m_hetki->kaynnissaOlevaRivi()) {
        // The running lesson: a frame in the text's colour around the whole row.
        ilme.bold = true;
        ilme.note = timetable::Tekstit::tr("nyt");
        ilme.frame = DBGrid1->palette().color(QPalette::Text);
        ilme.frameEdges = Qt::TopEdge | Qt::BottomEdge;
        if (sarake == sarake::klo)
            ilme.frameEdges |= Qt::LeftEdge;
        if (sarake == rivit->columnCount() - 1)
            ilme.frameEdges |= Qt::RightEdge;
    }
    return ilme;
}

bool fViikkari::otsikkoErottuu(int sarake) const
{
    const std::optional<int> tanaan = m_hetki->tamaPaiva();
    return tanaan && sarake == sarake::maanantai + *tanaan;
}

void fViikkari::paivitaKuvaus()
{
    QStringList osat;
    if (m_naytettyViikko == 1 || m_naytettyViikko == 2) {
        const QString naytetty =
            m_naytettyViikko == 1 ? timetable::Tekstit::tr("A-viikko") : timetable::Tekstit::tr("B-viikko");
        // Whose week it is, from the caption the loader set.
        const QString otsikko = timetable::Tekstit::tr("Lukujärjestys: ");
        const QString kenen = caption().startsWith(otsikko) ? caption().mid(otsikko.size()) : QString();
        osat << (kenen.isEmpty() ? naytetty : timetable::Tekstit::tr("Käyttäjä %1, %2").arg(kenen, naytetty)) +
                    QLatin1Char('.');
        if (const std::optional<int> p = m_viikot->aViikkojenPariteetti(m_naytettyKid)) {
            const QDate tanaan = m_kello.today();
            const bool a = tanaan.weekNumber() % 2 == *p;
            osat << timetable::Tekstit::tr("Tämä viikko on %1-viikko.").arg(a ? QLatin1Char('A') : QLatin1Char('B'));
        }
    }
    if (const std::optional<int> tanaan = m_hetki->tamaPaiva()) {
        osat << timetable::Tekstit::tr("Tänään on %1.").arg(viikonpaivanNimi(*tanaan + 1));
        const int kaynnissa = m_hetki->kaynnissaOlevaRivi();
        if (store::RowSet* rivit = Data1->rows(); rivit && kaynnissa >= 0 && kaynnissa < rivit->rowCount()) {
            const QTime alku = rivit->value(kaynnissa, sarake::klo).toTime();
            QString teksti;
            toolkit::passOver(
                [&] { teksti = rivit->value(kaynnissa, sarake::maanantai + *tanaan).toString().trimmed(); });
            osat << (teksti.isEmpty()
                         ? timetable::Tekstit::tr("Nyt on tunti klo %1.").arg(kellonaika(alku))
                         : timetable::Tekstit::tr("Nyt on tunti klo %1: %2.").arg(kellonaika(alku), teksti));
        }
    }
    // Set only when it changes: each change is announced to assistive technology.
    const QString kuvaus = osat.join(QLatin1Char(' '));
    if (DBGrid1->accessibleDescription() != kuvaus)
        DBGrid1->setAccessibleDescription(kuvaus);
}
