// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/guard.h"
#include "toolkit/tekstit.h"

#include <QDBusConnection>
#include <QFont>
#include <QFontDatabase>
#include <QPixmapCache>
#include <QThread>

#include "store/storeerror.h"
#include "toolkit/kieli.h"
#include "toolkit/msgbox.h"
#include "toolkit/program.h"
#include "toolkit/styleicons.h"
#include "toolkit/toolkiterror.h"

#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

#include <fontconfig/fontconfig.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace toolkit
{

static QString uncaughtText(int number, const QString& description)
{
    // What happened and what the pupil can do first, the number and the
    // reason after it for whoever looks after the computer.
    return toolkit::Tekstit::tr("Viikkari kohtasi virheen, josta se ei pääse jatkamaan, ja sulkeutuu. "
                                "Kaikki jo tallentunut on tallessa: käynnistä Viikkari uudestaan.\r\n\r\n"
                                "Virhe %1: %2")
        .arg(number)
        .arg(description);
}

void reportUncaught(int number, const QString& description)
{
    msgBox(uncaughtText(number, description), mbCritical, programTitle());
    endProgram(1);
}

void guard(const std::function<void()>& f)
{
    try {
        f();
    } catch (const store::Error& e) {
        reportUncaught(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        reportUncaught(errOutOfMemory, describe(errOutOfMemory));
    } catch (const std::exception&) {
        // The library's own text is English: the number says enough.
        reportUncaught(errInternal, describe(errInternal));
    } catch (...) {
        reportUncaught(errInternal, describe(errInternal));
    }
}

void useDesktopFont()
{
    // The windows lay their texts out for whatever size this is.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0 && font.pointSizeF() < minimumPointSize) {
        font.setPointSizeF(minimumPointSize);
        QApplication::setFont(font);
    }
}

namespace
{

// The program's regular expressions are matched by pcre2's interpreter,
// not compiled to machine code first: each meets only short texts, where
// the compiling costs more than it saves, and the compiler's code and the
// pages of its machine code were a third of a megabyte. Qt reads the setting
// once, at the first pattern compiled, whenever that comes (the start reads
// its texts without any), so it stays set for the program's life; a value
// set by whoever started the program is kept and obeyed. The program starts
// no other programs that would inherit it.
void interpretPatterns()
{
    static const char* const setting = "QT_ENABLE_REGEXP_JIT";
    if (!qEnvironmentVariableIsSet(setting))
        qputenv(setting, "0");
}

std::thread g_fontConfig;
std::thread g_fontDatabase;
std::thread g_sessionBus;

// Starts reading the system's font configuration (fontconfig's files) in a
// thread of its own, and connecting to the session bus where the platform
// needs it, and gives argc back, for the application's constructor to start
// both before Qt connects to the window system. Parsing those files is most
// of what Qt's font database costs the first text laid out (a table's
// header, before the window shows); fontconfig may be set up from any
// thread, and the database then finds it ready.
int& readAhead(int& argc, char** argv)
{
#ifdef __GLIBC__
    // One heap for every thread, set before the first of them starts. The
    // threads that read ahead at the start (the font configuration, the
    // background, the check beside the compaction) would each get a heap of
    // their own, which keeps what they touched once they are done; in the
    // one heap the window's later work reuses it. They never allocate at
    // the same time as the window does enough to wait.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (accessibilityUsesSessionBus(argc, argv))
        connectSessionBusAhead();
    try {
        g_fontConfig = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the files itself when it needs them.
    }
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(readAhead(argc, argv), argv)
{
    // Done by the time the first text is laid out (Qt's font database is
    // filled then), so that fontconfig is never set up twice at once.
    if (g_fontConfig.joinable())
        g_fontConfig.join();
    // Connected meanwhile, usually: what is left of it is waited for here,
    // before any window is made (and before the program could end).
    if (g_sessionBus.joinable())
        g_sessionBus.join();
    useDesktopFont();
    // The style's drawn pieces (header sections, buttons, frames) are kept
    // for reuse up to this much; under Qt's 10 MiB the cache grew by a piece
    // at nearly every change of user, to 3 MiB after 200 of them. A window's
    // pieces fit in half a megabyte.
    QPixmapCache::setCacheLimit(512);
    deferExtensionIcons(*this);
    interpretPatterns();
    // Qt's font database lists the system's fonts at the first text laid
    // out, the first window's (a table's header or the menu bar). Listing
    // them here, in a thread of their own, leaves the window's construction
    // to go on meanwhile; the database is one for all threads, under its own
    // lock, so a text laid out before the list is done waits for it instead
    // of making its own. What each text is drawn in is chosen as before.
    try {
        g_fontDatabase = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first text lists them.
    }
}

Application::~Application()
{
    // Done long before, but it used the window system's font list, which
    // goes with the application.
    if (g_fontDatabase.joinable())
        g_fontDatabase.join();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool accessibilityUsesSessionBus(int argc, char** argv)
{
    // Qt's choice: -platform (or --platform) on the command line, else
    // QT_QPA_PLATFORM, else its default (X11, or Wayland in a Wayland
    // session). A list ("wayland;xcb") is tried in its order, and a name
    // may carry options after a colon.
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = argv[i + 1];
    }
    const QByteArray first = platform.split(';').constFirst().split(':').constFirst().trimmed();
    return first.isEmpty() || first.startsWith("xcb") || first.startsWith("wayland");
}

void connectSessionBusAhead()
{
    // Qt takes the first thread that asks for its thread data for the
    // program's main thread: this one asks before the bus's threads do.
    QThread::currentThread();
    if (g_sessionBus.joinable())
        return;
    try {
        g_sessionBus = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first window connects as it always did.
    }
}

bool installFinnish(QApplication& app)
{
    return installLanguage(app, QStringLiteral("fi"));
}

} // namespace toolkit
