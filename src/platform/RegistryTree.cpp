// SPDX-License-Identifier: MIT
// An in-memory tree of registry-like keys and values.

#include "platform/RegistryTree.h"

// Example: "\Software\Foo\" becomes "software\foo". An empty path and "\" both give "", the root's
// key, while inner doubled backslashes are kept.
QString RegistryTree::normalise(const QString &path)
{
    QString key = path;
    while (key.endsWith(u'\\'))
        key.chop(1);
    while (key.startsWith(u'\\'))
        key.remove(0, 1);
    return key.toCaseFolded();
}

RegistryTree::Node *RegistryTree::nodeFor(const QString &path)
{
    // The pointer points into the hash, so it must be used before any insertion, which may move
    // the nodes.
    const auto it = m_nodes.find(normalise(path));
    return it == m_nodes.end() ? nullptr : &it.value();
}

const RegistryTree::Node *RegistryTree::nodeFor(const QString &path) const
{
    const auto it = m_nodes.constFind(normalise(path));
    return it == m_nodes.cend() ? nullptr : &it.value();
}

void RegistryTree::addKey(const QString &path)
{
    QString parent;
    // SkipEmptyParts makes "A\\B" add the same keys as "A\B".
    const QStringList names = path.split(u'\\', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QString child = parent.isEmpty() ? name : parent + u'\\' + name;
        const QString childKey = normalise(child);
        // A name is appended to its parent only when its key is new, so adding "a\B" after "A\b"
        // lists nothing twice, and the spelling first given is the one kept.
        if (!m_nodes.contains(childKey)) {
            m_nodes.insert(childKey, Node{});
            // operator[] creates the parent's node when it is missing, which is how the root node
            // "" comes into being with the first top-level key.
            m_nodes[normalise(parent)].children.append(name);
        }
        parent = child;
    }
}

void RegistryTree::setValue(const QString &path, const QString &name, const QByteArray &data)
{
    addKey(path);
    Node *node = nodeFor(path);
    if (!node)
        return; // an empty path names the root, which holds no values
    // An existing value keeps the case of its name and only has its data replaced.
    for (Value &value : node->values) {
        if (value.name.compare(name, Qt::CaseInsensitive) == 0) {
            value.data = data;
            return;
        }
    }
    node->values.append({name, data});
}

QByteArray RegistryTree::encodeText(const QString &text)
{
    // Example: "ab" becomes three bytes, 'a', 'b' and 0.
    QByteArray data = text.toUtf8();
    data.append('\0');
    return data;
}

void RegistryTree::setText(const QString &path, const QString &name, const QString &text)
{
    setValue(path, name, encodeText(text));
}

void RegistryTree::removeValue(const QString &path, const QString &name)
{
    // A missing key is a no-op, and the key itself stays even when it loses its last value.
    if (Node *node = nodeFor(path)) {
        node->values.removeIf(
            [&](const Value &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    }
}

void RegistryTree::setUnopenable(const QString &path, bool unopenable)
{
    addKey(path);
    // addKey runs first, so the marked key is also listed among its parent's sub-keys.
    if (Node *node = nodeFor(path))
        node->unopenable = unopenable;
}

bool RegistryTree::contains(const QString &path) const
{
    return nodeFor(path) != nullptr;
}

bool RegistryTree::isOpenable(const QString &path) const
{
    const Node *node = nodeFor(path);
    // A key that does not exist counts as not openable.
    return node && !node->unopenable;
}

QStringList RegistryTree::subKeyNames(const QString &path) const
{
    const Node *node = nodeFor(path);
    // The names come back spelled as first added, not case-folded.
    return node ? node->children : QStringList{};
}

std::optional<QByteArray> RegistryTree::value(const QString &path, const QString &name) const
{
    if (const Node *node = nodeFor(path)) {
        for (const Value &value : node->values) {
            if (value.name.compare(name, Qt::CaseInsensitive) == 0)
                return value.data;
        }
    }
    return std::nullopt;
}
