// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace toolkit
{

namespace
{

class AnnouncerAccess : public QAccessibleWidget
{
public:
    explicit AnnouncerAccess(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer*>(widget())->lastSaid();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* announcerFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("toolkit::Announcer") && object && object->isWidgetType())
        return new AnnouncerAccess(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Nothing to see: one pixel in the corner, drawn by no one.
    setGeometry(0, 0, 1, 1);
    hide();
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &Announcer::sayNow);
}

void Announcer::say(const QString& text)
{
    m_change = text;
    m_timer->start();
}

void Announcer::sayPlace(const QString& text)
{
    m_place = text;
    m_timer->start();
}

void Announcer::sayNow()
{
    m_text = m_change;
    if (!m_place.isEmpty()) {
        // The change ends in a full stop of its own before the place.
        if (!m_text.isEmpty() && !m_text.back().isPunct())
            m_text += QLatin1Char('.');
        m_text += (m_text.isEmpty() ? QString() : QStringLiteral(" ")) + m_place;
    }
    m_change.clear();
    m_place.clear();
    const QString& text = m_text;
    // A screen reader speaks a notification as it appears: hidden first, so
    // that it appears again for each text.
    hide();
    if (text.isEmpty())
        return;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    show();
}

} // namespace toolkit
