// SPDX-License-Identifier: GPL-3.0-or-later
// Viikkari: makes the application, settles where the data lives, loads the
// main window (whose load handler is the whole start-up) and runs the event
// loop.
//
//   viikkari             the program
//   viikkari --version   prints the version and ends
//   viikkari --check     the whole start-up with no window on screen and no
//                        question asked: the data folder is settled, the
//                        database rotated, compacted and opened and the last
//                        user read; then the program ends. Status 0 when all
//                        of it went through (a first start ends where the
//                        welcome dialog would open), 1 with the message on
//                        standard error when anything failed.
#include "timetable/fviikkari.h"
#include "toolkit/folders.h"
#include "toolkit/guard.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

#ifndef VIIKKARI_VERSION
#define VIIKKARI_VERSION "0"
#endif
#ifndef VIIKKARI_DESKTOP_ID
#define VIIKKARI_DESKTOP_ID "viikkari"
#endif

namespace {

void printLine(std::FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", text.toLocal8Bit().constData());
}

// In a check, no window waits for an answer: a message box is a failure,
// reported on standard error, and a dialog is closed at once, as if
// cancelled.
void answerNothing()
{
    toolkit::MessageBoxSeam::setUnexpectedHandler([](const toolkit::ShownBox& box) {
        printLine(stderr, QStringLiteral("viikkari: ") + QString(box.prompt).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        toolkit::endProgram(1);
    });
    auto* closer = new QTimer(qApp);
    closer->setInterval(10);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            printLine(stdout, QStringLiteral("viikkari: tiedot kansiossa %1; ikkuna \"%2\" suljettiin vastaamatta")
                                  .arg(QDir::toNativeSeparators(toolkit::dataFolder()), dialog->windowTitle()));
            std::fflush(stdout);
            dialog->reject();
        }
    });
    closer->start();
}

} // namespace

int main(int argc, char** argv)
{
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("viikkari %s\n", VIIKKARI_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
    }

    toolkit::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Viikkari"));
    QApplication::setApplicationVersion(QStringLiteral(VIIKKARI_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VIIKKARI_DESKTOP_ID));
    toolkit::installFinnish(app);
    if (check)
        answerNothing();

    // The folders first: the main window starts reading the data as soon as
    // it is made.
    toolkit::guard([&] {
        const toolkit::FolderChoice kansiot = toolkit::setUpFolders();
        if (!kansiot.notice.isEmpty()) {
            if (check)
                printLine(stderr, QStringLiteral("viikkari: ") + kansiot.notice);
            else
                toolkit::msgBox(kansiot.notice, toolkit::mbInformation);
        }
    });
    fViikkari paaikkuna;
    if (check)
        paaikkuna.setAttribute(Qt::WA_DontShowOnScreen);
    toolkit::guard([&] { paaikkuna.load(); });
    if (check) {
        toolkit::guard([&] { paaikkuna.unload(); });
        printLine(stdout, QStringLiteral("viikkari: tiedot kansiossa ") + QDir::toNativeSeparators(toolkit::dataFolder()));
        return 0;
    }
    QObject::connect(&paaikkuna, &QDialog::finished, &app, &QApplication::quit);
    return QApplication::exec();
}
