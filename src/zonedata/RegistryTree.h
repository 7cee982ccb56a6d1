// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// An in-memory tree of registry-like keys and values.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// An in-memory tree of registry-like keys below the local-machine root.
// Paths use "\" between names and are matched without regard to case, as
// the registry does. Sub-keys keep the order in which they were added.
//
// Each key holds its own name only, not its path, so a tree costs memory and
// time in proportion to the names it is given, however deep its keys go.
class RegistryTree {
public:
    // Adds the key and any missing parents; an existing key is left as it is.
    void addKey(const QString &path);
    // Sets a value (adding the key when needed); data is stored as given.
    void setValue(const QString &path, const QString &name, const QByteArray &data);
    // Sets a text value as the 8-bit API hands it out: UTF-8 with a closing NUL.
    void setText(const QString &path, const QString &name, const QString &text);
    void removeValue(const QString &path, const QString &name);
    // A key marked so exists in enumeration but refuses to open.
    void setUnopenable(const QString &path, bool unopenable = true);

    bool contains(const QString &path) const;
    bool isOpenable(const QString &path) const;
    QStringList subKeyNames(const QString &path) const;
    std::optional<QByteArray> value(const QString &path, const QString &name) const;

    static QByteArray encodeText(const QString &text);

private:
    using NodeIndex = qsizetype;
    // A name below a key, case-folded: where the tree finds sub-keys and values.
    using NameKey = std::pair<NodeIndex, QString>;

    struct Node {
        QStringList children; // as first written, in the order added
        bool unopenable = false;
    };

    static constexpr NodeIndex Root = 0;
    static constexpr NodeIndex NoNode = -1;

    NodeIndex find(const QString &path) const;
    NodeIndex findOrAdd(const QString &path);

    // The root is the first node; it holds no values.
    QList<Node> m_nodes{Node{}};
    QHash<NameKey, NodeIndex> m_children;
    QHash<NameKey, QByteArray> m_values;
};
