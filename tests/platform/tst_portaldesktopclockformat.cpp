// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// PortalDesktopClockFormat reads the portal's clock-format in either wrapping, and follows its
// changes to that key alone.
#include "platform/PortalDesktopClockFormat.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// The value as Qt D-Bus hands over a variant nested `levels` deep.
QVariant wrapped(const QVariant &value, int levels)
{
    QVariant result = value;
    for (int level = 0; level < levels; ++level)
        result = QVariant::fromValue(QDBusVariant(result));
    return result;
}

const QString Interface = QStringLiteral("org.gnome.desktop.interface");
const QString ClockFormat = QStringLiteral("clock-format");

// Delivers a SettingChanged as the bus would: its value in a variant.
void settingChanged(PortalDesktopClockFormat &format, const QString &nameSpace, const QString &key,
                    const QVariant &value)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    signal << nameSpace << key << wrapped(value, 1);
    QVERIFY(QMetaObject::invokeMethod(&format, "onSettingChanged", Q_ARG(QDBusMessage, signal)));
}

} // namespace

class TestPortalDesktopClockFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Read answers a variant holding a variant, SettingChanged a variant;
    // only "12h" and "24h" say anything.
    void valuesAreRead_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<std::optional<bool>>("twentyFour");
        for (const int levels : {1, 2}) {
            const QByteArray wrap = levels == 1 ? " in one variant" : " in two variants";
            const auto row = [&](const char *name, const QVariant &value,
                                 std::optional<bool> want) {
                QTest::newRow(QByteArray(name + wrap).constData())
                    << wrapped(value, levels) << want;
            };
            row("24h", QStringLiteral("24h"), true);
            row("12h", QStringLiteral("12h"), false);
            row("another word", QStringLiteral("24-hour"), std::nullopt);
            row("upper case", QStringLiteral("24H"), std::nullopt);
            row("empty", QString(), std::nullopt);
            row("a number", 24, std::nullopt);
        }
        QTest::newRow("nothing") << QVariant() << std::optional<bool>();
    }

    void valuesAreRead()
    {
        QFETCH(QVariant, value);
        QFETCH(std::optional<bool>, twentyFour);
        QCOMPARE(PortalDesktopClockFormat::fromPortalValue(value), twentyFour);
    }

    // Each change of clock-format is told once; other keys and namespaces,
    // and a value that does not change, are not. A value it cannot read
    // leaves it saying nothing, so that the locale decides again.
    void changesOfTheKeyAreFollowed()
    {
        PortalDesktopClockFormat format;
        QCOMPARE(format.twentyFourHours(), std::nullopt); // before any answer
        QSignalSpy changed(&format, &DesktopClockFormat::changed);

        settingChanged(format, Interface, ClockFormat, QStringLiteral("24h"));
        QCOMPARE(format.twentyFourHours(), true);
        QCOMPARE(changed.size(), 1);
        settingChanged(format, Interface, ClockFormat, QStringLiteral("24h"));
        QCOMPARE(changed.size(), 1);

        settingChanged(format, Interface, QStringLiteral("color-scheme"), QStringLiteral("12h"));
        settingChanged(format, QStringLiteral("org.gnome.desktop.calendar"), ClockFormat,
                       QStringLiteral("12h"));
        QCOMPARE(format.twentyFourHours(), true);
        QCOMPARE(changed.size(), 1);

        settingChanged(format, Interface, ClockFormat, QStringLiteral("12h"));
        QCOMPARE(format.twentyFourHours(), false);
        QCOMPARE(changed.size(), 2);
        settingChanged(format, Interface, ClockFormat, QStringLiteral("sundial"));
        QCOMPARE(format.twentyFourHours(), std::nullopt);
        QCOMPARE(changed.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestPortalDesktopClockFormat)
#include "tst_portaldesktopclockformat.moc"
