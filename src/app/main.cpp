// SPDX-License-Identifier: GPL-3.0-or-later
// Viikkari: reads the command line, makes the application, settles where the
// data lives, loads the main window (whose load handler is the whole
// start-up) and runs the event loop.
//
//   viikkari             the program
//   viikkari --help      prints the options and ends
//   viikkari --version   prints the version and ends
//   viikkari --check     the whole start-up with no window on screen and no
//                        question asked: the data folder is settled, the
//                        database rotated, compacted and opened and the last
//                        user read; then the program ends. Status 0 when all
//                        of it went through (a first start ends where the
//                        welcome dialog would open), 1 with the message on
//                        standard error when anything failed.
//
// The command line is read before any window system is touched, so that
// --help, --version and a mistyped option work on a terminal without a
// display. An unknown option or an argument the program does not take is
// told on standard error and ends the program with status 2. Qt's own
// options (-platform, -style, -reverse, ...) are let through to Qt.
#include "timetable/fviikkari.h"
#include "toolkit/folders.h"
#include "toolkit/guard.h"
#include "toolkit/kieli.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QTimer>

#include <cstdio>

#ifndef VIIKKARI_VERSION
#define VIIKKARI_VERSION "0"
#endif
#ifndef VIIKKARI_DESKTOP_ID
#define VIIKKARI_DESKTOP_ID "viikkari"
#endif

namespace
{

// The command line's texts and the check's report.
struct Tekstit {
    Q_DECLARE_TR_FUNCTIONS(Komentorivi)
};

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
        printLine(stderr, QStringLiteral("viikkari: ") +
                              QString(box.prompt).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        toolkit::endProgram(1);
    });
    auto* closer = new QTimer(qApp);
    closer->setInterval(10);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            printLine(stdout, Tekstit::tr("viikkari: tiedot kansiossa %1; ikkuna \"%2\" suljettiin vastaamatta")
                                  .arg(QDir::toNativeSeparators(toolkit::dataFolder()), dialog->windowTitle()));
            std::fflush(stdout);
            dialog->reject();
        }
    });
    closer->start();
}

// What the command line asks for.
enum class Pyynto { Ohjelma, Tarkistus, Ohje, Versio, Virhe };

struct Komentorivi {
    Pyynto pyynto = Pyynto::Ohjelma;
    QString ohje;  // the text of --help
    QString virhe; // what was wrong, in Finnish
};

// The options that Qt's application object reads itself; they are accepted
// here and left on the command line for it.
void lisaaQtnValitsimet(QCommandLineParser& parser)
{
    static const char* const arvolliset[] = {
        "platform",   "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowtitle",
        "title",      "qwindowicon",        "icon",          "display", "session",         "name",     "style",
        "stylesheet", "qmljsdebugger"};
    static const char* const arvottomat[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* nimi : arvolliset) {
        QCommandLineOption o(QString::fromLatin1(nimi), QString(), QStringLiteral("arvo"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* nimi : arvottomat) {
        QCommandLineOption o(QString::fromLatin1(nimi));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

Komentorivi lueKomentorivi(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // -check reads as --check, and -platform as Qt's -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ohje({QStringLiteral("h"), QStringLiteral("help")},
                                  Tekstit::tr("Näyttää tämän ohjeen ja päättyy."));
    const QCommandLineOption versio({QStringLiteral("v"), QStringLiteral("version")},
                                    Tekstit::tr("Näyttää ohjelman version ja päättyy."));
    const QCommandLineOption tarkistus(
        QStringLiteral("check"),
        Tekstit::tr("Käy koko käynnistyksen läpi näyttämättä ikkunaa ja kysymättä mitään\n"
                    "(tietokansio, varmuuskopio, tiivistys ja viimeisin käyttäjä) ja päättyy:\n"
                    "tila 0, kun kaikki onnistui, muuten 1 ja virhe kerrotaan."));
    parser.addOption(ohje);
    parser.addOption(versio);
    parser.addOption(tarkistus);
    lisaaQtnValitsimet(parser);

    Komentorivi k;
    const QString kaytto = Tekstit::tr("Kokeile: viikkari --help");
    if (!parser.parse(args)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString nimi = parser.unknownOptionNames().constFirst();
            k.virhe = Tekstit::tr("tuntematon valitsin: %1%2")
                          .arg(nimi.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nimi);
        } else {
            // A value where none is taken (--check=1), or none where one is
            // (-platform at the end).
            QString kohta;
            for (const QString& a : args.mid(1)) {
                if (a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('='))) {
                    kohta = a;
                    break;
                }
            }
            k.virhe = kohta.isEmpty() ? Tekstit::tr("valitsimelta puuttuu arvo: %1").arg(args.constLast())
                                      : Tekstit::tr("valitsin ei ota arvoa: %1").arg(kohta);
        }
        k.virhe += QLatin1Char('\n') + kaytto;
        k.pyynto = Pyynto::Virhe;
        return k;
    }
    if (!parser.positionalArguments().isEmpty()) {
        k.virhe = Tekstit::tr("ylimääräinen argumentti: %1\n").arg(parser.positionalArguments().constFirst()) +
                  Tekstit::tr("Viikkari ei avaa tiedostoja komentoriviltä; tiedot ovat sen omassa tietokansiossa.\n") +
                  kaytto;
        k.pyynto = Pyynto::Virhe;
        return k;
    }
    if (parser.isSet(ohje)) {
        QString teksti = Tekstit::tr("Käyttö: viikkari [valitsin]\n"
                                     "Oppilaan viikkolukujärjestys, A- ja B-viikko.\n\n"
                                     "Valitsimet:\n");
        const QList<QCommandLineOption> omat{ohje, versio, tarkistus};
        for (const QCommandLineOption& o : omat) {
            QStringList nimet;
            for (const QString& n : o.names())
                nimet << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
            teksti += QStringLiteral("  %1\n      %2\n")
                          .arg(nimet.join(QStringLiteral(", ")),
                               o.description().replace(QLatin1Char('\n'), QStringLiteral("\n      ")));
        }
        teksti += Tekstit::tr("\nIlman valitsinta ohjelma avautuu. Ohjelman ohje aukeaa näppäimellä F1;\n"
                              "katso myös: man viikkari");
        k.ohje = teksti;
        k.pyynto = Pyynto::Ohje;
    } else if (parser.isSet(versio)) {
        k.pyynto = Pyynto::Versio;
    } else if (parser.isSet(tarkistus)) {
        k.pyynto = Pyynto::Tarkistus;
    }
    return k;
}

// The command line in the program's language: its texts are translated
// before any window system is touched, by an application object of the
// core alone that goes before the real one is made. Without arguments there
// is nothing to say.
Komentorivi lueKielella(int& argc, char** argv)
{
    if (argc <= 1)
        return lueKomentorivi(argc, argv);
    QCoreApplication ydin(argc, argv);
    toolkit::installLanguage(ydin, toolkit::kieli());
    return lueKomentorivi(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const Komentorivi komentorivi = lueKielella(argc, argv);
    switch (komentorivi.pyynto) {
    case Pyynto::Virhe: printLine(stderr, QStringLiteral("viikkari: ") + komentorivi.virhe); return 2;
    case Pyynto::Ohje: printLine(stdout, komentorivi.ohje); return 0;
    case Pyynto::Versio: std::printf("viikkari %s\n", VIIKKARI_VERSION); return 0;
    case Pyynto::Ohjelma:
    case Pyynto::Tarkistus: break;
    }
    const bool check = komentorivi.pyynto == Pyynto::Tarkistus;

    toolkit::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Viikkari"));
    QApplication::setApplicationVersion(QStringLiteral(VIIKKARI_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VIIKKARI_DESKTOP_ID));
    toolkit::installLanguage(app, toolkit::kieli());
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
        printLine(stdout, Tekstit::tr("viikkari: tiedot kansiossa ") + QDir::toNativeSeparators(toolkit::dataFolder()));
        return 0;
    }
    QObject::connect(&paaikkuna, &QDialog::finished, &app, &QApplication::quit);
    return QApplication::exec();
}
