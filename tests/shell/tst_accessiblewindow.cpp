// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The roles screen readers get for top-level windows once AccessibleWindow is installed.

#include "shell/AccessibleWindow.h"

#include <QAccessible>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A window of the program's own kind: a QWidget subclass of its own.
class OwnWindow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

} // namespace

class TestAccessibleWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AccessibleWindow::install(); }

    void roles_data()
    {
        QTest::addColumn<std::shared_ptr<QWidget>>("widget");
        QTest::addColumn<QAccessible::Role>("role");
        const auto make = [](QWidget *widget) {
            widget->setWindowTitle(QStringLiteral("Marivelle"));
            return std::shared_ptr<QWidget>(widget);
        };
        QTest::newRow("plain window") << make(new QWidget) << QAccessible::Window;
        QTest::newRow("own window class")
            << make(new OwnWindow(nullptr, Qt::Window | Qt::WindowTitleHint))
            << QAccessible::Window;
        // Qt's own window classes keep their roles.
        QTest::newRow("dialog") << make(new QDialog) << QAccessible::Dialog;
        QTest::newRow("pop-up") << make(new QWidget(nullptr, Qt::Popup)) << QAccessible::Client;
        QTest::newRow("tool tip") << make(new QWidget(nullptr, Qt::ToolTip)) << QAccessible::Client;
    }

    void roles()
    {
        QFETCH(std::shared_ptr<QWidget>, widget);
        QFETCH(QAccessible::Role, role);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), role);
        if (role == QAccessible::Window)
            QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Marivelle"));
    }

    // Inside a window a plain widget is still a client area, not a window.
    void widgetsInsideAWindowAreNoWindows()
    {
        OwnWindow window;
        auto *inside = new QWidget(&window);
        QCOMPARE(QAccessible::queryAccessibleInterface(inside)->role(), QAccessible::Client);
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    }
};

QTEST_MAIN(TestAccessibleWindow)
#include "tst_accessiblewindow.moc"
