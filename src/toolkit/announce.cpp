// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/announce.h"
#include "toolkit/tekstit.h"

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

// What the announcer says is the window's status: it lies in a status bar
// of its own, drawn by no one. (A screen reader says a notification of a
// status bar without calling it a notification each time, and reads it on
// its command to read the status bar.)
QAccessibleInterface* announcerFactory(const QString& className, QObject* object);

// The band holds the announcer while it is shown, with something to say.
class BandAccess : public QAccessibleWidget
{
public:
    explicit BandAccess(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}

    QWidget* announcer() const
    {
        auto* a = widget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return a && !a->isHidden() ? a : nullptr;
    }
    int childCount() const override { return announcer() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && announcer() ? QAccessible::queryAccessibleInterface(announcer()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && announcer() && child->object() == announcer() ? 0 : -1;
    }
};

class AnnouncerBand : public QWidget
{
    Q_OBJECT
public:
    explicit AnnouncerBand(QWidget* parent) : QWidget(parent)
    {
        // Before assistive technology is told of the band or the announcer.
        static const bool installed = [] {
            QAccessible::installFactory(announcerFactory);
            return true;
        }();
        (void)installed;
        setObjectName(QStringLiteral("Ilmoitukset"));
        setAccessibleName(Tekstit::tr("Ilmoitukset"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        show();
    }
};

QAccessibleInterface* announcerFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("toolkit::Announcer"))
        return new AnnouncerAccess(static_cast<QWidget*>(object));
    if (className == QLatin1String("toolkit::AnnouncerBand"))
        return new BandAccess(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(new AnnouncerBand(parent)), m_timer(new QTimer(this))
{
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

#include "announce.moc"
