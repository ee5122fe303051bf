// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/inputhold.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <exception>
#include <thread>

namespace toolkit
{

InputHold::InputHold(QWidget* window) : m_window(window)
{
    qApp->installEventFilter(this);
}

InputHold::~InputHold()
{
    if (m_active)
        qApp->removeEventFilter(this);
}

void InputHold::release()
{
    if (!m_active)
        return;
    m_active = false;
    qApp->removeEventFilter(this);
    for (Key& k : m_keys) {
        // Tab and the like may have moved the focus meanwhile: each key goes
        // where the focus is when it is delivered, as it would have.
        QWidget* target = QApplication::focusWidget();
        if (!target || !m_window || target->window() != m_window)
            target = k.target;
        if (target)
            QCoreApplication::sendEvent(target, k.event.get());
    }
    m_keys.clear();
    if (m_close && m_window)
        QMetaObject::invokeMethod(
            m_window,
            [w = m_window] {
                if (w)
                    w->close();
            },
            Qt::QueuedConnection);
}

bool InputHold::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_window || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted: no shortcut acts on the key, which then comes as a press.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* k = static_cast<QKeyEvent*>(event);
        // A key with Ctrl or Alt is a command (its shortcut was held off
        // above): refused, like a click.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return true;
        m_keys.push_back({widget, std::make_unique<QKeyEvent>(k->type(), k->key(), k->modifiers(), k->text(),
                                                              k->isAutoRepeat(), k->count())});
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod: return true;
    case QEvent::Close:
        if (widget == m_window) {
            m_close = true;
            event->ignore();
            return true;
        }
        return false;
    default: return false;
    }
}

FirstPaint::FirstPaint(QWidget* window) : m_window(window)
{
    qApp->installEventFilter(this);
}

FirstPaint::~FirstPaint()
{
    qApp->removeEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* o, QEvent* e)
{
    if (!m_seen && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == m_window) {
        m_seen = true;
        // Runs once the paint, and the frame it belongs to, are done.
        QTimer::singleShot(0, this, [this] {
            m_done = true;
            if (m_loop)
                m_loop->quit();
        });
    }
    return false;
}

void FirstPaint::wait(int timeoutMs)
{
    if (m_done)
        return;
    QEventLoop loop;
    m_loop = &loop;
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.quit(); });
    loop.exec();
    m_loop = nullptr;
}

void runAside(const std::function<void()>& work)
{
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace toolkit
