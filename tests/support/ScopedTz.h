// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The TZ variable set or unset for a scope, and put back as it was afterwards.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// TZ as the C library sees it, for the scope: set to a value, or unset.
class ScopedTz {
public:
    explicit ScopedTz(const QByteArray &value, bool set = true)
        : m_old(qgetenv("TZ"))
        , m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        if (set)
            qputenv("TZ", value);
        else
            qunsetenv("TZ");
        tzset();
    }
    ~ScopedTz()
    {
        if (m_wasSet)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTz(const ScopedTz &) = delete;
    ScopedTz &operator=(const ScopedTz &) = delete;

private:
    QByteArray m_old;
    bool m_wasSet;
};
