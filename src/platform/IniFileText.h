// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The text of an INI settings file, read as QSettings reads it, with one value set.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// An INI file as QSettings (IniFormat) reads it, so that a value can be set
// and the file written by other means than QSettings.
// Qt 6.4: QSettings cannot tell a failed write from a hand-edited file and
// replaces the file even when its new content could not be written. Remove
// when QSettings' sync keeps the old file on a failed write.
//
// Every setting but the one set is kept as it stands in the file, and so is
// every group line, so values of any type, written by any program, read back
// the same. What QSettings skips when reading (comments, lines without "=", a
// byte-order mark) is not kept, and line ends become "\n" (after a line that
// ends in an escaped carriage return, "\r\n", which it cannot take for an
// escaped pair). A file whose first line would start with a byte-order mark
// starts with a blank line, so that QSettings does not take the mark for the
// file's own and look for a group line after it.
class IniFileText {
public:
    explicit IniFileText(QByteArrayView content = {});

    // Sets the text value of a key as QSettings names it ("Group/Name"),
    // escaped and quoted as QSettings writes a string. Every other setting of
    // that key is removed; a new key goes to the end of its group, a new group
    // to the end of the file.
    void setValue(const QString &key, const QString &value);

    QByteArray toByteArray() const;

private:
    struct Entry {
        QString key;     // as QSettings reads it, group included
        QByteArray line; // as it stands in the file
    };
    struct Section {
        // What QSettings puts before the keys of the group: empty for the
        // settings outside any group ("[General]"), else the group and "/".
        QString prefix;
        QByteArray header; // the "[...]" line; empty before the first one
        QList<Entry> entries;
    };

    // The first holds what comes before the first "[...]" line.
    QList<Section> m_sections;
};
