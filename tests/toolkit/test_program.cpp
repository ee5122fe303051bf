// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a whole: folder, end, files, cursor, message boxes, the
// program-wide handling of uncaught failures, Finnish texts and keystrokes.
#include "suite.h"

#include "toolkit/guard.h"
#include "toolkit/keys.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace toolkit;
using suite::errorNumber;

namespace
{

// Gives fixed text instead of failing when the file can't be opened. A path that doesn't exist
// therefore compares equal before and after an operation, which renameFile() uses for missing
// sources and destinations.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Records the character codes of the key presses that reach a widget.
class KeyRecorder : public QObject
{
public:
    // One entry for each key press, in order of arrival. A press that carries no text, such as a
    // modifier key alone, is stored as -1.
    QList<int> codes;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            codes.append(text.isEmpty() ? -1 : text.at(0).unicode());
        }
        // False lets the event travel on to the watched widget, so recording doesn't keep the
        // editor from acting on the key.
        return false;
    }
};

// Throws from its event handler, as a program handler would.
class ThrowingObject : public QObject
{
public:
    bool event(QEvent* event) override
    {
        // Only the User event throws; other events take the normal path, so the object can be
        // created and destroyed without raising anything.
        if (event->type() == QEvent::User)
            throw store::Error(3218, QStringLiteral("Tietokanta on lukittu"));
        return QObject::event(event);
    }
};

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each data row,
// so a row can't see the boxes, ends or folder left by the one before it.
class ProgramTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { suite::reset(); }
    void cleanup()
    {
        // Done here and not at the end of the tests, because a failing QCOMPARE or QVERIFY returns
        // from its test early. A null string brings back the application's own folder, and 0 takes
        // away the busy cursor.
        setProgramFolder(QString());
        setScreenCursor(0);
    }

    void programFolderHasNoTrailingSlash()
    {
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(!programFolder().endsWith(QLatin1Char('/')));
        setProgramFolder(QStringLiteral("/tmp/koulu/"));
        QCOMPARE(programFolder(), QStringLiteral("/tmp/koulu"));
        // Callers build paths as folder + "/name". For the root the folder must therefore come out
        // without its slash, or the result would be "//vuoro.mdb".
        setProgramFolder(QStringLiteral("/"));
        QCOMPARE(programFolder() + QStringLiteral("/vuoro.mdb"), QStringLiteral("/vuoro.mdb"));
        setProgramFolder(QString());
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
    }

    void endProgramEndsAtOnce()
    {
        // In a child process without the test hook: the status comes out,
        // buffered output is flushed, and no exit handler runs.
        int pipeFds[2];
        QCOMPARE(::pipe(pipeFds), 0);
        // Text still in the stdio buffers would be copied by fork() and written a second time by
        // the child, into the pipe, where it would spoil the exact comparison of the output.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            ::dup2(pipeFds[1], STDOUT_FILENO);
            // Registered only in the child. If endProgram() left through the normal exit path,
            // this text would follow "buffered" in the pipe.
            std::atexit([] { std::fputs("exit handler ran", stdout); });
            // Without a newline this stays in the stdio buffer, so it reaches the pipe only if
            // endProgram() flushes before it ends the process.
            std::fputs("buffered", stdout);
            // The child has its own copy of the program's memory, so clearing the hook here leaves
            // the parent's hook in place.
            setEndProgramHook(nullptr);
            endProgram(3);
            std::fputs(" and carried on", stdout);
            // Reached only if endProgram() returns. It keeps the child from running on into the
            // parent's checks, and 99 can't be mistaken for the expected status 3.
            std::exit(99);
        }
        ::close(pipeFds[1]);
        QByteArray output;
        char buffer[256];
        ssize_t n;
        // read() returns 0 only when the last write end is closed, which is why the parent closes
        // its own copy first; otherwise this loop would wait for ever. Reading comes before
        // waitpid() so that the child can't get stuck on a full pipe.
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<qsizetype>(n));
        ::close(pipeFds[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // True only for a process that ended by itself with a status; one killed by a signal fails
        // here, before its status is looked at.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
        QCOMPARE(output, QByteArray("buffered"));
    }

    void deleteFile_data()
    {
        // The names are relative to a fresh temporary folder, and 0 in the error column means that
        // no error is expected. A missing file and a missing folder give the same number, while a
        // path that is a folder gives another.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("existing file") << "vuoro.bak" << 0;
        QTest::newRow("missing file") << "puuttuu.bak" << 53;
        QTest::newRow("missing folder") << "eiole/vuoro.bak" << 53;
        QTest::newRow("a folder") << "kuvat" << 75;
    }
    void deleteFile()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QTemporaryDir dir;
        QVERIFY(suite::writeFile(dir.filePath(QStringLiteral("vuoro.bak")), "vanha"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kuvat")));
        const QString path = dir.filePath(name);
        // The toolkit:: prefix is needed because this test slot has the same name and would hide
        // the function.
        QCOMPARE(errorNumber([&] { toolkit::deleteFile(path); }), error);
        if (error == 0)
            QVERIFY(!QFile::exists(path));
        // Checked in every row, but it matters most for "a folder": the refused delete must leave
        // the folder standing.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("kuvat"))));
    }

    void renameFile_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("error");
        QTest::newRow("to a new name") << "vuoro.mdb"
                                       << "vuoro.bak" << 0;
        QTest::newRow("into a sub-folder") << "vuoro.mdb"
                                           << "kuvat/vuoro.mdb" << 0;
        QTest::newRow("missing source") << "puuttuu.mdb"
                                        << "uusi.bak" << 53;
        // The system's own rename() would silently replace the destination. Here an existing
        // destination is an error, and renameFile() also checks that the old backup keeps its
        // contents.
        QTest::newRow("existing destination") << "vuoro.mdb"
                                              << "vanha.bak" << 58;
        // The source exists in this row, so the number differs from that of a missing source.
        QTest::newRow("destination folder missing") << "vuoro.mdb"
                                                    << "eiole/vuoro.bak" << 75;
    }
    void renameFile()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, error);
        QTemporaryDir dir;
        QVERIFY(suite::writeFile(dir.filePath(QStringLiteral("vuoro.mdb")), "tietokanta"));
        QVERIFY(suite::writeFile(dir.filePath(QStringLiteral("vanha.bak")), "varmuuskopio"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kuvat")));
        const QString source = dir.filePath(from);
        const QString destination = dir.filePath(to);
        // Both contents are taken before the call. A successful rename must carry the source's
        // bytes to the destination, and a failed one must leave both ends as they were.
        const QByteArray sourceBefore = readFile(source);
        const QByteArray destinationBefore = readFile(destination);

        QCOMPARE(errorNumber([&] { toolkit::renameFile(source, destination); }), error);
        if (error == 0) {
            QVERIFY(!QFile::exists(source));
            QCOMPARE(readFile(destination), sourceBefore);
        } else {
            // With an existing destination, for example, the source still reads "tietokanta" and
            // the destination "varmuuskopio". With a missing source, both sides of this comparison
            // are readFile()'s text for a missing file.
            QCOMPARE(readFile(source), sourceBefore);
            QCOMPARE(readFile(destination), destinationBefore);
        }
    }

    void fileErrorsAreFinnish()
    {
        QTemporaryDir dir;
        QVERIFY(suite::writeFile(dir.filePath(QStringLiteral("a")), "a"));
        // Caught by hand because errorNumber() gives only the number, and the wording is checked
        // here too.
        try {
            toolkit::renameFile(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("eiole/b")));
            QFAIL("no error");
        } catch (const store::Error& e) {
            QCOMPARE(e.number(), 75);
            // Only the start is compared, so the description may go on with further details.
            QVERIFY2(e.description().startsWith(
                         QStringLiteral("Tiedoston käyttö ei onnistu: tiedostoa tai kansiota ei löydy")),
                     qPrintable(e.description()));
        }
    }

    void busyCursorDoesNotStack()
    {
        QCOMPARE(screenCursor(), 0);
        setScreenCursor(11);
        // Qt keeps override cursors on a stack. If the second call pushed another one, a single
        // restore would leave the wait cursor showing.
        setScreenCursor(11);
        QCOMPARE(screenCursor(), 11);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // A foreign cursor now lies on top of the program's own. Setting 0 must still empty the
        // whole stack, so that overrideCursor() is null afterwards.
        QGuiApplication::setOverrideCursor(Qt::IBeamCursor); // someone else's
        setScreenCursor(0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(screenCursor(), 0);
        // A cursor number that isn't supported raises an error instead of being ignored.
        QCOMPARE(errorNumber([] { setScreenCursor(5); }), 380);
    }

    void queuedAnswersShowNoWindow()
    {
        // Answers are used in the order they were queued: the first box gets No, the second Yes.
        MessageBoxSeam::queueAnswer(answerNo);
        MessageBoxSeam::queueAnswer(answerYes);
        QCOMPARE(msgBox(QStringLiteral("Virhe: levy täynnä\r\nHaluatko yrittää uudestaan?"), 20,
                        QStringLiteral("Virhe tietokannan käyttöönotossa")),
                 int(answerNo));
        // No title is given, so the box must be recorded with the program's default one.
        QCOMPARE(msgBox(QStringLiteral("Haluatko varmasti poistaa käyttäjän ANNA?"), 36), int(answerYes));
        QCOMPARE(MessageBoxSeam::queuedAnswers(), 0);
        // The boxes were answered without a window, so no message box may exist among the
        // top-level widgets, not even a hidden one.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox*>(w));

        // Boxes answered from the queue are recorded with their prompt unchanged, line breaks
        // included. This is a copy of the list, so clearing the seam later doesn't touch it.
        const QList<ShownBox> shown = MessageBoxSeam::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].prompt, QStringLiteral("Virhe: levy täynnä\r\nHaluatko yrittää uudestaan?"));
        QCOMPARE(shown[0].flags, 20);
        QCOMPARE(shown[0].title, QStringLiteral("Virhe tietokannan käyttöönotossa"));
        QCOMPARE(shown[1].title, QStringLiteral("Viikkari"));
        MessageBoxSeam::clear();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void anUnansweredBoxFailsTheTestAtOnce()
    {
        // The handler every test program installs: here it is caught to see
        // that no window comes and the box counts as closed.
        QList<ShownBox> failed;
        MessageBoxSeam::setUnexpectedHandler([&](const ShownBox& b) { failed.append(b); });
        const int yesNo = msgBox(QStringLiteral("Kukaan ei vastaa"), 36);
        const int ok = msgBox(QStringLiteral("Eikä tähän"), 16, QStringLiteral("Oma"));
        // Put back before the first comparison. A failing comparison returns at once, and the seam
        // would then keep a handler that refers to the local list after it is gone.
        MessageBoxSeam::setUnexpectedHandler(&testutil::failOnUnexpectedBox);
        // A closed box answers according to its buttons: No for Yes/No, OK when OK is the only
        // button.
        QCOMPARE(yesNo, int(answerNo));
        QCOMPARE(ok, int(answerOk));
        QCOMPARE(failed.size(), 2);
        QCOMPARE(failed[1].title, QStringLiteral("Oma"));
        // Unanswered boxes are recorded like the answered ones, besides being passed to the
        // handler.
        QCOMPARE(MessageBoxSeam::shown().size(), 2);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox*>(w));
    }

    void realMessageBox_data()
    {
        // The flags add up an icon, a button set and a default button. 20 and 36 share the Yes/No
        // buttons and differ in the icon, 16 has OK alone, and adding 256 to 36 moves the default
        // from the first button to the second. The press column holds a button's text, or "Esc"
        // for the key.
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("error icon, Yes/No, answered No")
            << 20 << int(QMessageBox::Critical) << QStringList{"&Kyllä", "&Ei"} << "&Kyllä"
            << "&Ei" << 7;
        QTest::newRow("question, Yes/No, answered Yes")
            << 36 << int(QMessageBox::Question) << QStringList{"&Kyllä", "&Ei"} << "&Kyllä"
            << "&Kyllä" << 6;
        QTest::newRow("second button default")
            << 36 + 256 << int(QMessageBox::Question) << QStringList{"&Kyllä", "&Ei"} << "&Ei"
            << "&Ei" << 7;
        QTest::newRow("error icon, OK") << 16 << int(QMessageBox::Critical) << QStringList{"OK"} << "OK"
                                        << "OK" << 1;
        QTest::newRow("Esc in a Yes/No box is No")
            << 36 << int(QMessageBox::Question) << QStringList{"&Kyllä", "&Ei"} << "&Kyllä"
            << "Esc" << 7;
    }
    void realMessageBox()
    {
        QFETCH(int, flags);
        QFETCH(int, icon);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(QString, press);
        QFETCH(int, answer);

        QString seenTitle, seenText, seenDefault;
        QStringList seenButtons;
        // No icon has the value -1, so the comparison fails if the timer never finds a box.
        int seenIcon = -1;
        // Must be set up before msgBox(), which doesn't return until the box is closed. The timer
        // fires inside the box's own event loop, reads the box and then answers it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Only copied here and compared after msgBox() returns: a failing QCOMPARE inside the
            // lambda would leave just the lambda, with the box still open.
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seenButtons << b->text();
            if (box->defaultButton())
                seenDefault = box->defaultButton()->text();
            if (press == QLatin1String("Esc")) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == press)
                    b->click();
            }
        });
        // Without this permission a box that has no queued answer goes to the unexpected-box
        // handler and shows no window.
        MessageBoxSeam::allowRealBoxes(1);
        const int result = msgBox(QStringLiteral("Rivi 1\r\nRivi 2"), flags);
        QCOMPARE(result, answer);
        QCOMPARE(seenTitle, QStringLiteral("Viikkari"));
        // The window gets plain newlines, although the caller passes carriage returns as well.
        QCOMPARE(seenText, QStringLiteral("Rivi 1\nRivi 2"));
        QCOMPARE(seenIcon, icon);
        // The order of a box's buttons may differ between platforms, so both lists are sorted and
        // only their contents count.
        seenButtons.sort();
        buttons.sort();
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(seenDefault, defaultButton);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
    }

    void beepsAreCounted()
    {
        beep();
        beep();
        QCOMPARE(beepCount(), 2);
        resetBeepCount();
        QCOMPARE(beepCount(), 0);
    }

    void guardReportsAndEnds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prompt");
        // Only a store error shows its own number and text. A standard exception and a thrown int,
        // which has no text at all, share one internal error.
        QTest::newRow("store error") << 0 << "Virhe 3021: Nykyistä tietuetta ei ole";
        QTest::newRow("standard exception") << 1 << "Virhe 51: Sisäinen virhe";
        QTest::newRow("anything else") << 2 << "Virhe 51: Sisäinen virhe";
    }
    void guardReportsAndEnds()
    {
        QFETCH(int, kind);
        QFETCH(QString, prompt);
        // The report is a message box too, so it needs an answer in the queue.
        MessageBoxSeam::queueAnswer(answerOk);
        bool after = false;
        guard([&] {
            if (kind == 0)
                throw store::Error(3021, QStringLiteral("Nykyistä tietuetta ei ole"));
            if (kind == 1)
                throw std::runtime_error("rikki");
            throw 42;
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        // Plain words first, for the pupil; the number and the reason after
        // them, on a paragraph of their own.
        const QString shown = MessageBoxSeam::shown().first().prompt;
        QVERIFY2(shown.startsWith(QStringLiteral("Viikkari kohtasi virheen")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("\r\n\r\n") + prompt), qPrintable(shown));
        QCOMPARE(MessageBoxSeam::shown().first().title, QStringLiteral("Viikkari"));
        QCOMPARE(MessageBoxSeam::shown().first().flags, 16);
        // The hook records the status instead of ending the process, so the test can go on and see
        // exactly one end, with status 1.
        QCOMPARE(suite::ended(), std::vector<int>{1});
    }

    void guardWithoutFailureDoesNothing()
    {
        int runs = 0;
        guard([&] { ++runs; });
        // guarded() returns a callable that passes its arguments on, and it runs nothing until
        // called. The count is 1 from guard() plus 2 from slot(2), so 3.
        auto slot = guarded([&](int add) { runs += add; });
        slot(2);
        QCOMPARE(runs, 3);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QVERIFY(suite::ended().empty());
    }

    void applicationCatchesWhatEscapesAHandler()
    {
        QVERIFY(qobject_cast<Application*>(QCoreApplication::instance()));
        ThrowingObject object;
        MessageBoxSeam::queueAnswer(answerOk);
        // Posted, so that the event is delivered by the application's event loop and the exception
        // doesn't rise through this test's own call. Qt takes ownership of the event and deletes
        // it.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        // Runs the event loop until the end is recorded. The object must stay alive that long,
        // which it does as a local of this test.
        QTRY_COMPARE(suite::ended(), std::vector<int>{1});
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith(
            QStringLiteral("\r\n\r\nVirhe 3218: Tietokanta on lukittu")));
    }

    // The application matches patterns interpreted: no page of machine code
    // is made for them, whenever the first one comes.
    void patternsAreInterpreted()
    {
        QCOMPARE(qgetenv("QT_ENABLE_REGEXP_JIT"), QByteArray("0"));
        const QRegularExpression pattern(QStringLiteral("^(\\s*[a-zäö]+|\\s*\\d+)+$"));
        // The pattern must really be used before the memory map is read, since code for it would
        // be made only then.
        QVERIFY(pattern.match(QStringLiteral("  äidinkieli 203 kirjasto")).hasMatch());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        // Each line of the map carries the access rights of one memory area. One that is private
        // and both writable and executable at once fails the test, with the whole line as the
        // message.
        for (const QByteArray& line : maps.readAll().split('\n'))
            QVERIFY2(!line.contains(" rwxp "), line.constData());
    }

    void qtTextsAreFinnish()
    {
        QCOMPARE(QLocale().language(), QLocale::Finnish);
        QCOMPARE(QLocale().territory(), QLocale::Finland);
        QLineEdit edit;
        // Qt hands this menu over to the caller, who must delete it.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        // The ampersand marks the access key and may stand inside a word, so it is removed before
        // searching.
        for (const QAction* a : menu->actions())
            texts << a->text().remove(QLatin1Char('&'));
        QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("Leikkaa")), qPrintable(texts.join('|')));
    }

    void qtDialogsUseTheProgramsWords()
    {
        // Qt's file dialog as the program opens it without a desktop dialog:
        // its cancel button reads as the program's own dialogs do, and a
        // folder's type is Finnish (Qt 6.4's translation lacks it).
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kansio")));
        QFileDialog dialog(nullptr, QStringLiteral("Tallenna"), dir.path());
        // Makes Qt build the dialog from its own widgets, which findChildren() can reach; a
        // desktop's native dialog has none to look through.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        QStringList buttons;
        for (const QPushButton* b : dialog.findChildren<QPushButton*>())
            buttons << b->text().remove(QLatin1Char('&'));
        QVERIFY2(buttons.contains(QStringLiteral("Peruuta")), qPrintable(buttons.join('|')));
        // The list is searched for whole texts, so "Peruuta" doesn't count as "Peru" here.
        QVERIFY2(!buttons.contains(QStringLiteral("Peru")), qPrintable(buttons.join('|')));
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QString folder = dir.filePath(QStringLiteral("kansio"));
        // The model reads the folder in the background, so its entry may take a moment to appear.
        QTRY_VERIFY(model->index(folder).isValid());
        // Column 2 of Qt's file system model is the type of the entry.
        QCOMPARE(model->index(folder).siblingAtColumn(2).data().toString(), QStringLiteral("Kansio"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Peruuta"));
    }

    void sendKeysCutsCopiesAndPastes_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("line edit") << false;
        QTest::newRow("text edit") << true;
    }
    void sendKeysCutsCopiesAndPastes()
    {
        QFETCH(bool, multiLine);
        QWidget window;
        // Exactly one of the two pointers is set, and the helpers below choose the editor's own
        // calls by testing line. The window owns the editor and deletes it.
        QLineEdit* line = nullptr;
        QTextEdit* edit = nullptr;
        QWidget* editor;
        if (multiLine)
            editor = edit = new QTextEdit(&window);
        else
            editor = line = new QLineEdit(&window);
        auto text = [&] { return line ? line->text() : edit->toPlainText(); };
        auto select = [&](int from, int length) {
            if (line) {
                line->setSelection(from, length);
            } else {
                QTextCursor c = edit->textCursor();
                c.setPosition(from);
                // Moving the position while keeping the anchor selects the text between them, the
                // same range as setSelection() takes in the line edit.
                c.setPosition(from + length, QTextCursor::KeepAnchor);
                edit->setTextCursor(c);
            }
        };
        auto toEnd = [&] {
            if (line)
                line->end(false);
            else
                edit->moveCursor(QTextCursor::End);
        };
        if (line)
            line->setText(QStringLiteral("ma ti ke"));
        else
            edit->setPlainText(QStringLiteral("ma ti ke"));
        KeyRecorder recorder;
        editor->installEventFilter(&recorder);
        window.show();
        // The keys go to the widget with the focus, so the window must be active and the editor
        // focused before anything is sent.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        // Emptied so that text left from an earlier row can't satisfy the check after the copy.
        QApplication::clipboard()->clear();

        // Two characters from position 3 of "ma ti ke" are "ti".
        select(3, 2);
        sendKeys(QStringLiteral("^c"));
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("ti"));

        // The first three characters are "ma " with its space, which leaves "ti ke".
        select(0, 3);
        sendKeys(QStringLiteral("^x"));
        QCOMPARE(text(), QStringLiteral("ma ti ke")); // posted: nothing happened yet
        QTRY_COMPARE(text(), QStringLiteral("ti ke"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ma "));

        // The cut left the cursor at the start. From the end, the typed space and the pasted "ma "
        // turn "ti ke" into "ti ke ma ".
        toEnd();
        sendKeys(QStringLiteral(" ^v"));
        QTRY_COMPARE(text(), QStringLiteral("ti ke ma "));
        // A control key arrives as the letter's place in the alphabet: c is 3, x is 24 and v is
        // 22, with the plain space between. The absence of -1 shows that no separate press of the
        // Ctrl key is sent.
        QCOMPARE(recorder.codes, (QList<int>{3, 24, ' ', 22}));
    }

    void sendKeysWithoutFocusOrWithBadKeys()
    {
        QApplication::clipboard()->setText(QStringLiteral("ennallaan"));
        QWidget* focus = QApplication::focusWidget();
        // The focus may already be nowhere, in which case there is nothing to clear.
        if (focus)
            focus->clearFocus();
        sendKeys(QStringLiteral("^x")); // nobody to send to
        // A caret with nothing after it is refused, and so is one before a digit. The error comes
        // from the call itself, even though nothing has the focus.
        QCOMPARE(errorNumber([] { sendKeys(QStringLiteral("^")); }), 5);
        QCOMPARE(errorNumber([] { sendKeys(QStringLiteral("^1")); }), 5);
        // Keys are posted, so the event loop must run for a while; otherwise the clipboard check
        // would pass before a stray cut had its chance to act.
        QTest::qWait(10);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ennallaan"));
    }
};

TOOLKIT_TEST(ProgramTests);

#include "test_program.moc"
