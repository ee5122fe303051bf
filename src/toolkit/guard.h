// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide handling of uncaught failures. Every slot and event
// handler of the program runs inside guard(): a failure that no handler of
// the program caught is shown in a message box titled "Viikkari" with its
// number and description, and the program ends with status 1. No exception
// ever crosses Qt's event loop.
#include <QApplication>
#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

namespace toolkit
{

// Runs f; any exception escaping it is reported and ends the program.
// When the end hook of the tests returns, guard returns normally.
void guard(const std::function<void()>& f);

// Shows the report of an uncaught failure and ends the program (status 1).
void reportUncaught(int number, const QString& description);

// Runs f and passes over a failure of it without a word: for the steps that
// a handler skips when they fail, and for the conveniences (a remembered
// setting, a description) that may cost nothing but themselves. True when f
// ran through.
template <typename F>
bool passOver(F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace detail
{
// Calls a slot with the signal's arguments, or with none when it takes none.
// A template of its own, so that both calls depend on its parameters: a call
// inside a generic lambda whose types are already known is checked by clang
// even in the branch that is never taken.
template <typename Fn, typename... Args>
void callSlot(Fn& fn, Args&&... args)
{
    if constexpr (std::is_invocable_v<Fn&, Args...>)
        fn(std::forward<Args>(args)...);
    else
        fn();
}
} // namespace detail

// Wraps a slot so that it runs inside guard, for connect():
//   connect(button, &QPushButton::clicked, this, toolkit::guarded([this] { cOK_Click(); }));
// A slot may take fewer arguments than the signal carries.
template <typename F>
auto guarded(F&& f)
{
    return [fn = std::forward<F>(f)](auto&&... args) mutable {
        guard([&] { detail::callSlot(fn, std::forward<decltype(args)>(args)...); });
    };
}

// The application object of the program: whatever still escapes an event
// handler is caught in notify() and handled as by guard().
// The smallest font the program shows its texts in, in points.
constexpr double minimumPointSize = 10.0;

// Makes the desktop's own font the program's font, at least minimumPointSize.
void useDesktopFont();

// The program's application: the desktop's font (useDesktopFont), and every
// event inside the program-wide guard. The font configuration, which the
// first text laid out needs, is read while the application connects to the
// window system, and ready once it is made; so is the connection to the
// session bus, where the platform's accessibility uses one.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Whether the platform that an application made with this command line
// would use (-platform, else QT_QPA_PLATFORM, else Qt's default) tells
// screen readers about its windows over the session bus: X11 and Wayland
// do, the offscreen and other platforms of no desktop do not.
bool accessibilityUsesSessionBus(int argc, char** argv);

// Starts connecting to the session bus in a thread of its own, for the
// application made next (it waits for the connection at the end of its
// constructor). The first window's accessibility asks for that connection:
// made meanwhile, its wait (several milliseconds where no bus is running
// yet and one has to be started) is off the way to the first paint.
// Application calls it itself where the platform uses the bus.
void connectSessionBusAhead();

// Makes the program Finnish whatever the desktop's language (tests, the
// benchmarks): Qt's own texts (message box buttons "Kyllä"/"Ei", the context
// menu of text boxes) from Qt's qtbase_fi translation, and Finnish (Finland)
// as the default locale. Returns false when the translation file is not
// installed; the locale is set in any case. installLanguage (kieli.h) is
// the same for any language of the program.
bool installFinnish(QApplication& app);

} // namespace toolkit
