// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes and the beep. In the program these are a real QMessageBox and
// QApplication::beep(); tests answer boxes beforehand and read what was shown.
#include <QList>
#include <QString>

#include <functional>

namespace toolkit
{

// Flags of msgBox, added together: one button set, one icon, one default.
enum MsgBoxFlag : int {
    mbOkOnly = 0,
    mbOkCancel = 1,
    mbAbortRetryIgnore = 2,
    mbYesNoCancel = 3,
    mbYesNo = 4,
    mbRetryCancel = 5,
    mbCritical = 16,
    mbQuestion = 32,
    mbExclamation = 48,
    mbInformation = 64,
    mbDefaultButton1 = 0,
    mbDefaultButton2 = 256,
    mbDefaultButton3 = 512,
};

// Answers of msgBox.
enum MsgBoxAnswer : int {
    answerOk = 1,
    answerCancel = 2,
    answerAbort = 3,
    answerRetry = 4,
    answerIgnore = 5,
    answerYes = 6,
    answerNo = 7,
    // The button of a box's own, beside the standard ones.
    answerOwnButton = 100,
};

// The program's title, shown by a box without a title of its own.
QString programTitle();

// Shows a modal message box and returns the button chosen. Without a title
// the box shows "Viikkari". A carriage return and line feed in the prompt
// break the line. When an answer has been queued, no box is shown and the
// first queued answer is returned. Every box is recorded either way.
int msgBox(const QString& prompt, int flags = 0, const QString& title = QString());
// The same with one more button of the given text after the standard ones;
// choosing it returns answerOwnButton. The standard buttons keep their
// answers and the default that the flags name.
int msgBox(const QString& prompt, int flags, const QString& title, const QString& ownButton);

struct ShownBox {
    QString prompt; // as passed
    int flags = 0;
    QString title;     // as shown: "Viikkari" for a box without a title
    QString ownButton; // the text of the box's own button, or empty
};

// The test seam of msgBox.
class MessageBoxSeam
{
public:
    // The next msgBox returns this answer without showing a window.
    static void queueAnswer(int answer);
    static int queuedAnswers();
    // Every box since the last clear, oldest first.
    static QList<ShownBox> shown();
    // Forgets the record, any answers still queued and any real boxes
    // allowed; the handler below stays.
    static void clear();

    // Tests: a box for which no answer is queued is not shown. It goes to
    // this handler, which fails the test at once; msgBox then returns the
    // box's last button (No, Cancel or OK), as if it had been closed.
    // Without a handler (the program) the real box is shown.
    using UnexpectedHandler = std::function<void(const ShownBox&)>;
    static void setUnexpectedHandler(UnexpectedHandler handler);
    // The next count boxes without a queued answer are shown for real even
    // with a handler set, for a test that answers the real window.
    static void allowRealBoxes(int count);
};

// The computer's beep; each one is counted.
void beep();
int beepCount();
void resetBeepCount();

} // namespace toolkit
