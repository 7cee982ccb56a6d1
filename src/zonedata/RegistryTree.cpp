// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// An in-memory tree of registry-like keys and values.

#include "zonedata/RegistryTree.h"

#include <QStringView>

namespace {

QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

auto namesOf(const QString &path)
{
    return QStringView(path).tokenize(u'\\', Qt::SkipEmptyParts);
}

} // namespace

RegistryTree::NodeIndex RegistryTree::find(const QString &path) const
{
    NodeIndex node = Root;
    // Walks from the root one name at a time, looking each name up case-folded under its parent; a
    // path with no names, such as "" or "\", stays at the root.
    for (const QStringView name : namesOf(path)) {
        node = m_children.value(NameKey(node, folded(name)), NoNode);
        // Stopping at the first missing name makes the result NoNode, instead of a later lookup
        // being made under NoNode.
        if (node == NoNode)
            break;
    }
    return node;
}

RegistryTree::NodeIndex RegistryTree::findOrAdd(const QString &path)
{
    NodeIndex node = Root;
    for (const QStringView view : namesOf(path)) {
        const QString name = view.toString();
        // The key shares the name's text when it is folded already. A new
        // entry reads as the root, which is no one's child.
        NodeIndex &child = m_children[NameKey(node, name.toCaseFolded())];
        if (child == Root) {
            // The new node's index is the list size before the append, so the hash entry points at
            // the node appended next; the parent's list keeps the name in the spelling first
            // given.
            child = m_nodes.size();
            m_nodes[node].children.append(name);
            m_nodes.append(Node{});
        }
        node = child;
    }
    return node;
}

void RegistryTree::addKey(const QString &path)
{
    findOrAdd(path);
}

void RegistryTree::setValue(const QString &path, const QString &name, const QByteArray &data)
{
    const NodeIndex node = findOrAdd(path);
    if (node == Root)
        return; // an empty path names the root, which holds no values
    m_values.insert(NameKey(node, name.toCaseFolded()), data);
}

QByteArray RegistryTree::encodeText(const QString &text)
{
    // For "ab" this gives the three bytes 61 62 00.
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
    // Using find rather than findOrAdd means removing a value from a missing key adds nothing to
    // the tree.
    const NodeIndex node = find(path);
    if (node != NoNode)
        m_values.remove(NameKey(node, name.toCaseFolded()));
}

void RegistryTree::setUnopenable(const QString &path, bool unopenable)
{
    // Marking a key adds it and any missing parents.
    m_nodes[findOrAdd(path)].unopenable = unopenable;
}

bool RegistryTree::contains(const QString &path) const
{
    return find(path) != NoNode;
}

bool RegistryTree::isOpenable(const QString &path) const
{
    const NodeIndex node = find(path);
    return node != NoNode && !m_nodes.at(node).unopenable;
}

QStringList RegistryTree::subKeyNames(const QString &path) const
{
    const NodeIndex node = find(path);
    // Names come back as first spelled, in the order they were added; a missing key gives an empty
    // list.
    return node == NoNode ? QStringList{} : m_nodes.at(node).children;
}

std::optional<QByteArray> RegistryTree::value(const QString &path, const QString &name) const
{
    const NodeIndex node = find(path);
    if (node == NoNode)
        return std::nullopt;
    // Value names are folded too, so "TZI" and "tzi" name the same value.
    const auto it = m_values.constFind(NameKey(node, name.toCaseFolded()));
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}
