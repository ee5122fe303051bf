// SPDX-License-Identifier: GPL-3.0-or-later
// The application made as the program makes it, with the session bus
// connected ahead in a thread of its own (which the offscreen platform of
// the tests would not ask for), to a bus that is slow to answer and then
// hangs up: the thread that made the application stays the program's main
// thread and its events run there, and the application's constructor has
// waited for the connection. And which platforms the connection is made
// ahead for.
#include "toolkit/guard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

QMutex g_messagesLock;
QStringList g_messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    const QMutexLocker lock(&g_messagesLock);
    g_messages << text;
}

// A session bus that takes a connection, never answers it and hangs up
// after a while.
class SlowBus
{
public:
    explicit SlowBus(const QString& path)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_socket, 4) != 0) {
            std::perror("the test's bus");
            return;
        }
        m_server = std::thread([this] {
            pollfd waiting{m_socket, POLLIN, 0};
            if (poll(&waiting, 1, 5000) != 1)
                return;
            const int client = accept(m_socket, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (client >= 0)
                close(client);
            m_hungUp = true;
        });
    }
    ~SlowBus()
    {
        if (m_server.joinable())
            m_server.join();
        if (m_socket >= 0)
            close(m_socket);
    }
    bool hungUp() const { return m_hungUp; }

private:
    int m_socket = -1;
    std::thread m_server;
    std::atomic<bool> m_hungUp{false};
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

public:
    TestApplication(std::thread::id madeIn, bool busDoneWhenMade) : m_madeIn(madeIn), m_busDoneWhenMade(busDoneWhenMade)
    {
    }

private slots:
    void theThreadThatMadeItStaysTheMainThread()
    {
        QVERIFY(m_busDoneWhenMade);
        QCOMPARE(std::this_thread::get_id(), m_madeIn);
        QCOMPARE(qApp->thread(), QThread::currentThread());
        const QMutexLocker lock(&g_messagesLock);
        QVERIFY2(g_messages.filter(QStringLiteral("main() thread")).isEmpty(), qPrintable(g_messages.join('\n')));
    }

    // A timer of the main thread, and an event posted to it from another
    // thread, both run in its event loop.
    void itsEventsRunInItsEventLoop()
    {
        QEventLoop loop;
        bool timer = false;
        std::thread::id postedRanIn;
        QTimer::singleShot(0, &loop, [&] { timer = true; });
        std::thread poster([&] {
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    postedRanIn = std::this_thread::get_id();
                    loop.quit();
                },
                Qt::QueuedConnection);
        });
        QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
        const int status = loop.exec();
        poster.join();
        QCOMPARE(status, 0);
        QVERIFY(timer);
        QCOMPARE(postedRanIn, m_madeIn);
    }

    void theConnectionIsMadeAheadForTheDesktopsPlatforms_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("variable"); // QT_QPA_PLATFORM; "-" for unset
        QTest::addColumn<bool>("ahead");
        QTest::newRow("Qt's default") << QStringList() << QByteArray("-") << true;
        QTest::newRow("an empty variable") << QStringList() << QByteArray("") << true;
        QTest::newRow("X11") << QStringList() << QByteArray("xcb") << true;
        QTest::newRow("X11 with options") << QStringList() << QByteArray("xcb:nograb") << true;
        QTest::newRow("Wayland, then X11") << QStringList() << QByteArray("wayland;xcb") << true;
        QTest::newRow("Wayland's EGL") << QStringList() << QByteArray("wayland-egl") << true;
        QTest::newRow("offscreen") << QStringList() << QByteArray("offscreen") << false;
        QTest::newRow("offscreen, then X11") << QStringList() << QByteArray("offscreen;xcb") << false;
        QTest::newRow("minimal") << QStringList() << QByteArray("minimal") << false;
        QTest::newRow("the framebuffer") << QStringList() << QByteArray("linuxfb") << false;
        QTest::newRow("-platform over the variable")
            << QStringList{"-platform", "offscreen"} << QByteArray("xcb") << false;
        QTest::newRow("--platform over the variable")
            << QStringList{"--platform", "xcb"} << QByteArray("offscreen") << true;
        QTest::newRow("-platform with no name after it")
            << QStringList{"-platform"} << QByteArray("offscreen") << false;
        QTest::newRow("another option's value") << QStringList{"-style", "xcb"} << QByteArray("minimal") << false;
    }

    void theConnectionIsMadeAheadForTheDesktopsPlatforms()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, variable);
        QFETCH(bool, ahead);
        const QByteArray before = qgetenv("QT_QPA_PLATFORM");
        if (variable == "-")
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", variable);
        std::vector<QByteArray> bytes{QByteArray("viikkari")};
        for (const QString& a : args)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        const bool got = toolkit::accessibilityUsesSessionBus(static_cast<int>(bytes.size()), argv.data());
        qputenv("QT_QPA_PLATFORM", before);
        QCOMPARE(got, ahead);
    }

private:
    std::thread::id m_madeIn;
    bool m_busDoneWhenMade;
};

int main(int argc, char** argv)
{
    qInstallMessageHandler(keepMessage);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bus"));
    SlowBus bus(path);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path.toLocal8Bit());
    // As the program's own start does on a desktop, and the connection well
    // under way (waiting for the bus's answer) when the application is made.
    toolkit::connectSessionBusAhead();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    toolkit::Application app(argc, argv);
    const bool busDone = bus.hungUp();
    qInstallMessageHandler(nullptr);
    TestApplication test(std::this_thread::get_id(), busDone);
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
