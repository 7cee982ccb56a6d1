// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One Marivelle per user, settings folder, zone file and display: a second start hands over.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class QLockFile;

// Keeps one Marivelle for each user, settings folder, zone file and display.
// What decides is a lock file in a folder of the user's alone (the runtime
// folder, else "marivelle" in the cache folder): the start that holds it is
// the one Marivelle, whether or not it found a session bus. It answers later
// starts on a local socket beside the lock and, where there is a session
// bus, under a well-known name there (after the metainfo's id, with a suffix
// for the setup); a later start asks it to show itself, handing over its
// startup id (X11) or activation token (Wayland), and ends. Only a process
// of the same user's is heard or believed, and only one that answers as
// Marivelle counts as one. A first start that was killed leaves nothing that
// holds up the next: its lock is found stale. One that is closing says so,
// and a later start then waits for it to end and takes its place.
// Requests are answered on a thread of their own, so a first start still
// setting up answers at once; its window is raised once its event loop runs.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        First,        // this start goes on; activationRequested tells of later ones
        HandedOver,   // a running one took over: end with status 0
        NoAnswer,     // a running one did not answer in time
        StillClosing, // the running one is closing and did not end in time
    };

    // How long a later start waits for the running one to answer, and for
    // one that is closing to end.
    static constexpr int AnswerTimeoutMs = 2000;
    static constexpr int ClosingTimeoutMs = 5000;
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
    // The folder of the lock and the socket: the runtime folder when it is
    // the user's alone, else "marivelle" in the cache folder, made so; empty,
    // with the reason, when neither can be had.
    static QString instanceFolder(QString *reason = nullptr);
    // The local socket's path, and the lock's beside it, once start has found
    // the folder; empty without one.
    QString socketPath() const;
    QString lockPath() const;

    // Claims the setup, or hands over to whoever holds it, passing on the
    // launch's startup id and activation token. useBus false: not on the
    // session bus even where there is one.
    Outcome start(const QByteArray &startupId, const QByteArray &activationToken,
                  bool useBus = true);

    // From now on later starts are told that this one is closing, so that
    // they wait for it to end instead of handing over to it.
    void setClosing() { m_closing.store(true); }

    // Whether the session has a bus to connect to without starting one.
    static bool sessionBusExists();
    // A bus address that names no bus: set where there is none, so that
    // libdbus does not start one for the display (which would outlive us).
    static constexpr char NoBusAddress[] = "disabled:";
    // The display as the program will use it: the -display option, else
    // DISPLAY on X11, WAYLAND_DISPLAY on Wayland; the platform's name alone
    // for the others.
    static QString displayOf(const QString &displayOption, const QString &platformName);
    // What a later start says when it ends with NoAnswer or StillClosing.
    static QString outcomeText(Outcome outcome);
    static QString noAnswerText() { return outcomeText(Outcome::NoAnswer); }

Q_SIGNALS:
    // A later start asked for the window, on the thread that made this object.
    void activationRequested(const QByteArray &startupId, const QByteArray &activationToken);

private:
    class Listener;
    enum class Answer { Taken, Closing, None };

    bool isClosing() const;
    void becomeFirst(bool useBus);
    bool claimBusName();
    Answer handOver(const QByteArray &startupId, const QByteArray &activationToken, bool useBus,
                    qint64 deadlineMs);

    QString m_key;
    QString m_folder;
    QThread m_thread;
    Listener *m_listener = nullptr; // lives on m_thread
    std::unique_ptr<QLockFile> m_lock;
    std::atomic<bool> m_closing{false};
};
