// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/msgbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <vector>

namespace toolkit
{

namespace
{

// Message boxes with a test seam: msgBox records each call, then takes its answer from the queue,
// from the unexpected-box handler or from a real QMessageBox, in that order. The record, the queue
// and the allowance of real boxes are globals shared by msgBox and MessageBoxSeam, so they carry
// over from one test to the next until clear() is called. The order of the buttons in choicesFor
// ties the paths together: it decides both the default button and the answer of a box closed
// without a choice.
std::deque<int> g_answers;
QList<ShownBox> g_shown;
int g_beeps = 0;
int g_realAllowed = 0;

// Set by a test program's static initialiser, so it must not depend on the
// order in which the globals of this file are constructed.
MessageBoxSeam::UnexpectedHandler& unexpected()
{
    static MessageBoxSeam::UnexpectedHandler handler;
    return handler;
}

struct Choice {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<Choice> choicesFor(int flags)
{
    // The low three bits name the button set. For mbYesNo + mbQuestion + mbDefaultButton2 = 4 + 32
    // + 256 = 292, 292 & 7 is 4, so Yes and No. The unused values 6 and 7 give a lone OK.
    switch (flags & 7) {
    case mbOkCancel: return {{QMessageBox::Ok, answerOk}, {QMessageBox::Cancel, answerCancel}};
    case mbAbortRetryIgnore:
        return {
            {QMessageBox::Abort, answerAbort}, {QMessageBox::Retry, answerRetry}, {QMessageBox::Ignore, answerIgnore}};
    case mbYesNoCancel:
        return {{QMessageBox::Yes, answerYes}, {QMessageBox::No, answerNo}, {QMessageBox::Cancel, answerCancel}};
    case mbYesNo: return {{QMessageBox::Yes, answerYes}, {QMessageBox::No, answerNo}};
    case mbRetryCancel: return {{QMessageBox::Retry, answerRetry}, {QMessageBox::Cancel, answerCancel}};
    default: return {{QMessageBox::Ok, answerOk}};
    }
}

QMessageBox::Icon iconFor(int flags)
{
    // The icon is compared as a whole field, not bit by bit, since mbExclamation (48) equals
    // mbCritical + mbQuestion (16 + 32).
    switch (flags & 0x70) {
    case mbCritical: return QMessageBox::Critical;
    case mbQuestion: return QMessageBox::Question;
    case mbExclamation: return QMessageBox::Warning;
    case mbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The box breaks its lines between words, and inside a word that is wider
// than its text: a file's path would be cut anywhere. The text is made at
// least as wide as its widest word, as far as the screen allows.
void keepWordsWhole(QMessageBox& box, const QString& text)
{
    // This is the object name Qt itself gives the label of the text. If no such label is found,
    // the box keeps Qt's own layout.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics fm(label->font());
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    // At most three quarters of the usable screen width: 1440 of 1920 pixels. A word wider than
    // that is still broken.
    if (screen)
        widest = std::min(widest, screen->availableGeometry().width() * 3 / 4);
    label->setMinimumWidth(std::max(label->minimumWidth(), widest + 4));
}

int showReal(const QString& prompt, int flags, const QString& title, const QString& ownButton)
{
    const std::vector<Choice> choices = choicesFor(flags);
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;

    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QString text = prompt;
    // The pairs go first; otherwise each CR LF would turn into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(iconFor(flags), title, text, buttons, parent);
    // Without this Qt could take a prompt with tags in it for rich text and not show it literally.
    box.setTextFormat(Qt::PlainText);
    keepWordsWhole(box, text);
    box.setWindowModality(Qt::ApplicationModal);
    // Bits 8 and 9 hold the default's index: 292 >> 8 is 1, the second button, No. An index past
    // the last button, such as mbDefaultButton3 with Yes and No, falls back to the first.
    std::size_t defaultIndex = static_cast<std::size_t>((flags >> 8) & 3);
    if (defaultIndex >= choices.size())
        defaultIndex = 0;
    box.setDefaultButton(choices[defaultIndex].button);
    QPushButton* own = nullptr;
    // The extra button is kept out of choices, so it changes neither the default index nor the
    // answer of a closed box.
    if (!ownButton.isEmpty()) {
        own = box.addButton(ownButton, QMessageBox::ActionRole);
        own->setObjectName(QStringLiteral("ownButton"));
    }
    box.exec();

    const QAbstractButton* clicked = box.clickedButton();
    if (own && clicked == own)
        return answerOwnButton;
    for (const Choice& c : choices) {
        if (clicked && box.button(c.button) == clicked)
            return c.answer;
    }
    // Closed without a button (no escape button among them): the last one,
    // which is Cancel or No where the box has one.
    return choices.back().answer;
}

} // namespace

QString programTitle()
{
    return QStringLiteral("Viikkari");
}

int msgBox(const QString& prompt, int flags, const QString& title)
{
    return msgBox(prompt, flags, title, QString());
}

int msgBox(const QString& prompt, int flags, const QString& title, const QString& ownButton)
{
    const QString shownTitle = title.isEmpty() ? programTitle() : title;
    // Recorded before any answer is sought, because the handler below is given this last entry.
    // The prompt keeps its original line endings.
    g_shown.append(ShownBox{prompt, flags, shownTitle, ownButton});
    // A queued answer wins even when no handler is set, and it is returned without checking that
    // the box has such a button.
    if (!g_answers.empty()) {
        const int answer = g_answers.front();
        g_answers.pop_front();
        return answer;
    }
    if (unexpected()) {
        // Only a box with no queued answer uses up the allowance, and only while a handler is set.
        if (g_realAllowed > 0) {
            --g_realAllowed;
        } else {
            unexpected()(g_shown.back());
            return choicesFor(flags).back().answer;
        }
    }
    return showReal(prompt, flags, shownTitle, ownButton);
}

void MessageBoxSeam::queueAnswer(int answer)
{
    g_answers.push_back(answer);
}

int MessageBoxSeam::queuedAnswers()
{
    return static_cast<int>(g_answers.size());
}

QList<ShownBox> MessageBoxSeam::shown()
{
    return g_shown;
}

void MessageBoxSeam::clear()
{
    // The beep count is not part of this; resetBeepCount clears it separately.
    g_shown.clear();
    g_answers.clear();
    g_realAllowed = 0;
}

void MessageBoxSeam::setUnexpectedHandler(UnexpectedHandler handler)
{
    // An empty function removes the handler, and boxes without a queued answer are shown for real
    // again.
    unexpected() = std::move(handler);
}

void MessageBoxSeam::allowRealBoxes(int count)
{
    // Replaces what is left of an earlier allowance rather than adding to it.
    g_realAllowed = count;
}

void beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount()
{
    return g_beeps;
}

void resetBeepCount()
{
    g_beeps = 0;
}

} // namespace toolkit
