// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/viikkomerkki.h"
#include "timetable/tekstit.h"

#include "timetable/features/viikot.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

namespace
{

constexpr int vaaka = 10;
constexpr int pysty = 4;

QString paivat(const QDate& maanantai)
{
    const QDate perjantai = maanantai.addDays(4);
    if (maanantai.month() == perjantai.month())
        return timetable::Tekstit::tr("%1.–%2.%3.").arg(maanantai.day()).arg(perjantai.day()).arg(perjantai.month());
    return timetable::Tekstit::tr("%1.%2.–%3.%4.")
        .arg(maanantai.day())
        .arg(maanantai.month())
        .arg(perjantai.day())
        .arg(perjantai.month());
}

} // namespace

Viikkomerkki::Viikkomerkki(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Viikkomerkki"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

QColor Viikkomerkki::viikonVari(std::int16_t vko)
{
    // Told apart by hue and by lightness alike; white text on both reads at
    // a contrast of more than 4.5.
    return vko == 2 ? QColor(0xa8, 0x3f, 0x00) : QColor(0x17, 0x55, 0xa8);
}

void Viikkomerkki::nayta(std::int16_t vko, std::optional<int> aPariteetti, const QDate& tanaan)
{
    m_vko = vko;
    m_nimi = vko == 2 ? timetable::Tekstit::tr("B-viikko") : vko == 1 ? timetable::Tekstit::tr("A-viikko") : QString();
    m_lisa.clear();
    if (aPariteetti && tanaan.isValid() && (vko == 1 || vko == 2)) {
        // The first week of the shown letter from this one on: this week,
        // the next, or (after a year of 53 weeks, whose last week has the
        // letter of the next year's first) the one after.
        QDate alku = tanaan.addDays(1 - tanaan.dayOfWeek());
        int edella = 0;
        while (edella < 2 && kalenterinViikko(alku, *aPariteetti) != vko) {
            alku = alku.addDays(7);
            ++edella;
        }
        const QString milloin = edella == 0   ? timetable::Tekstit::tr("tämä viikko ")
                                : edella == 1 ? timetable::Tekstit::tr("ensi viikko ")
                                              : timetable::Tekstit::tr("viikko ");
        m_lisa = QStringLiteral(", %1%2: %3").arg(milloin).arg(alku.weekNumber()).arg(paivat(alku));
    }
    setVisible(!m_nimi.isEmpty());
    // Its name is what a listener hears when the week changes.
    if (accessibleName() != teksti())
        setAccessibleName(teksti());
    resize(sizeHint());
    update();
}

QFont Viikkomerkki::lihava() const
{
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    return f;
}

QSize Viikkomerkki::sizeHint() const
{
    const QFontMetrics iso(lihava());
    const QFontMetrics pieni(font());
    const int leveys = iso.horizontalAdvance(m_nimi) + pieni.horizontalAdvance(m_lisa) + 2 * vaaka;
    return QSize(leveys, iso.height() + 2 * pysty);
}

void Viikkomerkki::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

void Viikkomerkki::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(viikonVari(m_vko));
    const QRectF ala = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(ala, height() / 2.0, height() / 2.0);
    p.setPen(Qt::white);
    p.setFont(lihava());
    const QFontMetrics iso(lihava());
    const int x = vaaka;
    p.drawText(QRect(x, 0, iso.horizontalAdvance(m_nimi) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_nimi);
    p.setFont(font());
    p.drawText(QRect(x + iso.horizontalAdvance(m_nimi), 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
               m_lisa);
}
