// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The last text made for a key, kept until a text for another key is asked.
#pragma once

#include <QString>

#include <optional>

// A tick writes the same date and time texts a dozen times a second, and the
// locale's writers are dear: each text is made once per key that changes.
template <typename Key> class TextMemo {
public:
    template <typename Make> const QString &text(const Key &key, Make make)
    {
        if (!m_key || !(*m_key == key)) {
            m_text = make();
            m_key = key;
        }
        return m_text;
    }

private:
    std::optional<Key> m_key;
    QString m_text;
};
