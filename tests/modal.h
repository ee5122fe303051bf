// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers a modal window the way a person would: a timer waits until the
// window is the active modal one, then acts on it (types, clicks).
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testutil
{

// Runs act on the next modal widget whose object name is name (any modal
// widget when name is empty) that is not the one already active now.
inline void whenModal(const QString& name, std::function<void(QWidget*)> act, int timeoutMs = 10000)
{
    auto timer = new QTimer(qApp); // goes with the application if it never fires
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
            if (match) {
                // Shown is not yet active: the focus comes with the
                // activation, which a loaded machine may deliver later.
                (void)QTest::qWaitForWindowActive(w);
                act(w);
                // A failed check inside act returns early: close the window so
                // that the test goes on to report it instead of waiting.
                if (QTest::currentTestFailed() && w->isVisible())
                    w->close();
            }
        }
    });
    timer->start();
}

// Types text as a person would, one key at a time, letters beyond ASCII
// (ä, ö) included.
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace testutil
