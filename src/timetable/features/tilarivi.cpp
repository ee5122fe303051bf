// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/features/tilarivi.h"
#include "timetable/tekstit.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

// Shows a message over part of its parent and hides it a minute after the latest one. The whole
// text stays in m_teksti, so a new message and a new area both go through naytaMahtuva, which
// shortens it afresh to fit m_alue.
Tilarivi::Tilarivi(QWidget* parent) : QLabel(parent), m_piilotus(new QTimer(this))
{
    setObjectName(QStringLiteral("Tilarivi"));
    setAccessibleName(timetable::Tekstit::tr("Tilarivi"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(6, 0, 6, 0);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    m_piilotus->setSingleShot(true);
    m_piilotus->setInterval(60 * 1000);
    connect(m_piilotus, &QTimer::timeout, this, [this] {
        m_teksti.clear();
        setText(QString());
        setToolTip(QString());
        hide();
    });
    hide();
}

void Tilarivi::ilmoita(const QString& teksti)
{
    m_teksti = teksti;
    naytaMahtuva();
    show();
    raise();
    // Starting a running timer begins its interval again, so a new message gets the full 60
    // seconds.
    m_piilotus->start();
}

void Tilarivi::paintEvent(QPaintEvent* event)
{
    // A light ground of its own: readable over any of the pictures.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0, 70));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // QLabel::paintEvent paints on the same widget, which takes one active painter at a time.
    painter.end();
    QLabel::paintEvent(event);
}

void Tilarivi::sijoita(const QRect& alue)
{
    m_alue = alue;
    naytaMahtuva();
}

void Tilarivi::naytaMahtuva()
{
    const QMargins reunat = contentsMargins();
    const int tilaa = std::max(0, m_alue.width() - reunat.left() - reunat.right());
    const QString mahtuu = fontMetrics().elidedText(m_teksti, Qt::ElideMiddle, tilaa);
    setText(mahtuu);
    setToolTip(mahtuu == m_teksti ? QString() : m_teksti);
    const int leveys = fontMetrics().horizontalAdvance(mahtuu) + reunat.left() + reunat.right() + 2;
    // A text 100 pixels wide gives 100 + 6 + 6 + 2 = 114, cut to the area's width when that is
    // less.
    setGeometry(m_alue.x(), m_alue.y(), std::min(leveys, m_alue.width()), m_alue.height());
}
