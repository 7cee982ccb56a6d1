// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One Marivelle per user, settings folder, zone file and display: a second start hands over.

#include "shell/SingleInstance.h"

#include "platform/LocalLineClient.h"
#include "platform/LocalLineServer.h"
#include "shell/ShellLogging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QVariantMap>

#include <unistd.h>

namespace {

const QString ObjectPath = QStringLiteral("/org/marivelle/Marivelle");
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");
// What a later start sends over the socket and what it hears back.
constexpr char ActivateRequest[] = "ACTIVATE";
constexpr char Answer[] = "OK\n";

QByteArray requestLine(const QByteArray &startupId, const QByteArray &activationToken)
{
    return QByteArray(ActivateRequest) + '\t' + startupId.toBase64() + '\t' +
           activationToken.toBase64() + '\n';
}

} // namespace

// Answers later starts on its own thread: the org.freedesktop.Application
// interface on the bus, or the local socket.
class SingleInstance::Listener : public QObject {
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
        forward(QByteArray::fromBase64(fields.value(1)), QByteArray::fromBase64(fields.value(2)));
        return QByteArray(Answer);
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

QString SingleInstance::socketPath() const
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/marivelle-") + m_key;
    // Without a runtime folder, the user's id keeps users apart in the shared one.
    return QDir::tempPath() + QStringLiteral("/marivelle-") + QString::number(::getuid()) + u'-' +
           m_key;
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

namespace {

const char *outcomeName(SingleInstance::Outcome outcome)
{
    switch (outcome) {
    case SingleInstance::Outcome::First:
        return "first";
    case SingleInstance::Outcome::HandedOver:
        return "handed over";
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
    m_listener = new Listener(this);
    m_listener->moveToThread(&m_thread);
    m_thread.start();
    if (useBus) {
        bool noBus = false;
        const Outcome outcome = startOnBus(startupId, activationToken, &noBus);
        if (!noBus) {
            qCDebug(lcShell) << "single instance on the session bus as" << busName()
                             << outcomeName(outcome);
            return outcome;
        }
    }
    const Outcome outcome = startOnSocket(startupId, activationToken);
    qCDebug(lcShell) << "single instance on the local socket" << socketPath()
                     << outcomeName(outcome);
    return outcome;
}

SingleInstance::Outcome SingleInstance::startOnBus(const QByteArray &startupId,
                                                   const QByteArray &activationToken, bool *noBus)
{
    // Only a bus the session has: asking for one where there is none would
    // have libdbus launch a bus of its own for the display, which outlives us.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus")))) {
        *noBus = true;
        return Outcome::First;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        *noBus = true;
        return Outcome::First;
    }
    // The object first, so that whoever finds the name finds it answering.
    if (!bus.registerObject(ObjectPath, m_listener, QDBusConnection::ExportScriptableSlots)) {
        *noBus = true;
        return Outcome::First;
    }
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    // Twice: the running one may end between our claim and our call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto reply =
            bus.interface()->registerService(busName(), QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
            return Outcome::First;
        if (!reply.isValid()) {
            bus.unregisterObject(ObjectPath);
            *noBus = true;
            return Outcome::First;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            busName(), ObjectPath, ApplicationInterface, QStringLiteral("Activate"));
        QVariantMap platformData;
        if (!startupId.isEmpty())
            platformData.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(startupId));
        if (!activationToken.isEmpty())
            platformData.insert(QStringLiteral("activation-token"),
                                QString::fromUtf8(activationToken));
        call << platformData;
        const QDBusMessage answer =
            bus.call(call, QDBus::Block, int(std::max<qint64>(1, deadline.remainingTime())));
        if (answer.type() == QDBusMessage::ReplyMessage)
            return Outcome::HandedOver;
        if (answer.errorName() != u"org.freedesktop.DBus.Error.ServiceUnknown" &&
            answer.errorName() != u"org.freedesktop.DBus.Error.NameHasNoOwner")
            break;
    }
    bus.unregisterObject(ObjectPath);
    return Outcome::NoAnswer;
}

SingleInstance::Outcome SingleInstance::startOnSocket(const QByteArray &startupId,
                                                      const QByteArray &activationToken)
{
    const QString path = socketPath();
    m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Held for the whole run: only a lock whose process has ended is stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        bool listening = false;
        QMetaObject::invokeMethod(
            m_listener, [this, &listening, path] { listening = m_listener->listen(path); },
            Qt::BlockingQueuedConnection);
        if (!listening)
            qCWarning(lcShell, "cannot listen on %s: later starts open windows of their own",
                      qPrintable(path));
        return Outcome::First;
    }
    m_lock.reset();
    m_thread.quit();
    m_thread.wait();

    // The running one may have taken the lock and not be listening yet.
    const std::optional<QByteArray> heard = LocalLineClient::exchange(
        path, requestLine(startupId, activationToken), QDeadlineTimer(AnswerTimeoutMs));
    return heard == QByteArray(Answer) ? Outcome::HandedOver : Outcome::NoAnswer;
}

#include "SingleInstance.moc"

QString SingleInstance::noAnswerText()
{
    const int seconds = AnswerTimeoutMs / 1000;
    return QCoreApplication::translate("SingleInstance",
                                       "marivelle: Marivelle is already running for this user "
                                       "and display, but it did not answer within %n seconds.",
                                       nullptr, seconds);
}
