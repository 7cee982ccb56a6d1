// SPDX-License-Identifier: MIT
// An in-memory tree of registry-like keys and values.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An in-memory tree of registry-like keys below the local-machine root.
// Paths use "\" between names and are matched without regard to case, as
// the registry does. Sub-keys keep the order in which they were added.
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
    struct Value {
        QString name;
        QByteArray data;
    };
    struct Node {
        QStringList children;
        QList<Value> values;
        bool unopenable = false;
    };

    static QString normalise(const QString &path);
    Node *nodeFor(const QString &path);
    const Node *nodeFor(const QString &path) const;

    QHash<QString, Node> m_nodes;
};
