// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The per-user settings in an INI file, each write replacing the file whole.

#include "platform/IniSettingsStore.h"

#include "platform/IniFileText.h"
#include "platform/LogCategories.h"
#include "platform/RegularFile.h"
#include "platform/SaveTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

bool fail(QString *errorText, const QString &text)
{
    qCDebug(lcSettings) << "not saved:" << text;
    if (errorText)
        *errorText = text;
    return false;
}

// The whole content of the ordinary file at path (links followed), or null
// with the reason: what cannot be read this way is no settings file to read
// nor one to replace.
std::optional<QByteArray> contentOf(const QString &path, QString *reason)
{
    const std::unique_ptr<RegularFile> file = RegularFile::open(path, reason);
    if (!file)
        return std::nullopt;
    std::optional<QByteArray> content = file->read(IniSettingsStore::MaxFileSize + 1, reason);
    if (content && content->size() > IniSettingsStore::MaxFileSize) {
        if (reason)
            *reason = QCoreApplication::translate("IniSettingsStore", "it is larger than 16 MiB");
        return std::nullopt;
    }
    return content;
}

} // namespace

IniSettingsStore::IniSettingsStore(const UserFolders &folders)
    : m_writer(m_saveFileWriter)
{
    QString reason;
    if (const std::optional<QString> folder = folders.configHome(&reason)) {
        m_folder = *folder;
    } else {
        m_refusal = QCoreApplication::translate("IniSettingsStore",
                                                "The settings folder cannot be used. %1")
                        .arg(reason);
        qCWarning(lcSettings) << "no settings are read or saved:" << reason;
    }
}

IniSettingsStore::IniSettingsStore(QString folder)
    : m_folder(std::move(folder))
    , m_writer(m_saveFileWriter)
{}

IniSettingsStore::IniSettingsStore(QString folder, FileWriter &writer)
    : m_folder(std::move(folder))
    , m_writer(writer)
{}

QString IniSettingsStore::filePath(const QString &application) const
{
    if (!m_refusal.isEmpty())
        return {};
    return m_folder + u'/' + application + QStringLiteral(".conf");
}

QString IniSettingsStore::ReadSetting(const QString &application, const QString &section,
                                      const QString &key, const QString &defaultValue) const
{
    if (!m_refusal.isEmpty())
        return defaultValue;
    const QString path = filePath(application);
    // QSettings would wait on a FIFO and read a device without end; a file
    // that is no ordinary one, or too large, holds nothing stored.
    QString reason;
    const std::optional<QByteArray> content = contentOf(path, &reason);
    if (!content) {
        qCDebug(lcSettings) << "nothing read from" << path << reason;
        return defaultValue;
    }
    // Qt 6.4: QSettings keeps what it read of a file for as long as the file
    // keeps its size and modification time to the millisecond, so a value saved
    // within the same millisecond as the one before (a tmpfs stamps times by
    // the clock tick) would read as the old one. A copy under a name of its
    // own is read afresh; where none can be made, the file itself is read.
    // Remove when QSettings compares more than size and time.
    const std::unique_ptr<QTemporaryFile> copy = SaveFileWriter::temporaryCopy(*content);
    const QSettings settings(copy ? copy->fileName() : path, QSettings::IniFormat);
    // QSettings reads a group's lines only when a key of it is asked for; a
    // key spelt with its group outside any ("Marivelle/TimeZones=" at the
    // top, "Marivelle\TimeZones=" under [General]) is found only once every
    // group has been read, which listing the keys does.
    (void)settings.allKeys();
    const QVariant value = settings.value(section + u'/' + key);
    qCDebug(lcSettings) << "read" << section << key << "from" << path << value;
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with bare commas reads back as a list; keep its text.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

// Qt 6.4: QSettings is not used for writing, as it replaces the file even
// when the new content could not be written, and its status mixes a file it
// could not fully read (a comment line, say) with one it could not write.
// Remove with IniFileText's note.
bool IniSettingsStore::WriteSetting(const QString &application, const QString &section,
                                    const QString &key, const QString &value, QString *errorText)
{
    if (!m_refusal.isEmpty())
        return fail(errorText, m_refusal);
    const QString path = filePath(application);
    const QString shown = QDir::toNativeSeparators(path);
    const QString folder = QFileInfo(path).absolutePath();
    QString reason;
    if (!SaveFileWriter::makeFolders(folder, &reason))
        return fail(errorText, QCoreApplication::translate("IniSettingsStore",
                                                           "The folder %1 cannot be created: %2")
                                   .arg(QDir::toNativeSeparators(folder), reason));

    SettingsFileLock lock(path);
    if (lock.acquire(m_lockWait, &reason) == SettingsFileLock::Outcome::Refused)
        return fail(errorText,
                    QCoreApplication::translate("IniSettingsStore", "%1 cannot be written: %2")
                        .arg(shown, reason));

    const std::optional<QString> target = SaveTarget::resolve(path, &reason);
    if (!target)
        return fail(errorText,
                    QCoreApplication::translate("IniSettingsStore", "%1 cannot be written: %2")
                        .arg(shown, reason));

    // What else the file holds is kept; a file that is there but cannot be
    // read is left alone rather than replaced by this one value.
    QByteArray content;
    if (QFileInfo::exists(*target)) {
        std::optional<QByteArray> old = contentOf(*target, &reason);
        if (!old)
            return fail(errorText,
                        QCoreApplication::translate(
                            "IniSettingsStore", "%1 cannot be read (%2), so it is not replaced.")
                            .arg(shown, reason));
        content = std::move(*old);
    }
    IniFileText text(content);
    text.setValue(section + u'/' + key, value);

    if (m_writer.replaceFile(*target, text.toByteArray(), &reason)) {
        qCDebug(lcSettings) << "saved" << section << key << "to" << *target;
        return true;
    }
    return fail(errorText,
                QCoreApplication::translate("IniSettingsStore", "%1 cannot be written: %2")
                    .arg(shown, reason));
}
