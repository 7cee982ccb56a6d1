// SPDX-License-Identifier: MIT
// The per-user settings in an INI file, each write replacing the file whole.

#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

IniSettingsStore::IniSettingsStore(QString folder)
    : m_folder(std::move(folder))
{}

QString IniSettingsStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString IniSettingsStore::filePath(const QString &application) const
{
    return m_folder + u'/' + application + QStringLiteral(".conf");
}

QString IniSettingsStore::ReadSetting(const QString &application, const QString &section,
                                      const QString &key, const QString &defaultValue) const
{
    const QSettings settings(filePath(application), QSettings::IniFormat);
    const QVariant value = settings.value(section + u'/' + key);
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with bare commas reads back as a list; keep its text.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

bool IniSettingsStore::WriteSetting(const QString &application, const QString &section,
                                    const QString &key, const QString &value, QString *errorText)
{
    const QString path = filePath(application);
    QSettings settings(path, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    settings.setValue(section + u'/' + key, value);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (errorText)
        *errorText = writeFailureReason(path);
    return false;
}

// QSettings only says that it failed; try the same kind of write to learn why.
QString IniSettingsStore::writeFailureReason(const QString &path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 cannot be created.")
            .arg(QDir::toNativeSeparators(folder));
    QSaveFile probe(path);
    QString reason;
    if (!probe.open(QIODevice::WriteOnly)) {
        reason = probe.errorString();
    } else {
        const QByteArray block(4096, '\n');
        if (probe.write(block) != block.size() || !probe.flush())
            reason = probe.errorString();
        probe.cancelWriting();
    }
    if (reason.isEmpty())
        reason = QStringLiteral("unknown error");
    return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason);
}
