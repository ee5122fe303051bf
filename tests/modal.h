#pragma once
// Answers a modal window the way a person would: a timer waits until the
// window is the active modal one, then acts on it (types, clicks).
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testutil {

// Runs act on the next modal widget whose object name is name (any modal
// widget when name is empty) that is not the one already active now.
inline void whenModal(const QString& name, std::function<void(QWidget*)> act, int timeoutMs = 10000)
{
    auto timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QPointer<QWidget> before = QApplication::activeModalWidget();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = QApplication::activeModalWidget();
        const bool match = w && w != before && (name.isEmpty() || w->objectName() == name) && w->isVisible();
        if (match || started->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (match)
                act(w);
        }
    });
    timer->start();
}

} // namespace testutil
