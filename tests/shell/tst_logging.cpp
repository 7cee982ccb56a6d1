// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The diagnostic categories: quiet by default, turned on by logging rules.
#include "clock/ClockLogging.h"
#include "platform/IniSettingsStore.h"
#include "platform/LogCategories.h"
#include "shell/ShellLogging.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What reaches Qt's message handler while an object of this lives.
class CapturedMessages {
public:
    CapturedMessages()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(record);
    }
    ~CapturedMessages() { qInstallMessageHandler(m_previous); }

    static QStringList lines() { return s_lines; }

private:
    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        s_lines << QString::fromUtf8(context.category) + u' ' + message;
    }

    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

using CategoryFunction = const QLoggingCategory &(*)();

} // namespace

Q_DECLARE_METATYPE(CategoryFunction)

class TestLogging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void categories_data()
    {
        QTest::addColumn<CategoryFunction>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("zones") << CategoryFunction(lcZones) << "marivelle.zones";
        QTest::newRow("settings") << CategoryFunction(lcSettings) << "marivelle.settings";
        QTest::newRow("platform") << CategoryFunction(lcPlatform) << "marivelle.platform";
        QTest::newRow("clock") << CategoryFunction(lcClock) << "marivelle.clock";
        QTest::newRow("shell") << CategoryFunction(lcShell) << "marivelle.shell";
    }

    // Quiet unless asked: warnings only, until a rule for marivelle.* turns
    // the rest on, and one for the category alone turns it off again.
    void categories()
    {
        QFETCH(CategoryFunction, category);
        QFETCH(QString, name);
        QCOMPARE(QString::fromUtf8(category().categoryName()), name);
        QVERIFY(!category().isDebugEnabled());
        QVERIFY(!category().isInfoEnabled());
        QVERIFY(category().isWarningEnabled());

        QLoggingCategory::setFilterRules(QStringLiteral("marivelle.*=true"));
        QVERIFY(category().isDebugEnabled());
        QVERIFY(category().isInfoEnabled());

        QLoggingCategory::setFilterRules(QStringLiteral("marivelle.*=true\n") + name +
                                         QStringLiteral(".debug=false"));
        QVERIFY(!category().isDebugEnabled());
        QVERIFY(category().isInfoEnabled());
    }

    // A diagnostic of the program's own code reaches the handler only once
    // its category is on.
    void settingsDiagnosticFollowsTheRules()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        IniSettingsStore store(folder.path());
        const auto read = [&] {
            CapturedMessages captured;
            (void)store.ReadSetting(QStringLiteral("Marivelle"), QStringLiteral("Marivelle"),
                                    QStringLiteral("TimeZones"), QString());
            return captured.lines();
        };
        QCOMPARE(read(), QStringList());

        QLoggingCategory::setFilterRules(QStringLiteral("marivelle.settings=true"));
        const QStringList lines = read();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(u"marivelle.settings nothing read from ") &&
                     lines[0].contains(folder.path()),
                 qPrintable(lines[0]));
    }
};

QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
