// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One Marivelle per user, settings folder, zone file and display: a second start hands over.

#include "shell/SingleInstance.h"

#include "platform/LocalLineClient.h"
#include "platform/LocalLineServer.h"
#include "platform/PrivateFolder.h"
#include "platform/TerminationSignals.h"
#include "platform/UserFolders.h"
#include "shell/ShellLogging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QVariantMap>

#include <cstdio>

namespace {

const QString ObjectPath = QStringLiteral("/org/marivelle/Marivelle");
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");
// What a later start sends over the socket and what it hears back.
constexpr char ActivateRequest[] = "ACTIVATE";
constexpr char Taken[] = "OK\n";
constexpr char Closing[] = "CLOSING\n";
const QString ClosingError = QStringLiteral("org.marivelle.Marivelle.Error.Closing");
// Between two looks at a lock held by a start that does not hand over (yet).
constexpr int RetryMs = 50;
// How long one look tries to connect to a socket nobody listens on yet.
constexpr int ConnectTryMs = 250;

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

QByteArray requestLine(const QByteArray &startupId, const QByteArray &activationToken)
{
    return QByteArray(ActivateRequest) + '\t' + startupId.toBase64() + '\t' +
           activationToken.toBase64() + '\n';
}

} // namespace

// Answers later starts on its own thread: the org.freedesktop.Application
// interface on the bus, or the local socket.
class SingleInstance::Listener : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit Listener(SingleInstance *owner)
        : m_owner(owner)
    {}

    bool listen(const QString &path)
    {
        m_server = new LocalLineServer([this](const QByteArray &line) { return read(line); }, this);
        // Under the lock a socket left at the path is one a killed start left.
        return m_server->listen(path);
    }

public Q_SLOTS:
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData)
    {
        if (m_owner->isClosing()) {
            sendErrorReply(ClosingError, QStringLiteral("Marivelle is closing"));
            return;
        }
        forward(platformData.value(QStringLiteral("desktop-startup-id")).toString().toUtf8(),
                platformData.value(QStringLiteral("activation-token")).toString().toUtf8());
    }
    Q_SCRIPTABLE void Open(const QStringList &, const QVariantMap &platformData)
    {
        Activate(platformData);
    }
    Q_SCRIPTABLE void ActivateAction(const QString &, const QVariantList &,
                                     const QVariantMap &platformData)
    {
        Activate(platformData);
    }

private:
    std::optional<QByteArray> read(const QByteArray &line)
    {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.value(0) != ActivateRequest)
            return std::nullopt;
        // A start that is told "taken" ends: only say so while the window
        // will still be shown.
        if (m_owner->isClosing())
            return QByteArray(Closing);
        forward(QByteArray::fromBase64(fields.value(1)), QByteArray::fromBase64(fields.value(2)));
        return QByteArray(Taken);
    }

    void forward(const QByteArray &startupId, const QByteArray &activationToken)
    {
        QMetaObject::invokeMethod(
            m_owner,
            [owner = m_owner, startupId, activationToken] {
                Q_EMIT owner->activationRequested(startupId, activationToken);
            },
            Qt::QueuedConnection);
    }

    SingleInstance *m_owner;
    LocalLineServer *m_server = nullptr;
};

SingleInstance::SingleInstance(const QString &settingsFolder, const QString &zoneFile,
                               const QString &display, QObject *parent)
    : QObject(parent)
{
    const QString setup =
        QDir::cleanPath(settingsFolder) + u'\n' +
        (zoneFile.isEmpty() ? QString() : QFileInfo(zoneFile).absoluteFilePath()) + u'\n' + display;
    m_key = QString::fromLatin1(
        QCryptographicHash::hash(setup.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    m_thread.setObjectName(QStringLiteral("instance"));
}

SingleInstance::~SingleInstance()
{
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
    delete m_listener; // its thread has ended
}

QString SingleInstance::busName() const
{
    // A bus name's element may not begin with a digit.
    return BusNamePrefix + QStringLiteral(".i") + m_key;
}

QString SingleInstance::instanceFolder(QString *reason)
{
    const UserFolders folders;
    // The runtime folder is the session's own; it is only used as it is.
    const QString runtime = folders.runtimeFolder();
    if (!runtime.isEmpty() && PrivateFolder::isPrivate(runtime))
        return runtime;
    // Else a folder of our own, never one in a place others can write to.
    QString why;
    const std::optional<QString> cache = folders.cacheHome(&why);
    const QString folder = cache ? *cache + QStringLiteral("/marivelle") : QString();
    if (!cache || !PrivateFolder::ensure(folder, &why)) {
        if (reason)
            *reason = folder.isEmpty() ? why : QDir::toNativeSeparators(folder) + u": " + why;
        return {};
    }
    return folder;
}

QString SingleInstance::socketPath() const
{
    return m_folder.isEmpty() ? QString() : m_folder + QStringLiteral("/marivelle-") + m_key;
}

QString SingleInstance::lockPath() const
{
    const QString socket = socketPath();
    return socket.isEmpty() ? QString() : socket + QStringLiteral(".lock");
}

QString SingleInstance::displayOf(const QString &displayOption, const QString &platformName)
{
    QString display = displayOption;
    if (display.isEmpty() && platformName == u"xcb")
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty() && platformName.startsWith(u"wayland")) {
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (display.isEmpty())
            display = QStringLiteral("wayland-0");
    }
    return platformName + u':' + display;
}

bool SingleInstance::sessionBusExists()
{
    // Asking for a bus where the session has none would have libdbus launch
    // one of its own for the display, which outlives us.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == NoBusAddress)
        return false;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !address.isEmpty() ||
           (runtime.startsWith(u'/') && QFileInfo::exists(runtime + QStringLiteral("/bus")));
}

bool SingleInstance::isClosing() const
{
    return m_closing.load() || TerminationSignals::arrived();
}

namespace {

const char *outcomeName(SingleInstance::Outcome outcome)
{
    switch (outcome) {
    case SingleInstance::Outcome::First:
        return "first";
    case SingleInstance::Outcome::HandedOver:
        return "handed over";
    case SingleInstance::Outcome::StillClosing:
        return "still closing";
    case SingleInstance::Outcome::NoAnswer:
        break;
    }
    return "no answer";
}

} // namespace

SingleInstance::Outcome SingleInstance::start(const QByteArray &startupId,
                                              const QByteArray &activationToken, bool useBus)
{
    Q_ASSERT(!m_listener);
    QString why;
    m_folder = instanceFolder(&why);
    if (m_folder.isEmpty()) {
        say(QCoreApplication::translate("SingleInstance",
                                        "marivelle: there is no folder of this user's alone for "
                                        "the lock that keeps Marivelle to one window (%1), so "
                                        "later starts open windows of their own.")
                .arg(why));
        return Outcome::First;
    }
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Held for the whole run: only a lock whose process has ended is stale.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer answering(AnswerTimeoutMs);
    std::optional<QDeadlineTimer> closing;
    for (;;) {
        if (m_lock->tryLock(0)) {
            becomeFirst(useBus);
            qCDebug(lcShell) << "single instance: holds" << lockPath();
            return Outcome::First;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            say(QCoreApplication::translate("SingleInstance",
                                            "marivelle: the lock %1 cannot be made, so later "
                                            "starts open windows of their own.")
                    .arg(QDir::toNativeSeparators(lockPath())));
            m_lock.reset();
            return Outcome::First;
        }
        // Held by a running start: hand over, unless it is on its way out.
        const qint64 left = closing ? closing->remainingTime() : answering.remainingTime();
        const Answer answer = handOver(startupId, activationToken, useBus, left);
        if (answer == Answer::Taken) {
            qCDebug(lcShell) << "single instance:" << outcomeName(Outcome::HandedOver);
            return Outcome::HandedOver;
        }
        if (answer == Answer::Closing && !closing)
            closing.emplace(ClosingTimeoutMs);
        if (closing ? closing->hasExpired() : answering.hasExpired()) {
            const Outcome outcome = closing ? Outcome::StillClosing : Outcome::NoAnswer;
            qCDebug(lcShell) << "single instance:" << outcomeName(outcome);
            m_lock.reset();
            return outcome;
        }
        QThread::msleep(RetryMs);
    }
}

void SingleInstance::becomeFirst(bool useBus)
{
    m_listener = new Listener(this);
    m_listener->moveToThread(&m_thread);
    m_thread.start();
    const QString path = socketPath();
    bool listening = false;
    QMetaObject::invokeMethod(
        m_listener, [this, &listening, path] { listening = m_listener->listen(path); },
        Qt::BlockingQueuedConnection);
    const bool onBus = useBus && claimBusName();
    if (!listening && !onBus)
        say(QCoreApplication::translate("SingleInstance",
                                        "marivelle: later starts cannot reach this Marivelle at "
                                        "%1, so they say so and end with status 4.")
                .arg(QDir::toNativeSeparators(path)));
}

bool SingleInstance::claimBusName()
{
    if (!sessionBusExists())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // The object first, so that whoever finds the name finds it answering.
    if (!bus.registerObject(ObjectPath, m_listener, QDBusConnection::ExportScriptableSlots))
        return false;
    const auto reply =
        bus.interface()->registerService(busName(), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return true;
    bus.unregisterObject(ObjectPath);
    // We hold the lock, so whoever has the name is not a Marivelle of ours.
    if (reply.isValid())
        say(QCoreApplication::translate("SingleInstance",
                                        "marivelle: another program holds the name %1 on the "
                                        "session bus; later starts reach this Marivelle over "
                                        "its socket.")
                .arg(busName()));
    return false;
}

SingleInstance::Answer SingleInstance::handOver(const QByteArray &startupId,
                                                const QByteArray &activationToken, bool useBus,
                                                qint64 deadlineMs)
{
    const QDeadlineTimer deadline(std::max<qint64>(1, deadlineMs));
    // Not long on a socket nobody listens on: the lock may come free meanwhile.
    const QDeadlineTimer connecting(std::min<qint64>(ConnectTryMs, deadline.remainingTime()));
    const std::optional<QByteArray> heard = LocalLineClient::exchange(
        socketPath(), requestLine(startupId, activationToken), deadline, connecting);
    if (heard == QByteArray(Taken))
        return Answer::Taken;
    if (heard == QByteArray(Closing))
        return Answer::Closing;
    if (heard || !useBus || !sessionBusExists() || deadline.hasExpired())
        return Answer::None;
    // No socket to reach it by: its name on the bus, if it answers as Marivelle.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(busName()).value())
        return Answer::None;
    QDBusMessage call = QDBusMessage::createMethodCall(busName(), ObjectPath, ApplicationInterface,
                                                       QStringLiteral("Activate"));
    QVariantMap platformData;
    if (!startupId.isEmpty())
        platformData.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(startupId));
    if (!activationToken.isEmpty())
        platformData.insert(QStringLiteral("activation-token"), QString::fromUtf8(activationToken));
    call << platformData;
    const QDBusMessage answer =
        bus.call(call, QDBus::Block, int(std::max<qint64>(1, deadline.remainingTime())));
    if (answer.type() == QDBusMessage::ReplyMessage)
        return Answer::Taken;
    if (answer.errorName() == ClosingError)
        return Answer::Closing;
    return Answer::None;
}

#include "SingleInstance.moc"

QString SingleInstance::outcomeText(Outcome outcome)
{
    if (outcome == Outcome::StillClosing) {
        const int closingSeconds = ClosingTimeoutMs / 1000;
        return QCoreApplication::translate("SingleInstance",
                                           "marivelle: Marivelle is closing for this user and "
                                           "display, and did not end within %n seconds.",
                                           nullptr, closingSeconds);
    }
    const int seconds = AnswerTimeoutMs / 1000;
    return QCoreApplication::translate("SingleInstance",
                                       "marivelle: Marivelle is already running for this user "
                                       "and display, but it did not answer within %n seconds.",
                                       nullptr, seconds);
}
