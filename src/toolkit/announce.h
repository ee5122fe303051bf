// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Something said to assistive technology without moving the focus: a change
// that happened away from the control the user is in (the week on screen
// changed while the focus stayed in the grid). A screen reader speaks the
// name or the description of the focused control only; what it speaks of
// its own accord is a notification that appears. The announcer is such a
// notification: an invisible child of the window that shows itself anew,
// with the text as its name, each time something is to be said.
#include <QWidget>

class QTimer;

namespace toolkit
{

class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Says the text once the events being handled now are over (the same
    // text again is said again). Of texts given meanwhile the last is said:
    // a change that is told twice over is heard once.
    void say(const QString& text);
    // Says where the focus has landed, after whatever change is said with
    // it ("8.30. Tiistai 9.00"): a screen reader that reads the whole row of
    // a table as the focus moves down says no column. Of places given
    // meanwhile the last is said.
    void sayPlace(const QString& text);
    // The text said last.
    QString lastSaid() const { return m_text; }

private:
    void sayNow();
    QString m_change;
    QString m_place;
    QString m_text;
    QTimer* m_timer;
};

} // namespace toolkit
