// SPDX-License-Identifier: MIT
// The per-user settings in an INI file, each write replacing the file whole.

#include "platform/IniSettingsStore.h"

#include "platform/IniFileText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

} // namespace

IniSettingsStore::IniSettingsStore(QString folder)
    : m_folder(std::move(folder))
    , m_writer(m_saveFileWriter)
{}

IniSettingsStore::IniSettingsStore(QString folder, FileWriter &writer)
    : m_folder(std::move(folder))
    , m_writer(writer)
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

// QSettings is not used for writing: in Qt 6.4 it replaces the file even when
// the new content could not be written, and its status mixes a file it could
// not fully read (a comment line, say) with one it could not write.
bool IniSettingsStore::WriteSetting(const QString &application, const QString &section,
                                    const QString &key, const QString &value, QString *errorText)
{
    const QString path = filePath(application);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(errorText, QCoreApplication::translate("IniSettingsStore",
                                                           "The folder %1 cannot be created.")
                                   .arg(QDir::toNativeSeparators(folder)));

    // The lock QSettings takes for its writes, so that a program writing this
    // file through QSettings at the same time loses nothing. Where even the
    // lock cannot be made (no room for it, say), the write below fails too
    // and says why.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.lock();

    // What else the file holds is kept; a file that is there but cannot be
    // read is left alone rather than replaced by this one value.
    QByteArray content;
    QFile file(path);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly))
            content = file.readAll();
        if (!file.isOpen() || file.error() != QFileDevice::NoError)
            return fail(errorText,
                        QCoreApplication::translate("IniSettingsStore", "%1 cannot be read: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    IniFileText text(content);
    text.setValue(section + u'/' + key, value);

    QString reason;
    if (m_writer.replaceFile(path, text.toByteArray(), &reason))
        return true;
    return fail(errorText,
                QCoreApplication::translate("IniSettingsStore", "%1 cannot be written: %2")
                    .arg(QDir::toNativeSeparators(path), reason));
}
