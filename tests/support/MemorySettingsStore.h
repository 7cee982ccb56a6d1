// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Settings kept in memory for tests, with writes that can be made to fail.
#pragma once

#include "platform/SettingsStore.h"

#include <QHash>

// Settings kept in memory; writes can be made to fail with a given reason.
class MemorySettingsStore : public SettingsStore {
public:
    QString ReadSetting(const QString &application, const QString &section, const QString &key,
                        const QString &defaultValue) const override
    {
        return values.value(path(application, section, key), defaultValue);
    }

    bool WriteSetting(const QString &application, const QString &section, const QString &key,
                      const QString &value, QString *errorText = nullptr) override
    {
        ++writes;
        if (!failure.isEmpty()) {
            if (errorText)
                *errorText = failure;
            return false;
        }
        values.insert(path(application, section, key), value);
        return true;
    }

    static QString path(const QString &application, const QString &section, const QString &key)
    {
        return application + u'/' + section + u'/' + key;
    }

    QHash<QString, QString> values;
    QString failure; // non-empty: every write fails with this reason
    int writes = 0;
};
