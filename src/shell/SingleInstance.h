// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One Marivelle per user, settings folder, zone file and display: a second start hands over.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class QLockFile;

// Keeps one Marivelle for each user, settings folder, zone file and display.
// The first start claims a well-known name on the session bus (after the
// metainfo's id, with a suffix for the setup), or, without a session bus, a
// local socket in XDG_RUNTIME_DIR held under a lock file; a later start asks
// it to show itself, handing over its startup id (X11) or activation token
// (Wayland), and ends. The claim is atomic, so of two starts at once exactly
// one goes on. A first start that was killed leaves nothing that holds up
// the next: the bus drops its name, and its lock and socket are found stale.
// Requests are answered on a thread of their own, so a first start still
// setting up answers at once; its window is raised once its event loop runs.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        First,      // this start goes on; activationRequested tells of later ones
        HandedOver, // a running one took over: end with status 0
        NoAnswer,   // a running one did not answer in time
    };

    // How long a later start waits for the running one.
    static constexpr int AnswerTimeoutMs = 2000;
    static constexpr int NoAnswerExitCode = 4;
    inline static const QString BusNamePrefix = QStringLiteral("org.marivelle.Marivelle");

    // The setup this instance is for: the settings folder, the zone file
    // (empty for the system's zones) and the display.
    SingleInstance(const QString &settingsFolder, const QString &zoneFile, const QString &display,
                   QObject *parent = nullptr);
    ~SingleInstance() override;

    // The suffix that tells setups apart: a hash of the three.
    QString setupKey() const { return m_key; }
    QString busName() const;
    // The local socket's path, used when there is no session bus.
    QString socketPath() const;

    // Claims the setup, or hands over to whoever holds it, passing on the
    // launch's startup id and activation token. useBus false: the local
    // socket even where there is a session bus.
    Outcome start(const QByteArray &startupId, const QByteArray &activationToken,
                  bool useBus = true);

    // The display as the program will use it: the -display option, else
    // DISPLAY on X11, WAYLAND_DISPLAY on Wayland; the platform's name alone
    // for the others.
    static QString displayOf(const QString &displayOption, const QString &platformName);
    // The line a second start says when the first does not answer in time.
    static QString noAnswerText();

Q_SIGNALS:
    // A later start asked for the window, on the thread that made this object.
    void activationRequested(const QByteArray &startupId, const QByteArray &activationToken);

private:
    class Listener;

    Outcome startOnBus(const QByteArray &startupId, const QByteArray &activationToken, bool *noBus);
    Outcome startOnSocket(const QByteArray &startupId, const QByteArray &activationToken);

    QString m_key;
    QThread m_thread;
    Listener *m_listener = nullptr; // lives on m_thread
    std::unique_ptr<QLockFile> m_lock;
};
