// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Notices a set system clock, a resume and a changed zone setting.
#pragma once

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
    // is watched, since the setting is changed by replacing the link.
    void start(const QString &localtimePath = QStringLiteral("/etc/localtime"));

Q_SIGNALS:
    void changed();

private:
    void armClockSetTimer();
    void onClockSet();
    void onFolderChanged();
    QString zoneSettingState() const;

    int m_timerFd = -1;
    std::unique_ptr<QSocketNotifier> m_clockSet;
    QFileSystemWatcher m_folder;
    QString m_localtimePath;
    QString m_zoneSetting;
};
