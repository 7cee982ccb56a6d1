// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// RegistryTree: lookups by path without regard to case, sub-key order, values by name, keys
// that cannot be opened, and deep keys that cost only their names.
#include "zonedata/RegistryTree.h"

#include <QTest>

namespace {

QByteArray text(const QString &s)
{
    return RegistryTree::encodeText(s);
}

// A tree with two zones below one key, and a key with no values.
RegistryTree sampleTree()
{
    RegistryTree tree;
    tree.setText(QStringLiteral("Software\\Zones\\Alpha"), QStringLiteral("Std"),
                 QStringLiteral("Alpha time"));
    tree.setText(QStringLiteral("Software\\Zones\\Beta"), QStringLiteral("Std"),
                 QStringLiteral("Beta time"));
    tree.addKey(QStringLiteral("Software\\Empty"));
    return tree;
}

} // namespace

namespace QTest {
template <> char *toString(const std::optional<QByteArray> &value)
{
    return value ? toString(*value) : qstrdup("(no value)");
}
} // namespace QTest

class TestRegistryTree : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Paths are matched name by name, without regard to case; separators at
    // either end or doubled name no key of their own.
    void lookups_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("std");
        QTest::newRow("as written") << "Software\\Zones\\Alpha" << true << "Alpha time";
        QTest::newRow("upper case") << "SOFTWARE\\ZONES\\ALPHA" << true << "Alpha time";
        QTest::newRow("mixed case inside") << "software\\zOnEs\\beta" << true << "Beta time";
        QTest::newRow("leading separator") << "\\Software\\Zones\\Alpha" << true << "Alpha time";
        QTest::newRow("trailing separator") << "Software\\Zones\\Alpha\\" << true << "Alpha time";
        QTest::newRow("doubled separator") << "Software\\\\Zones\\Alpha" << true << "Alpha time";
        QTest::newRow("a parent added on the way") << "Software\\Zones" << true << "";
        QTest::newRow("a key without values") << "Software\\Empty" << true << "";
        QTest::newRow("the root") << "" << true << "";
        QTest::newRow("missing last name") << "Software\\Zones\\Gamma" << false << "";
        QTest::newRow("missing middle name") << "Software\\Gone\\Alpha" << false << "";
        QTest::newRow("a name cut short") << "Software\\Zones\\Alph" << false << "";
        QTest::newRow("two names run together") << "Software\\ZonesAlpha" << false << "";
        QTest::newRow("a name that is a path's end") << "Zones\\Alpha" << false << "";
    }

    void lookups()
    {
        QFETCH(QString, path);
        QFETCH(bool, found);
        QFETCH(QString, std);
        const RegistryTree tree = sampleTree();
        QCOMPARE(tree.contains(path), found);
        QCOMPARE(tree.isOpenable(path), found);
        const std::optional<QByteArray> value = tree.value(path, QStringLiteral("Std"));
        QCOMPARE(value, std.isEmpty() ? std::nullopt : std::optional(text(std)));
    }

    void subKeysKeepOrderAndFirstSpelling()
    {
        RegistryTree tree;
        for (const char *key : {"Zones\\Zulu", "Zones\\alpha", "ZONES\\ALPHA\\Deep", "Zones\\Mike"})
            tree.addKey(QString::fromLatin1(key));
        QCOMPARE(tree.subKeyNames(QString()), QStringList{QStringLiteral("Zones")});
        QCOMPARE(
            tree.subKeyNames(QStringLiteral("zones")),
            (QStringList{QStringLiteral("Zulu"), QStringLiteral("alpha"), QStringLiteral("Mike")}));
        QCOMPARE(tree.subKeyNames(QStringLiteral("Zones\\Alpha")),
                 QStringList{QStringLiteral("Deep")});
        QVERIFY(tree.subKeyNames(QStringLiteral("Zones\\Nowhere")).isEmpty());
    }

    void valuesByNameWithoutRegardToCase()
    {
        RegistryTree tree = sampleTree();
        const QString alpha = QStringLiteral("Software\\Zones\\Alpha");
        tree.setValue(alpha, QStringLiteral("TZI"), QByteArray("\x01\x02", 2));
        tree.setValue(alpha.toUpper(), QStringLiteral("tzi"), QByteArray("\x03", 1));
        QCOMPARE(tree.value(alpha, QStringLiteral("Tzi")), QByteArray("\x03", 1));
        // A value belongs to its key alone.
        QVERIFY(!tree.value(QStringLiteral("Software\\Zones\\Beta"), QStringLiteral("TZI")));
        QVERIFY(!tree.value(QStringLiteral("Software\\Zones"), QStringLiteral("Std")));

        tree.removeValue(alpha.toLower(), QStringLiteral("STD"));
        QVERIFY(!tree.value(alpha, QStringLiteral("Std")));
        QCOMPARE(tree.value(alpha, QStringLiteral("TZI")), QByteArray("\x03", 1));
        tree.removeValue(QStringLiteral("Software\\Nowhere"),
                         QStringLiteral("Std")); // no key: nothing
        QVERIFY(!tree.contains(QStringLiteral("Software\\Nowhere")));

        // The root holds no values.
        tree.setValue(QString(), QStringLiteral("v"), QByteArray("x"));
        QVERIFY(!tree.value(QString(), QStringLiteral("v")));
    }

    void unopenableKeys()
    {
        RegistryTree tree = sampleTree();
        tree.setUnopenable(QStringLiteral("software\\zones\\ALPHA"));
        tree.setUnopenable(QStringLiteral("Software\\Locked\\Key"));
        QVERIFY(tree.contains(QStringLiteral("Software\\Zones\\Alpha")));
        QVERIFY(!tree.isOpenable(QStringLiteral("Software\\Zones\\Alpha")));
        QVERIFY(tree.isOpenable(QStringLiteral("Software\\Zones\\Beta")));
        // Marking a key that is not there adds it, and its parents stay openable.
        QVERIFY(!tree.isOpenable(QStringLiteral("Software\\Locked\\Key")));
        QVERIFY(tree.isOpenable(QStringLiteral("Software\\Locked")));
        tree.setUnopenable(QStringLiteral("Software\\Zones\\Alpha"), false);
        QVERIFY(tree.isOpenable(QStringLiteral("Software\\Zones\\Alpha")));
    }

    // A key a hundred thousand levels deep holds only its names: a tree that
    // kept every path to it would need some 20 GB for them.
    void deepKeysCostTheirNames()
    {
        constexpr int levels = 100000;
        QString path;
        for (int level = 0; level < levels; ++level)
            path += QStringLiteral("\\k") + QString::number(level % 10);
        RegistryTree tree;
        tree.setText(path, QStringLiteral("v"), QStringLiteral("deep"));
        QCOMPARE(tree.value(path.toUpper(), QStringLiteral("V")), text(QStringLiteral("deep")));
        const QString parent = path.first(path.lastIndexOf(u'\\'));
        QCOMPARE(tree.subKeyNames(parent), QStringList{QStringLiteral("k9")});
        QVERIFY(!tree.contains(path + QStringLiteral("\\k0")));
    }
};

QTEST_GUILESS_MAIN(TestRegistryTree)
#include "tst_registrytree.moc"
