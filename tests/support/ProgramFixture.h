// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One start of the program on test doubles, for the window tests and the fuzzers.
#pragma once

// An in-memory zone database, recorded message boxes and program end,
// settings in memory, a clock the test sets. Free of QtTest: the fuzzers use
// it too, so what can fail returns whether it worked for the caller to check.

#include "catalogue/TimeZoneCatalogue.h"
#include "clock/Clock.h"
#include "platform/ManualTimeSource.h"
#include "platform/SystemClockWatcher.h"
#include "shell/ErrorReporter.h"
#include "shell/ShellServices.h"
#include "shell/StartupSequence.h"
#include "support/FakeDesktopClockFormat.h"
#include "support/FakePanelHost.h"
#include "support/MemorySettingsStore.h"
#include "support/RecordingBeep.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "support/ZoneRuleBlock.h"
#include "windows/board/BoardWindow.h"
#include "windows/selection/SelectionWindow.h"
#include "zonedata/RuleZoneOffsets.h"
#include "zonedata/SystemZoneDatabase.h"
#include "zonedata/TreeZoneDatabase.h"
#include "zonedata/TzZoneOffsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

namespace ProgramFixture {

const QString ZoneKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");

struct Zone {
    const char *key;
    const char *display;
    const char *standard;
    qint32 bias;
};

// Deliberately not in list order, so the tests see the sorting.
const Zone Zones[] = {
    {"Tokyo Standard Time", "(UTC+09:00) Osaka, Sapporo, Tokyo", "Tokyo Standard Time", -540},
    {"Eastern Standard Time", "(UTC-05:00) Eastern Time (US & Canada)", "Eastern Standard Time",
     300},
    {"GMT Standard Time", "(UTC+00:00) Dublin, Edinburgh, Lisbon, London", "GMT Standard Time", 0},
    {"W. Europe Standard Time", "(UTC+01:00) Amsterdam, Berlin, Rome", "W. Europe Standard Time",
     -60},
    {"India Standard Time", "(UTC+05:30) Chennai, Kolkata, Mumbai", "India Standard Time", -330},
    {"Pacific Standard Time", "(UTC-08:00) Pacific Time (US & Canada)", "Pacific Standard Time",
     480},
    {"AUS Eastern Standard Time", "(UTC+10:00) Canberra, Melbourne, Sydney",
     "AUS Eastern Standard Time", -600},
    {"UTC", "(UTC) Coordinated Universal Time", "Coordinated Universal Time", 0},
    {"Hawaiian Standard Time", "(UTC-10:00) Hawaii", "Hawaiian Standard Time", 600},
};

// A zone that keeps one offset all year.
inline QByteArray tzi(qint32 bias)
{
    return ZoneRuleBlock{.bias = bias}.bytes();
}

inline void addZone(RegistryTree &tree, const QString &key, const QString &display,
                    const QString &standard, qint32 bias)
{
    const QString path = ZoneKey + u'\\' + key;
    tree.setValue(path, QStringLiteral("TZI"), tzi(bias));
    tree.setText(path, QStringLiteral("Display"), display);
    tree.setText(path, QStringLiteral("Std"), standard);
}

// Writes a file of the program's folder, its folders too; false if any of it failed.
[[nodiscard]] inline bool writeFile(const QString &path, const QByteArray &data)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The computer's zone, which a test may swap for another.
struct SwitchableZone : ZoneOffsets {
    std::shared_ptr<const ZoneOffsets> zone;

    int offsetAt(qint64 utcMSecs) const override { return zone->offsetAt(utcMSecs); }
    std::optional<qint64> nextChangeAfter(qint64 utcMSecs) const override
    {
        return zone->nextChangeAfter(utcMSecs);
    }
};

// One program start: the services with their doubles, and the selection window.
struct Program {
    Program()
        : source(
              RegistryTree{}, {ZoneDatabaseSource::NtPlatformId, 10},
              [this] { return TreeZoneDatabase::toNameField(localName); },
              [this](const QString &key) {
                  return tzRules ? SystemZoneDatabase::offsetsFor(key) : nullptr;
              })
    {
        localZone.zone = std::make_shared<RuleZoneOffsets>(tzi(300));
        for (const Zone &zone : Zones)
            addZone(source.tree(), QString::fromUtf8(zone.key), QString::fromUtf8(zone.display),
                    QString::fromUtf8(zone.standard), zone.bias);
    }

    SelectionWindow &start()
    {
        form = std::make_unique<SelectionWindow>(services);
        StartupSequence::run(*form, services);
        return *form;
    }

    void saveText(const QString &text)
    {
        settings.values.insert(
            MemorySettingsStore::path(SettingsApplication, SettingsSection, SettingsKey), text);
    }

    QString savedText() const
    {
        return settings.values.value(
            MemorySettingsStore::path(SettingsApplication, SettingsSection, SettingsKey),
            QStringLiteral("<nothing>"));
    }

    QSet<QString> checkedZones() const
    {
        QSet<QString> names;
        const QString text = form->selectionText();
        for (const QString &name : text.split(u';', Qt::SkipEmptyParts))
            names.insert(name);
        return names;
    }

    QString localName = QStringLiteral("Eastern Standard Time");
    // Zones follow the tz data's rules for their keys, not only their biases.
    bool tzRules = false;
    QTemporaryDir programFolder;
    TreeZoneDatabase source;
    RecordingMessageBox messageBox;
    RecordingProgramExit programExit;
    MemorySettingsStore settings;
    ManualTimeSource time;
    ErrorReporter errors{messageBox, QStringLiteral("help@example.org")};
    TimeZoneCatalogue catalogue{source, messageBox, programExit};
    RecordingBeep beep;
    // The computer's zone: UTC-05:00 all year, the bias of the local name's zone.
    SwitchableZone localZone;
    SystemClockWatcher clockWatcher;
    // The desktop says nothing of 12 or 24 hours until a test sets it.
    FakeDesktopClockFormat desktopClockFormat;
    // No panel until a test puts one up.
    FakePanelHost panelHost;
    ShellServices services{catalogue,
                           settings,
                           messageBox,
                           programExit,
                           time,
                           beep,
                           errors,
                           programFolder.path(),
                           ZoneTimeline::borrowing(localZone),
                           clockWatcher,
                           desktopClockFormat,
                           panelHost};
    std::unique_ptr<SelectionWindow> form;
};

inline const QTimeZone Berlin("Europe/Berlin");

// A program on the computer in Berlin, with zones following the tz data.
struct BerlinProgram : Program {
    explicit BerlinProgram(const QDateTime &now)
    {
        tzRules = true;
        localZone.zone = std::make_shared<TzZoneOffsets>(Berlin);
        localName = QStringLiteral("W. Europe Standard Time");
        time.setNow(now);
    }

    // Starts, checks the zones and presses Display; the board's clocks in list order.
    QList<Clock *> display(const QStringList &keys)
    {
        SelectionWindow &form = start();
        QListWidget &list = form.zoneList();
        QList<Clock *> clocks;
        for (int row = 0; row < list.count(); ++row) {
            const qsizetype index = list.item(row)->data(Qt::UserRole).value<qsizetype>();
            const bool wanted = keys.contains(catalogue.TimeZoneKeyNames().at(index));
            list.item(row)->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
        }
        form.displayClicked();
        for (int slot = 0; slot < keys.size(); ++slot)
            clocks << &form.board()->clock(slot);
        return clocks;
    }

    // The zone each shown clock stands for, in slot order.
    QStringList zonesShown() const
    {
        QStringList keys;
        QListWidget &list = form->zoneList();
        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->checkState() == Qt::Checked)
                keys << catalogue.TimeZoneKeyNames().at(
                    list.item(row)->data(Qt::UserRole).value<qsizetype>());
        }
        return keys;
    }
};

} // namespace ProgramFixture
