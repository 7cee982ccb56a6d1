// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The desktop's 12/24-hour setting as the XDG settings portal tells it.

#include "platform/PortalDesktopClockFormat.h"

#include "platform/LogCategories.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Namespace = QStringLiteral("org.gnome.desktop.interface");
const QString Key = QStringLiteral("clock-format");
const QString NoReplyError = QStringLiteral("org.freedesktop.DBus.Error.NoReply");

QDBusMessage readCall()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, ObjectPath, Interface, QStringLiteral("Read"));
    call << Namespace << Key;
    return call;
}

} // namespace

PortalDesktopClockFormat::PortalDesktopClockFormat(QObject *parent)
    : DesktopClockFormat(parent)
{}

void PortalDesktopClockFormat::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Listening first, so that no change between the read and the
    // listening is missed.
    if (!bus.connect(Service, ObjectPath, Interface, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QDBusMessage))))
        qCDebug(lcPlatform) << "the settings portal's changes cannot be followed";
    // The first board is shown before the event loop runs: an answer taken
    // later would switch its digits in sight, so this one waits for it. A
    // running portal answers within milliseconds, and "no portal" comes at
    // once from the bus; only a portal the bus has to start for us may take
    // seconds, and no start waits for that.
    const QDBusMessage reply = bus.call(readCall(), QDBus::Block, ReadTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        setTwentyFourHours(fromPortalValue(reply.arguments().value(0)));
        return;
    }
    qCDebug(lcPlatform) << "the settings portal gave no clock format:" << reply.errorName()
                        << reply.errorMessage();
    if (reply.errorName() != NoReplyError)
        return;
    // Too slow for the start: its answer is taken when it comes.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(readCall()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                const QDBusMessage late = call->reply();
                if (late.type() == QDBusMessage::ReplyMessage)
                    setTwentyFourHours(fromPortalValue(late.arguments().value(0)));
            });
}

std::optional<bool> PortalDesktopClockFormat::fromPortalValue(const QVariant &value)
{
    QVariant inner = value;
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = qvariant_cast<QDBusVariant>(inner).variant();
    if (inner.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString text = inner.toString();
    if (text == u"24h")
        return true;
    if (text == u"12h")
        return false;
    return std::nullopt;
}

void PortalDesktopClockFormat::onSettingChanged(const QDBusMessage &signal)
{
    const QVariantList arguments = signal.arguments();
    if (arguments.size() != 3 || arguments.at(0).toString() != Namespace ||
        arguments.at(1).toString() != Key)
        return;
    setTwentyFourHours(fromPortalValue(arguments.at(2)));
}

void PortalDesktopClockFormat::setTwentyFourHours(std::optional<bool> value)
{
    if (value == m_twentyFourHours)
        return;
    m_twentyFourHours = value;
    qCDebug(lcPlatform) << "the desktop's clock format:"
                        << (value ? (*value ? "24h" : "12h") : "none");
    Q_EMIT changed();
}
