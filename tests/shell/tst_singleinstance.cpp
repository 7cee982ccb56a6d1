// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SingleInstance: one instance per setup and display, a second start handing over on the local
// socket, and the launch time read from a startup id.
#include "shell/CommandLine.h"
#include "shell/SingleInstance.h"
#include "shell/WindowActivation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each setup is its own instance: the settings folder, the zone file and
    // the display each make another key; the same setup always the same one.
    void setupsAreKeptApart()
    {
        const auto key = [](const QString &settings, const QString &zones, const QString &display) {
            return SingleInstance(settings, zones, display).setupKey();
        };
        const QString base = key(u"/home/a/.config"_qs, QString(), u"xcb::0"_qs);
        QCOMPARE(key(u"/home/a/.config"_qs, QString(), u"xcb::0"_qs), base);
        QCOMPARE(key(u"/home/a/.config/"_qs, QString(), u"xcb::0"_qs), base); // the same folder
        QVERIFY(key(u"/home/b/.config"_qs, QString(), u"xcb::0"_qs) != base);
        QVERIFY(key(u"/home/a/.config"_qs, u"/tmp/zones.reg"_qs, u"xcb::0"_qs) != base);
        QVERIFY(key(u"/home/a/.config"_qs, QString(), u"xcb::1"_qs) != base);
        QVERIFY(key(u"/home/a/.config"_qs, QString(), u"wayland:wayland-0"_qs) != base);

        // A valid bus name: no element begins with a digit.
        const SingleInstance instance(u"/home/a/.config"_qs, QString(), u"xcb::0"_qs);
        QVERIFY(QRegularExpression(u"^org\\.marivelle\\.Marivelle\\.i[0-9a-f]{16}$"_qs)
                    .match(instance.busName())
                    .hasMatch());
    }

    void displayAsTheProgramUsesIt()
    {
        qputenv("DISPLAY", ":7");
        qputenv("WAYLAND_DISPLAY", "wayland-3");
        QCOMPARE(SingleInstance::displayOf(QString(), u"xcb"_qs), u"xcb::7"_qs);
        QCOMPARE(SingleInstance::displayOf(u":9"_qs, u"xcb"_qs), u"xcb::9"_qs);
        QCOMPARE(SingleInstance::displayOf(QString(), u"wayland"_qs), u"wayland:wayland-3"_qs);
        qunsetenv("WAYLAND_DISPLAY");
        QCOMPARE(SingleInstance::displayOf(QString(), u"wayland-egl"_qs),
                 u"wayland-egl:wayland-0"_qs);
        QCOMPARE(SingleInstance::displayOf(QString(), u"offscreen"_qs), u"offscreen:"_qs);
        QCOMPARE(CommandLine::displayOption({u"marivelle"_qs, u"-display"_qs, u":3"_qs}), u":3"_qs);
        QCOMPARE(CommandLine::displayOption({u"marivelle"_qs, u"-style"_qs, u"Fusion"_qs}),
                 QString());
    }

    // Over the local socket: the first claims, a second hands over and the
    // first hears of it with the second's startup id and token; a third
    // start after the first has gone claims afresh.
    void secondStartHandsOverOnTheSocket()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const QString settings = runtime.filePath(u"config"_qs);
        {
            SingleInstance first(settings, QString(), u"test:"_qs);
            QSignalSpy asked(&first, &SingleInstance::activationRequested);
            QCOMPARE(first.start({}, {}, false), SingleInstance::Outcome::First);
            QVERIFY(QFileInfo::exists(first.socketPath()));

            SingleInstance second(settings, QString(), u"test:"_qs);
            QCOMPARE(second.start("launcher-1_TIME42", "token\tx", false),
                     SingleInstance::Outcome::HandedOver);
            QTRY_COMPARE(asked.size(), 1);
            QCOMPARE(asked.at(0).at(0).toByteArray(), QByteArray("launcher-1_TIME42"));
            QCOMPARE(asked.at(0).at(1).toByteArray(), QByteArray("token\tx"));

            // Another setup is not handed over to it.
            SingleInstance other(settings, u"/elsewhere.reg"_qs, u"test:"_qs);
            QCOMPARE(other.start({}, {}, false), SingleInstance::Outcome::First);
        }
        SingleInstance after(settings, QString(), u"test:"_qs);
        QCOMPARE(after.start({}, {}, false), SingleInstance::Outcome::First);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // What a startup id says of the launch's time.
    void launchTimeOfAStartupId_data()
    {
        QTest::addColumn<QByteArray>("startupId");
        QTest::addColumn<quint32>("time");
        QTest::newRow("launcher's form") << QByteArray("xterm-1234-host-0_TIME5678") << 5678u;
        QTest::newRow("no time") << QByteArray("gnome-shell/marivelle/1234") << 0u;
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("not a number") << QByteArray("a_TIMEx") << 0u;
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
