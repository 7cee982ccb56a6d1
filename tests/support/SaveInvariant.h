// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What a save must keep, checked against QSettings: shared by a test and a fuzzer.
#pragma once

#include "platform/IniSettingsStore.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>

namespace SaveInvariant {

inline QByteArray asBytes(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// Every key QSettings reads in the file at path, with its value as bytes
// (QDataStream's), so that values of any type, NaN included, compare. Each
// path must be read only once: QSettings keeps what it read of a path for
// the whole process while the file's size and time stay the same.
inline QMap<QString, QByteArray> settingsIn(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QByteArray> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, asBytes(key.isEmpty() ? QVariant() : settings.value(key)));
    return values;
}

// A FileWriter that writes plainly: thousands of saves need not each wait
// for the disk.
class PlainFileWriter : public FileWriter {
public:
    bool replaceFile(const QString &path, const QByteArray &content, QString *reason) override
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(content) == content.size())
            return true;
        if (reason)
            *reason = file.errorString();
        return false;
    }
};

inline QString printable(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding(" =[]/;\"@,"));
}

// Saves value as "Marivelle/TimeZones" of application name in the store's
// folder, whose file starts out as file, and checks the invariant: QSettings
// reads every key it read before with its value, except the saved key (in
// whatever spelling a lookup finds it), which holds value; and the store
// reads value back. Empty when it holds, else what went wrong. Each name
// may be used once; a copy of file goes to beforeFolder/name.conf.
inline QString checkSave(IniSettingsStore &store, const QString &beforeFolder, const QString &name,
                         const QByteArray &file, const QString &value)
{
    const QString section = QStringLiteral("Marivelle");
    const QString key = QStringLiteral("TimeZones");
    const QString fullKey = section + u'/' + key;
    const QString before = beforeFolder + u'/' + name + QStringLiteral(".conf");
    const QString after = store.filePath(name);
    for (const QString &path : {before, after}) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
            return QStringLiteral("cannot write ") + path;
    }
    QString error;
    if (!store.WriteSetting(name, section, key, value, &error))
        return QStringLiteral("the save failed: ") + error;

    // QSettings looks a key up with its empty parts left out, so each key
    // spelt so ("Marivelle//TimeZones") reads as the one saved.
    QMap<QString, QByteArray> expected = settingsIn(before);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (it.key().split(u'/', Qt::SkipEmptyParts).join(u'/') == fullKey)
            it.value() = asBytes(value);
    }
    expected.insert(fullKey, asBytes(value));
    const QString readBack = store.ReadSetting(name, section, key, QStringLiteral("default"));
    if (readBack != value)
        return QStringLiteral("the store reads back ") + readBack;
    const QMap<QString, QByteArray> actual = settingsIn(after);
    if (actual == expected)
        return {};
    QStringList differences;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()))
            differences << QStringLiteral("lost ") + it.key();
        else if (actual.value(it.key()) != it.value())
            differences << QStringLiteral("changed ") + it.key();
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key()))
            differences << QStringLiteral("new ") + it.key();
    }
    QFile written(after);
    (void)written.open(QIODevice::ReadOnly);
    return differences.join(QStringLiteral(", ")) + QStringLiteral("\nwritten: ") +
           printable(written.readAll());
}

// A scratch folder in memory where there is one: the lock file of each
// save is synced to the disk.
inline QString scratchTemplate(const QString &name)
{
    return (QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm")
                                                          : QDir::tempPath()) +
           u'/' + name + QStringLiteral("-XXXXXX");
}

} // namespace SaveInvariant
