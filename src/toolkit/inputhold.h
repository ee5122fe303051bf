// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holding a window's input while the program works on beneath it: the
// window is on screen and repaints, but nothing the user does reaches it.
//
//   - key presses and releases meant for the window or any of its controls
//     are kept, in order, and delivered by release() to the control that has
//     the focus by then, so nothing typed is lost;
//   - keys with Ctrl or Alt (the commands' shortcuts), mouse presses,
//     releases, double clicks and the wheel are refused;
//   - a close of the window is kept and done from the event loop once the
//     hold has been released.
// Other windows (a message box or a dialog shown meanwhile) are not held.
// Dropping the hold without release() delivers nothing: the program is
// ending.
//
// Also the wait for a window's first paint, and work run in a thread of its
// own while this thread keeps the windows painted.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QEventLoop;
class QKeyEvent;

namespace toolkit
{

class InputHold : public QObject
{
public:
    explicit InputHold(QWidget* window);
    ~InputHold() override;

    // Ends the hold: the kept keys are delivered now, a kept close is posted.
    void release();
    int heldKeys() const { return static_cast<int>(m_keys.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        QPointer<QWidget> target;
        std::unique_ptr<QKeyEvent> event;
    };
    QPointer<QWidget> m_window;
    std::vector<Key> m_keys;
    bool m_close = false;
    bool m_active = true;
};

// The first paint of a window: made before the window is shown, it sees
// every paint from then on.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window);
    ~FirstPaint() override;
    // Handles events until the first paint of the window has been done (the
    // paint itself, not only its request), or until timeoutMs has passed.
    void wait(int timeoutMs);
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_seen = false;
    bool m_done = false;
    QEventLoop* m_loop = nullptr;
};

// Runs work in a thread of its own while this thread goes on handling
// events; returns when it is done. A failure of the work is raised here.
void runAside(const std::function<void()>& work);

} // namespace toolkit
