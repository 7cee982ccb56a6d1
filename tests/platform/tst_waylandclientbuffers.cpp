// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// WaylandClientBuffers: OpenGL kept out of Qt's Wayland client only where the compositor draws the
// title bars.

#include "platform/SystemWaylandCompositor.h"
#include "platform/WaylandClientBuffers.h"
#include "platform/WaylandCompositor.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A compositor whose answer the test sets; counts how often it was asked.
class FakeCompositor final : public WaylandCompositor {
public:
    // answer is what globals returns on every call: std::nullopt stands for a compositor that
    // cannot be reached, and an empty list for one that announces nothing.
    explicit FakeCompositor(std::optional<QByteArrayList> answer)
        : m_answer(std::move(answer))
    {}
    // Counts each call, so decision can check that the compositor was asked exactly once, or never
    // when the platform or the user's settings already decide.
    std::optional<QByteArrayList> globals() override
    {
        ++asked;
        return m_answer;
    }
    int asked = 0;

private:
    std::optional<QByteArrayList> m_answer;
};

using Environment = WaylandClientBuffers::Environment;

// What sway and KDE's kwin announce, among others.
const QByteArrayList Decorating{"wl_compositor", "wl_shm", "xdg_wm_base",
                                "zxdg_decoration_manager_v1", "wl_output"};
// What weston and GNOME's mutter announce: no xdg-decoration.
const QByteArrayList Undecorating{"wl_compositor", "wl_shm", "xdg_wm_base", "wl_output"};

// The plain Wayland session that most rows start from and change one variable of.
const Environment WaylandSession{{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_SESSION_TYPE", "wayland"}};

// Takes the environment by value, so the shared constants such as WaylandSession stay unchanged.
Environment with(Environment environment, const QByteArray &name, const QByteArray &value)
{
    environment.insert(name, value);
    return environment;
}

// Puts the program name first, as in argv, so the options start at index 1.
QStringList program(const QStringList &options = {})
{
    return QStringList{QStringLiteral("marivelle")} + options;
}

// A QtMessageHandler is a plain function pointer and cannot capture, so captured messages go into
// this namespace-level list.
QStringList capturedMessages;

// Records "category: text" and ignores the message type, which is enough to tell which messages
// reached the handler.
void capture(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    capturedMessages.append(QString::fromUtf8(context.category) + QStringLiteral(": ") + text);
}

} // namespace

// Needed so that std::optional<QByteArrayList> can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<QByteArrayList>)

class TestWaylandClientBuffers : public QObject {
    Q_OBJECT

private slots:
    // sharedMemoryOnly is expected only when Qt would pick its Wayland platform, none of the
    // user's own Wayland variables is present, and the compositor announces
    // zxdg_decoration_manager_v1. asked is true exactly where the environment leaves the answer to
    // the compositor.
    void decision_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<std::optional<QByteArrayList>>("globals");
        QTest::addColumn<bool>("sharedMemoryOnly");
        QTest::addColumn<bool>("asked");

        // A Wayland session that also offers an X display, as under XWayland.
        const Environment xwayland = with(WaylandSession, "DISPLAY", ":0");
        // The compositor's answer.
        QTest::newRow("compositor draws the title bars")
            << program() << WaylandSession << std::optional(Decorating) << true << true;
        // The compositor is asked, but without the decoration manager the answer is false.
        QTest::newRow("compositor leaves them to the client")
            << program() << WaylandSession << std::optional(Undecorating) << false << true;
        // An unreachable compositor (std::nullopt) and one that announces nothing both count as
        // undecorating.
        QTest::newRow("compositor cannot be reached")
            << program() << WaylandSession << std::optional<QByteArrayList>() << false << true;
        // An empty list is a different value from std::nullopt, but it gives the same false answer
        // after one question.
        QTest::newRow("compositor announces nothing")
            << program() << WaylandSession << std::optional(QByteArrayList()) << false << true;
        // The platform Qt tries first.
        QTest::newRow("X11 alone") << program() << Environment{{"DISPLAY", ":0"}}
                                   << std::optional(Decorating) << false << false;
        // A set WAYLAND_DISPLAY wins over XDG_SESSION_TYPE=x11.
        QTest::newRow("X11 session that has WAYLAND_DISPLAY: Qt prefers Wayland")
            << program() << with(xwayland, "XDG_SESSION_TYPE", "x11") << std::optional(Decorating)
            << true << true;
        // XDG_SESSION_TYPE=wayland alone is enough to pick Wayland, even with DISPLAY set and no
        // WAYLAND_DISPLAY.
        QTest::newRow("XDG_SESSION_TYPE=wayland without WAYLAND_DISPLAY")
            << program() << Environment{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}}
            << std::optional(Decorating) << true << true;
        // With no display of any kind Qt would not pick Wayland, so the compositor is not asked.
        QTest::newRow("no display at all")
            << program() << Environment{} << std::optional(Decorating) << false << false;
        // QT_QPA_PLATFORM=xcb picks X11 even inside a Wayland session, and no question is asked.
        QTest::newRow("QT_QPA_PLATFORM=xcb on XWayland")
            << program() << with(xwayland, "QT_QPA_PLATFORM", "xcb") << std::optional(Decorating)
            << false << false;
        // QT_QPA_PLATFORM=wayland picks Wayland even when only DISPLAY is set.
        QTest::newRow("QT_QPA_PLATFORM=wayland on X11")
            << program() << Environment{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}
            << std::optional(Decorating) << true << true;
        // An empty QT_QPA_PLATFORM falls back to the session detection, unlike the user's Wayland
        // variables below, where even an empty value counts.
        QTest::newRow("QT_QPA_PLATFORM set empty counts as unset")
            << program() << with(WaylandSession, "QT_QPA_PLATFORM", "") << std::optional(Decorating)
            << true << true;
        // The list is split on ';', empty entries are skipped, case does not matter, and a ":arg"
        // suffix is ignored. The first remaining entry decides.
        QTest::newRow("a list that tries Wayland first")
            << program() << with(xwayland, "QT_QPA_PLATFORM", ";Wayland:arg;xcb")
            << std::optional(Decorating) << true << true;
        // The first entry is xcb, so the later wayland never counts.
        QTest::newRow("a list that tries X11 first")
            << program() << with(xwayland, "QT_QPA_PLATFORM", "xcb;wayland")
            << std::optional(Decorating) << false << false;
        // Only the exact name "wayland" counts. "wayland-egl" is treated as another platform, and
        // nothing is asked.
        QTest::newRow("wayland-egl names an integration of its own")
            << program() << with(WaylandSession, "QT_QPA_PLATFORM", "wayland-egl")
            << std::optional(Decorating) << false << false;
        // A -platform option on the command line overrides QT_QPA_PLATFORM.
        QTest::newRow("-platform xcb over QT_QPA_PLATFORM=wayland")
            << program({QStringLiteral("-platform"), QStringLiteral("xcb")})
            << with(xwayland, "QT_QPA_PLATFORM", "wayland") << std::optional(Decorating) << false
            << false;
        // The double-dash spelling of the option is accepted too.
        QTest::newRow("--platform wayland on X11")
            << program({QStringLiteral("--platform"), QStringLiteral("wayland")})
            << Environment{{"DISPLAY", ":0"}} << std::optional(Decorating) << true << true;
        // With -platform given twice, the last value, offscreen, decides.
        QTest::newRow("the last -platform wins")
            << program({QStringLiteral("-platform"), QStringLiteral("wayland"),
                        QStringLiteral("-platform"), QStringLiteral("offscreen")})
            << WaylandSession << std::optional(Decorating) << false << false;
        // A -platform with no value after it is ignored, and the session detection decides.
        QTest::newRow("-platform without a value")
            << program({QStringLiteral("-platform")}) << WaylandSession << std::optional(Decorating)
            << true << true;
        // -qwindowtitle takes the next argument as its value, so the "-platform" there is a title,
        // not an option, and "xcb" after it is not a platform either.
        QTest::newRow("a window title that reads -platform")
            << program({QStringLiteral("-qwindowtitle"), QStringLiteral("-platform"),
                        QStringLiteral("xcb")})
            << xwayland << std::optional(Decorating) << true << true;
        // The user's own choices.
        for (const QByteArray &name : {QByteArrayLiteral("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"),
                                       QByteArrayLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"),
                                       QByteArrayLiteral("QT_WAYLAND_DECORATION"),
                                       QByteArrayLiteral("QT_WAYLAND_SHELL_INTEGRATION"),
                                       QByteArrayLiteral("WAYLAND_SOCKET")}) {
            // The presence of any of these variables means the user has chosen for themselves:
            // nothing is changed and the compositor is not asked.
            QTest::addRow("%s set", name.constData())
                << program() << with(WaylandSession, name, "1") << std::optional(Decorating)
                << false << false;
            // Even set empty, these variables count as present.
            QTest::addRow("%s set empty", name.constData())
                << program() << with(WaylandSession, name, "") << std::optional(Decorating) << false
                << false;
        }
    }

    void decision()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Environment, environment);
        QFETCH(std::optional<QByteArrayList>, globals);
        QFETCH(bool, sharedMemoryOnly);
        QFETCH(bool, asked);
        // A fresh fake per row, so asked counts only this row's calls.
        FakeCompositor compositor(globals);
        QCOMPARE(WaylandClientBuffers::sharedMemoryOnly(arguments, environment, compositor),
                 sharedMemoryOnly);
        // At most one question: a second probe of a real compositor would cost another round trip.
        QCOMPARE(compositor.asked, asked ? 1 : 0);
    }

    // Once the program has named no integration, Qt's two warnings about it
    // are kept off standard error; every other message gets through.
    void missingIntegrationWarningsAreQuiet()
    {
        // Messages in Qt's own Wayland category, and in one that only this test uses.
        const QLoggingCategory qtWayland("qt.qpa.wayland");
        const QLoggingCategory ours("marivelle.test");
        // Installed before apply and restored by the guard below, so later tests get the previous
        // handler back even when a comparison here fails and returns early.
        const QtMessageHandler before = qInstallMessageHandler(capture);
        const auto restore = qScopeGuard([before] {
            qInstallMessageHandler(before);
            // apply sets this variable in the real process environment; unsetting it keeps it out
            // of later tests.
            qunsetenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION");
        });
        // The list is shared at namespace level and may hold messages from before.
        capturedMessages.clear();
        // Makes the real process environment a Wayland session with none of the user's own
        // variables, so apply is left to decide and, with a decorating compositor, sets
        // NoIntegration.
        qputenv("WAYLAND_DISPLAY", "wayland-1");
        qunsetenv("QT_QPA_PLATFORM");
        for (const char *name :
             {"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
              "QT_WAYLAND_DECORATION", "QT_WAYLAND_SHELL_INTEGRATION", "WAYLAND_SOCKET"})
            qunsetenv(name);
        FakeCompositor compositor(Decorating);
        // apply takes no environment of its own and reads and writes the process's real one.
        WaylandClientBuffers::apply(program(), compositor);
        QCOMPARE(qgetenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"),
                 QByteArray(WaylandClientBuffers::NoIntegration));

        // As Qt 6.4 words them.
        qCWarning(qtWayland) << "Failed to load client buffer integration:"
                             << QString::fromLatin1(WaylandClientBuffers::NoIntegration);
        // The second warning, the list of available integrations, is one of the two that must not
        // reach the handler.
        qCWarning(qtWayland) << "Available client buffer integrations:"
                             << QStringList{QStringLiteral("wayland-egl")};
        // This qt.qpa.wayland warning is not one of the two and must still get through.
        qCWarning(qtWayland) << "Creating a fake screen in order for Qt not to crash";
        // The same words in another category must get through, so the filtering depends on the
        // category as well as the text.
        qCWarning(ours) << "Failed to load client buffer integration:";
        // Only the two messages that are not about the missing integration reach capture.
        QCOMPARE(capturedMessages,
                 QStringList({QStringLiteral("qt.qpa.wayland: Creating a fake screen in order for "
                                             "Qt not to crash"),
                              QStringLiteral("marivelle.test: Failed to load client buffer "
                                             "integration:")}));
    }

    // The real probe, where no compositor answers: nothing, and WAYLAND_SOCKET
    // is left for Qt.
    void unreachableCompositor_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("socket");
        // A display name with no socket in the empty runtime folder, so connecting fails.
        QTest::newRow("no such socket") << QByteArray("marivelle-nothing-here") << QByteArray();
        // WAYLAND_SOCKET carries a descriptor number. The probe must give no answer and must leave
        // the variable as it was, so Qt can still read it.
        QTest::newRow("socket handed over") << QByteArray("wayland-0") << QByteArray("999");
    }

    void unreachableCompositor()
    {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, socket);
        // An empty runtime folder, so no real compositor's socket can be found through
        // XDG_RUNTIME_DIR.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
        // Restores the runtime folder and removes the Wayland variables even when a comparison
        // fails and returns early.
        const auto restore = qScopeGuard([runtimeBefore] {
            qputenv("XDG_RUNTIME_DIR", runtimeBefore);
            qunsetenv("WAYLAND_DISPLAY");
            qunsetenv("WAYLAND_SOCKET");
        });
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("WAYLAND_DISPLAY", display);
        if (socket.isEmpty())
            qunsetenv("WAYLAND_SOCKET");
        else
            qputenv("WAYLAND_SOCKET", socket);
        // The real probe, not a fake: this exercises SystemWaylandCompositor's own connection
        // failure.
        SystemWaylandCompositor compositor;
        // No compositor answered, so the answer is std::nullopt rather than an empty list.
        QCOMPARE(compositor.globals(), std::nullopt);
        QCOMPARE(qgetenv("WAYLAND_SOCKET"), socket);
    }
};

// No GUI application is created: SystemWaylandCompositor is probed without one.
QTEST_GUILESS_MAIN(TestWaylandClientBuffers)
#include "tst_waylandclientbuffers.moc"
