// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The name of the zone the computer is set to.

#include "zonedata/SystemZoneId.h"

#include <QFile>
#include <QFileInfo>

QString cleanZoneId(QString text)
{
    text = text.trimmed();
    if (text.startsWith(u':'))
        text.remove(0, 1);
    const qsizetype folder = text.lastIndexOf(u"zoneinfo/");
    if (folder >= 0)
        text = text.mid(folder + 9);
    // zoneinfo keeps "posix/" and "right/" copies of every zone
    for (const QStringView variant : {u"posix/", u"right/"}) {
        if (text.startsWith(variant))
            text = text.mid(variant.size());
    }
    return text;
}

QString zoneFileRule(const QString &path)
{
    // Zone files are a few kilobytes; anything far larger is not one.
    constexpr qint64 MostBytes = 1 << 20;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MostBytes)
        return {};
    const QByteArray data = file.read(MostBytes);
    if (!data.startsWith("TZif") || data.size() < 5 || data.at(4) < '2' || !data.endsWith('\n'))
        return {};
    const qsizetype start = data.lastIndexOf('\n', data.size() - 2);
    if (start < 0)
        return {};
    const QByteArray rule = data.mid(start + 1, data.size() - start - 2);
    for (const char c : rule) {
        if (c < 0x20 || c > 0x7e)
            return {}; // a rule is printable ASCII; this is the data before one
    }
    return QString::fromLatin1(rule);
}

QString systemZoneId()
{
    if (qEnvironmentVariableIsSet("TZ")) {
        const QString tz = qEnvironmentVariable("TZ");
        // The C library reads an empty TZ as UTC, and so does the local time we show.
        if (tz.isEmpty())
            return QStringLiteral("UTC");
        const QString id = cleanZoneId(tz);
        // A path such as /etc/localtime may lead to a zone file by its name.
        if (id.startsWith(u'/')) {
            const QString target = QFileInfo(id).canonicalFilePath();
            if (target.contains(u"zoneinfo/"))
                return cleanZoneId(target);
        }
        return id;
    }
    const QString target = QFileInfo(QStringLiteral("/etc/localtime")).symLinkTarget();
    if (!target.isEmpty())
        return cleanZoneId(target);
    QFile file(QStringLiteral("/etc/timezone"));
    if (file.open(QIODevice::ReadOnly))
        return cleanZoneId(QString::fromUtf8(file.read(256)));
    return {};
}
