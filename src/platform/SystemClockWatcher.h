// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Notices a set system clock, a resume and a changed zone setting.
#pragma once

#include <functional>

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

// Tells when the wall clock may have moved in a way a timer cannot see: the
// system time was set (by hand, by time sync, or on resume from suspend),
// or the computer's time zone setting was changed.
class SystemClockWatcher : public QObject {
    Q_OBJECT

public:
    explicit SystemClockWatcher(QObject *parent = nullptr);
    ~SystemClockWatcher() override;

    // Starts watching. localtimePath is the zone setting's file; its folder
    // is watched, since the setting is changed by replacing the link. From
    // then on, each time the event loop wakes, the wall clock is held against
    // the monotonic one (checkWallClock).
    void start(const QString &localtimePath = QStringLiteral("/etc/localtime"));

    // The kernel's notice of a set clock can be missed (a clock moved by a
    // library, a missed wake-up): when the wall clock has moved more than a
    // second against the monotonic one since the last look, changed() is
    // told. Costs two clock readings.
    void checkWallClock();
    // The clocks it reads, in milliseconds; the system's unless a test sets them.
    void setClocks(std::function<qint64()> wallMs, std::function<qint64()> monotonicMs);

Q_SIGNALS:
    void changed();

private:
    void armClockSetTimer();
    void onClockSet();
    void onFolderChanged();
    QString zoneSettingState() const;

    void noteWallClock();

    std::function<qint64()> m_wallMs;
    std::function<qint64()> m_monotonicMs;
    qint64 m_wallLessMonotonic = 0;
    int m_timerFd = -1;
    std::unique_ptr<QSocketNotifier> m_clockSet;
    QFileSystemWatcher m_folder;
    QString m_localtimePath;
    QString m_zoneSetting;
};
