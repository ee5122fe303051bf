// SPDX-License-Identifier: GPL-3.0-or-later
// Viikkari: makes the application, loads the main window (whose load handler
// is the whole start-up) and runs the event loop.
#include "timetable/fviikkari.h"
#include "toolkit/guard.h"

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Viikkari"));
    toolkit::installFinnish(app);

    fViikkari paaikkuna;
    toolkit::guard([&] { paaikkuna.load(); });
    QObject::connect(&paaikkuna, &QDialog::finished, &app, &QApplication::quit);
    return QApplication::exec();
}
