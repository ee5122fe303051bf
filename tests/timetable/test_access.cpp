// SPDX-License-Identifier: GPL-3.0-or-later
// The program's text fields as a screen reader reads them: every boundary
// question at every offset gets an answer, in time, that fits the text.
#include "mainwindow.h"
#include "toolkit/help.h"
#include "toolkit/textbox.h"
#include "users/f1kayttaja.h"
#include "users/fkayttaja.h"
#include "users/ftervetuloa.h"
#include "watchdog.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <chrono>

using namespace std::chrono_literals;

namespace
{

const QAccessible::TextBoundaryType kinds[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                               QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                               QAccessible::LineBoundary,     QAccessible::NoBoundary};

// Texts a pupil types: a word, a lesson with a room and a note, a time,
// blanks at the end, a letter with a combining accent and a sign beyond
// the first plane (two UTF-16 units that are one character).
const QStringList typed = {
    QString(),
    QStringLiteral("Matikka"),
    QStringLiteral("Äidinkieli 203 – kirjasto, ota kirja mukaan. Liikunta!  "),
    QStringLiteral("8.30"),
    QStringLiteral("x"),
    QStringLiteral("Kemia ") + QStringLiteral("e\u0301") + QStringLiteral(" \U0001F392 ja -- ..."),
};

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT

    testutil::MainWindowFixture f;

    // Asks the field everything at every offset, each call timed by the
    // watchdog, and checks that each answer is a piece of the text that
    // lies where it should: the item at an offset holds it, the one before
    // ends where it begins, the one after begins where it ends.
    static void askEverything(QAccessibleInterface* iface, const char* field, int& calls)
    {
        static testutil::CallWatchdog watchdog(1000ms);
        QVERIFY2(iface, field);
        QAccessibleTextInterface* t = iface->textInterface();
        QVERIFY2(t, field);
        const int n = t->characterCount();
        const QString whole = t->text(0, n);
        QCOMPARE(whole.size(), n);
        // Every answer is asked for before any is judged, so that a wrong
        // answer does not hide a call that never returns.
        QStringList wrong;
        auto check = [&](bool ok, int offset, QAccessible::TextBoundaryType kind, const char* what) {
            if (!ok && wrong.size() < 10)
                wrong << QStringLiteral("%1 at offset %2 of %3, kind %4")
                             .arg(QLatin1String(what))
                             .arg(offset)
                             .arg(n)
                             .arg(int(kind));
        };
        for (int offset = -2; offset <= n; ++offset) {
            const int place = offset == -2 ? t->cursorPosition() : offset == -1 ? n : offset;
            for (QAccessible::TextBoundaryType kind : kinds) {
                int s[3], e[3];
                QString got[3];
                watchdog.start(field, offset, int(kind), 0);
                got[0] = t->textBeforeOffset(offset, kind, &s[0], &e[0]);
                watchdog.start(field, offset, int(kind), 1);
                got[1] = t->textAtOffset(offset, kind, &s[1], &e[1]);
                watchdog.start(field, offset, int(kind), 2);
                got[2] = t->textAfterOffset(offset, kind, &s[2], &e[2]);
                watchdog.stop();
                calls += 3;
                bool inText = true;
                for (int i = 0; i < 3; ++i) {
                    inText = inText && 0 <= s[i] && s[i] <= e[i] && e[i] <= n;
                    check(inText && got[i] == whole.mid(s[i], e[i] - s[i]), offset, kind, "a piece of the text");
                }
                if (!inText)
                    continue;
                if (place < n)
                    check(s[1] <= place && place < e[1], offset, kind, "the item at holds the offset");
                else if (kind == QAccessible::CharBoundary || n == 0)
                    check(s[1] == n && e[1] == n, offset, kind, "no character after the last");
                else
                    check(e[1] == n && s[1] < n, offset, kind, "the last word or line at the end");
                check(s[0] == e[0] ? s[1] == 0 || n == 0 : e[0] == s[1], offset, kind, "the item before ends there");
                check(s[2] == e[2] ? e[1] == n : s[2] == e[1], offset, kind, "the item after begins there");
            }
        }
        // The attribute runs, walked as a screen reader walks them to read a
        // line in its language, hold each offset and cover the whole text.
        int covered = 0;
        for (int offset = 0; offset < n;) {
            int s = -1, e = -1;
            t->attributes(offset, &s, &e);
            check(s <= offset && offset < e && e <= n, offset, QAccessible::NoBoundary, "the run holds the offset");
            covered = std::max(covered, e);
            offset = std::max(e, offset + 1);
        }
        check(covered == n, n, QAccessible::NoBoundary, "the runs cover the text");
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QLatin1String(field) + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
    }

    static void askWithTexts(QLineEdit* edit, const char* field, int& calls)
    {
        for (const QString& text : typed) {
            edit->setText(text);
            edit->setCursorPosition(int(text.size()) / 2);
            askEverything(QAccessible::queryAccessibleInterface(edit), field, calls);
            if (QTest::currentTestFailed())
                return;
        }
    }

private Q_SLOTS:
    void init() { f.open(); }
    void cleanup()
    {
        if (toolkit::helpViewer())
            toolkit::helpViewer()->close();
        f.close();
    }

    void everyTextFieldAnswersEveryBoundaryInTime()
    {
        int calls = 0;
        QStringList asked;

        // The grid's cell editor, open on a day with typed text.
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.sisus().DBGrid1()->setFocus();
        f.sisus().DBGrid1()->setCurrentIndex(f.sisus().DBGrid1()->model()->index(1, 4));
        QTest::keyClicks(f.sisus().DBGrid1(), QStringLiteral("Matikka ja kirjasto"));
        QVERIFY(f.sisus().DBGrid1()->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The caret at the end of the typed text, then a word back: what
        // held the program with Qt's own answer.
        QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier);
        askEverything(QAccessible::queryAccessibleInterface(editor), "cell editor (typed)", calls);
        askWithTexts(editor, "cell editor", calls);
        asked << editor->objectName();
        QTest::keyClick(editor, Qt::Key_Escape);

        // The welcome's and the name dialog's name fields.
        fTervetuloa tervetuloa;
        askWithTexts(tervetuloa.Text1, "welcome name", calls);
        asked << QStringLiteral("fTervetuloa.Text1");
        fKayttaja kayttajat(*f.w);
        f1Kayttaja nimi(kayttajat);
        askWithTexts(nimi.Text1, "name dialog", calls);
        asked << QStringLiteral("f1Kayttaja.Text1");

        // The help, as the program opens it: every offset of the whole text.
        toolkit::showHelp(f.w.get(), f.folder->path(QStringLiteral("viikkari.hlp")));
        QVERIFY(toolkit::helpViewer());
        QTextEdit* help = toolkit::helpViewer()->browser();
        QVERIFY(help->toPlainText().size() > 1000);
        askEverything(QAccessible::queryAccessibleInterface(help), "help", calls);

        // Qt's own file dialog (where a PDF or calendar is saved), each of its
        // text fields, and every text field of any window still open.
        QFileDialog dialog(f.w.get(), QStringLiteral("Tallenna"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        int others = 0;
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                askWithTexts(line, "a line edit", calls);
                ++others;
            } else if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
                askEverything(QAccessible::queryAccessibleInterface(w), "a text edit", calls);
                ++others;
            }
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(others >= 4, qPrintable(QString::number(others))); // the dialog's, the two names', the help
        QVERIFY(calls > 100000);
    }

    // What a screen reader says for the usual questions, in words.
    void theAnswersAreTheWordsALessonHas()
    {
        QLineEdit edit;
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(&edit)->textInterface();
        QVERIFY(t);
        struct Case {
            QString text;
            int offset;
            QAccessible::TextBoundaryType kind;
            QString at, before, after;
        };
        const QString aid = QStringLiteral("Äidinkieli 203 – kirjasto");
        const QString kemia = QStringLiteral("Kemia ") + QStringLiteral("e\u0301") + QStringLiteral("!");
        const Case cases[] = {
            // The caret at the end of a word just typed stands in that word.
            {QStringLiteral("Matikka"), 7, QAccessible::WordBoundary, QStringLiteral("Matikka"), QString(), QString()},
            {QStringLiteral("Matikka"), -1, QAccessible::WordBoundary, QStringLiteral("Matikka"), QString(), QString()},
            {aid, 0, QAccessible::WordBoundary, QStringLiteral("Äidinkieli"), QString(), QStringLiteral(" ")},
            {aid, 12, QAccessible::WordBoundary, QStringLiteral("203"), QStringLiteral(" "), QStringLiteral(" – ")},
            {aid, int(aid.size()), QAccessible::WordBoundary, QStringLiteral("kirjasto"), QStringLiteral(" – "),
             QString()},
            {aid, int(aid.size()), QAccessible::CharBoundary, QString(), QStringLiteral("o"), QString()},
            {aid, 0, QAccessible::LineBoundary, aid, QString(), QString()},
            {QStringLiteral("8.30"), 2, QAccessible::WordBoundary, QStringLiteral("8.30"), QString(), QString()},
            // An accent typed after its letter is one character with it.
            {kemia, 6, QAccessible::CharBoundary, QStringLiteral("e\u0301"), QStringLiteral(" "), QStringLiteral("!")},
            {kemia, 7, QAccessible::CharBoundary, QStringLiteral("e\u0301"), QStringLiteral(" "), QStringLiteral("!")},
            {QStringLiteral("Ota kirja. Mene ajoissa."), 12, QAccessible::SentenceBoundary,
             QStringLiteral("Mene ajoissa."), QStringLiteral("Ota kirja. "), QString()},
        };
        for (const Case& c : cases) {
            edit.setText(c.text);
            int s, e;
            QCOMPARE(t->textAtOffset(c.offset, c.kind, &s, &e), c.at);
            QCOMPARE(t->textBeforeOffset(c.offset, c.kind, &s, &e), c.before);
            QCOMPARE(t->textAfterOffset(c.offset, c.kind, &s, &e), c.after);
        }
        // Beyond the text is no offset at all.
        int s, e;
        QCOMPARE(t->textAtOffset(50, QAccessible::WordBoundary, &s, &e), QString());
        QCOMPARE(s, -1);
    }

    void aPasswordIsNotRead()
    {
        QLineEdit edit;
        edit.setEchoMode(QLineEdit::Password);
        edit.setText(QStringLiteral("salainen"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(iface->state().passwordEdit);
        int s, e;
        QCOMPARE(iface->textInterface()->textAtOffset(2, QAccessible::WordBoundary, &s, &e), QString());
        QCOMPARE(iface->text(QAccessible::Value), QString());
    }

    // Editing through assistive technology goes through the field's own
    // limits, as typing does.
    void editingKeepsTheFieldsLimits()
    {
        QLineEdit edit;
        edit.setMaxLength(10);
        edit.setText(QStringLiteral("Matikka"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        QAccessibleEditableTextInterface* et = iface->editableTextInterface();
        QVERIFY(et);
        et->insertText(7, QStringLiteral(" ja kirjasto"));
        QCOMPARE(edit.text(), QStringLiteral("Matikka ja"));
        edit.setMaxLength(40);
        et->replaceText(0, 7, QStringLiteral("Fysiikka"));
        QCOMPARE(edit.text(), QStringLiteral("Fysiikka ja"));
        et->deleteText(8, 100);
        QCOMPARE(edit.text(), QStringLiteral("Fysiikka"));
        edit.undo();
        QVERIFY(edit.text() != QStringLiteral("Fysiikka"));
        edit.setReadOnly(true);
        QVERIFY(!iface->editableTextInterface());
        QVERIFY(iface->state().readOnly);
    }
};

QTEST_MAIN(TestAccess)
#include "test_access.moc"
