// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SingleInstance: one instance per setup and display, a second start handing over on the local
// socket, and the launch time read from a startup id.
#include "shell/CommandLine.h"
#include "shell/SingleInstance.h"
#include "shell/WindowActivation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each setup is its own instance: the settings folder, the zone file and
    // the display each make another key; the same setup always the same one.
    void setupsAreKeptApart()
    {
        // The key is read from a freshly built object with no start call, so no lock or socket is
        // touched.
        const auto key = [](const QString &settings, const QString &zones, const QString &display) {
            return SingleInstance(settings, zones, display).setupKey();
        };
        const QString base = key(u"/home/a/.config"_qs, QString(), u"xcb::0"_qs);
        QCOMPARE(key(u"/home/a/.config"_qs, QString(), u"xcb::0"_qs), base);
        // A trailing slash gives the same key, so the settings path is reduced to one form before
        // it goes into the key.
        QCOMPARE(key(u"/home/a/.config/"_qs, QString(), u"xcb::0"_qs), base); // the same folder
        QVERIFY(key(u"/home/b/.config"_qs, QString(), u"xcb::0"_qs) != base);
        QVERIFY(key(u"/home/a/.config"_qs, u"/tmp/zones.reg"_qs, u"xcb::0"_qs) != base);
        QVERIFY(key(u"/home/a/.config"_qs, QString(), u"xcb::1"_qs) != base);
        QVERIFY(key(u"/home/a/.config"_qs, QString(), u"wayland:wayland-0"_qs) != base);

        // A valid bus name: no element begins with a digit.
        const SingleInstance instance(u"/home/a/.config"_qs, QString(), u"xcb::0"_qs);
        // The last element is "i" followed by 16 lowercase hex digits. The "i" keeps that element
        // from starting with a digit when the hex does.
        QVERIFY(QRegularExpression(u"^org\\.marivelle\\.Marivelle\\.i[0-9a-f]{16}$"_qs)
                    .match(instance.busName())
                    .hasMatch());
    }

    void displayAsTheProgramUsesIt()
    {
        // DISPLAY stays set after this test; only WAYLAND_DISPLAY is unset again below.
        qputenv("DISPLAY", ":7");
        qputenv("WAYLAND_DISPLAY", "wayland-3");
        // With no display option, xcb takes DISPLAY and prefixes the platform name and a colon:
        // ":7" becomes "xcb::7".
        QCOMPARE(SingleInstance::displayOf(QString(), u"xcb"_qs), u"xcb::7"_qs);
        // A display given on the command line takes over from DISPLAY.
        QCOMPARE(SingleInstance::displayOf(u":9"_qs, u"xcb"_qs), u"xcb::9"_qs);
        QCOMPARE(SingleInstance::displayOf(QString(), u"wayland"_qs), u"wayland:wayland-3"_qs);
        qunsetenv("WAYLAND_DISPLAY");
        // wayland-egl is treated like wayland, and with WAYLAND_DISPLAY unset it falls back to
        // wayland-0.
        QCOMPARE(SingleInstance::displayOf(QString(), u"wayland-egl"_qs),
                 u"wayland-egl:wayland-0"_qs);
        // Any other platform gets an empty display part: only its name and the colon.
        QCOMPARE(SingleInstance::displayOf(QString(), u"offscreen"_qs), u"offscreen:"_qs);
        // displayOption returns the argument after -display, and an empty string when that option
        // is absent.
        QCOMPARE(CommandLine::displayOption({u"marivelle"_qs, u"-display"_qs, u":3"_qs}), u":3"_qs);
        QCOMPARE(CommandLine::displayOption({u"marivelle"_qs, u"-style"_qs, u"Fusion"_qs}),
                 QString());
    }

    // Over the local socket: the first claims, a second hands over and the
    // first hears of it with the second's startup id and token; a third
    // start after the first has gone claims afresh.
    void secondStartHandsOverOnTheSocket()
    {
        // A temporary runtime folder keeps this test's lock and socket apart from any other
        // running instance or test.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QString settings = runtime.filePath(u"config"_qs);
        {
            // Every object here uses the display "test:", so only the settings folder and zone
            // file decide which setup each one belongs to.
            SingleInstance first(settings, QString(), u"test:"_qs);
            QSignalSpy asked(&first, &SingleInstance::activationRequested);
            QCOMPARE(first.start({}, {}, false), SingleInstance::Outcome::First);
            // After a First outcome the socket file exists on disk, so a later start can connect
            // to it.
            QVERIFY(QFileInfo::exists(first.socketPath()));

            SingleInstance second(settings, QString(), u"test:"_qs);
            // The startup id and token travel as raw bytes; the tab in the token checks that they
            // arrive unchanged.
            QCOMPARE(second.start("launcher-1_TIME42", "token\tx", false),
                     SingleInstance::Outcome::HandedOver);
            // QTRY_COMPARE runs the event loop until the first instance's server has read the
            // hand-over, so the signal is not there yet when start returns.
            QTRY_COMPARE(asked.size(), 1);
            QCOMPARE(asked.at(0).at(0).toByteArray(), QByteArray("launcher-1_TIME42"));
            QCOMPARE(asked.at(0).at(1).toByteArray(), QByteArray("token\tx"));

            // Another setup is not handed over to it.
            SingleInstance other(settings, u"/elsewhere.reg"_qs, u"test:"_qs);
            // A different zone file makes a different key, so this object claims its own instance
            // beside first.
            QCOMPARE(other.start({}, {}, false), SingleInstance::Outcome::First);
        }
        // Leaving the block destroys first, second and other. A new start must then claim afresh
        // rather than hand over to the socket left behind.
        SingleInstance after(settings, QString(), u"test:"_qs);
        QCOMPARE(after.start({}, {}, false), SingleInstance::Outcome::First);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Where the lock and the socket live: the runtime folder only when it is
    // the user's alone, else a private folder in the cache folder; never a
    // folder others could have put there first.
    void instanceFolder_data()
    {
        QTest::addColumn<QString>("runtime"); // how XDG_RUNTIME_DIR is set
        QTest::addColumn<QString>("cache");   // how XDG_CACHE_HOME is set
        QTest::addColumn<QString>("used");    // "runtime", "cache", "home" or "none"
        QTest::newRow("private runtime folder") << "private"
                                                << "absolute"
                                                << "runtime";
        // Read and enter rights for others are enough to rule the runtime folder out, even though
        // the owner keeps full rights.
        QTest::newRow("runtime folder others may enter") << "open"
                                                         << "absolute"
                                                         << "cache";
        QTest::newRow("runtime folder a link") << "link"
                                               << "absolute"
                                               << "cache";
        QTest::newRow("runtime folder it may not write") << "read-only"
                                                         << "absolute"
                                                         << "cache";
        QTest::newRow("no runtime folder") << "unset"
                                           << "absolute"
                                           << "cache";
        QTest::newRow("relative runtime folder") << "relative"
                                                 << "absolute"
                                                 << "cache";
        // With a relative XDG_CACHE_HOME the cache falls back to HOME/.cache/marivelle, which is
        // the "home" case below.
        QTest::newRow("relative cache folder") << "unset"
                                               << "relative"
                                               << "home";
        QTest::newRow("cache folder a file") << "unset"
                                             << "file"
                                             << "none";
        // A marivelle folder already present with group write is neither used nor repaired, so no
        // folder results at all.
        QTest::newRow("cache's own folder open to others") << "unset"
                                                           << "open"
                                                           << "none";
    }

    void instanceFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, cache);
        QFETCH(QString, used);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const auto env = [](const char *name, const QString &value) {
            qputenv(name, QFile::encodeName(value));
        };
        // The guard clears both XDG variables and restores HOME on every way out, including QSKIP
        // and failed checks, which leave the function early.
        const auto restore = qScopeGuard([home = qgetenv("HOME")] {
            qunsetenv("XDG_RUNTIME_DIR");
            qunsetenv("XDG_CACHE_HOME");
            qputenv("HOME", home);
        });
        const QString runtimePath = root.filePath(u"runtime"_qs);
        QVERIFY(QDir().mkdir(runtimePath));
        // The runtime folder starts with owner-only rights; the rows below loosen, tighten or
        // bypass it.
        QVERIFY(QFile::setPermissions(runtimePath,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (runtime == u"open")
            QVERIFY(QFile::setPermissions(runtimePath, QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ReadOther |
                                                           QFile::ExeOther));
        if (runtime == u"read-only") {
            QVERIFY(QFile::setPermissions(runtimePath, QFile::ReadOwner | QFile::ExeOwner));
            // A user who can still write despite the missing bit leaves nothing to test, so the
            // row is skipped.
            if (::access(QFile::encodeName(runtimePath).constData(), W_OK) == 0)
                QSKIP("Permissions do not keep this user out");
        }
        // The link leads to a private folder, yet the expected result is still the cache folder,
        // so a link is refused for what it is.
        if (runtime == u"link") {
            QVERIFY(QFile::link(runtimePath, root.filePath(u"runtime-link"_qs)));
            env("XDG_RUNTIME_DIR", root.filePath(u"runtime-link"_qs));
        } else if (runtime == u"relative") {
            env("XDG_RUNTIME_DIR", u"runtime"_qs);
        } else if (runtime != u"unset") {
            env("XDG_RUNTIME_DIR", runtimePath);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        const QString cachePath = root.filePath(u"cache"_qs);
        // HOME is pointed under root, so the home fallback lands at root/home/.cache/marivelle.
        env("HOME", root.filePath(u"home"_qs));
        if (cache == u"relative") {
            env("XDG_CACHE_HOME", u"cache"_qs);
        } else {
            env("XDG_CACHE_HOME", cachePath);
            if (cache == u"file")
                QVERIFY(QFile(cachePath).open(QIODevice::WriteOnly));
            if (cache == u"open") {
                QVERIFY(QDir().mkpath(cachePath + u"/marivelle"_qs));
                QVERIFY(QFile::setPermissions(cachePath + u"/marivelle"_qs,
                                              QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::WriteGroup));
            }
        }

        QString reason;
        // An empty result comes with reason filled in; a found folder leaves reason empty, as the
        // check below requires.
        const QString folder = SingleInstance::instanceFolder(&reason);
        const QString expected = used == u"runtime" ? runtimePath
                                 : used == u"cache" ? cachePath + u"/marivelle"_qs
                                 : used == u"home"  ? root.filePath(u"home/.cache/marivelle"_qs)
                                                    : QString();
        QCOMPARE(folder, expected);
        QCOMPARE(reason.isEmpty(), used != u"none");
        // A folder taken from the cache or home must carry no group or other bits. The runtime
        // folder's own mode is not checked here.
        if (!folder.isEmpty() && used != u"runtime") {
            const QFileInfo made(folder);
            QCOMPARE(made.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                           QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                     QFile::Permissions());
        }
        // With no folder both starts report First, so each start opens a window of its own.
        if (used == u"none") {
            // No lock can be had: each start opens a window of its own.
            SingleInstance first(root.filePath(u"config"_qs), QString(), u"test:"_qs);
            QCOMPARE(first.start({}, {}, false), SingleInstance::Outcome::First);
            SingleInstance second(root.filePath(u"config"_qs), QString(), u"test:"_qs);
            QCOMPARE(second.start({}, {}, false), SingleInstance::Outcome::First);
        }
    }

    // What a startup id says of the launch's time.
    void launchTimeOfAStartupId_data()
    {
        QTest::addColumn<QByteArray>("startupId");
        QTest::addColumn<quint32>("time");
        // The time is the decimal number after "_TIME".
        QTest::newRow("launcher's form") << QByteArray("xterm-1234-host-0_TIME5678") << 5678u;
        QTest::newRow("no time") << QByteArray("gnome-shell/marivelle/1234") << 0u;
        QTest::newRow("empty") << QByteArray() << 0u;
        // Characters that are not digits after "_TIME" give 0, the same as no time at all.
        QTest::newRow("not a number") << QByteArray("a_TIMEx") << 0u;
        // Only the last "_TIME" in the id is read.
        QTest::newRow("the last one counts") << QByteArray("a_TIME1_TIME2") << 2u;
    }
    void launchTimeOfAStartupId()
    {
        QFETCH(QByteArray, startupId);
        QFETCH(quint32, time);
        QCOMPARE(WindowActivation::launchTime(startupId), time);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
