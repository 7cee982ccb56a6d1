// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A skin changed while the selection window is up gives it the fonts, places and colours a
// fresh start with that skin would.
#include "shell/SkinFramework.h"
#include "support/ProgramFixture.h"
#include "windows/selection/SelectionWindow.h"

#include <QSignalSpy>
#include <QTest>

using namespace ProgramFixture;

namespace {

// What a person sees of one widget: its font, place, size limits and colours.
QString describe(const QWidget &widget)
{
    QString text = widget.objectName() + u' ' + widget.font().toString();
    const auto size = [](const QSize &size) {
        return QString::number(size.width()) + u'x' + QString::number(size.height());
    };
    text += u' ' + QString::number(widget.x()) + u',' + QString::number(widget.y()) + u' ' +
            size(widget.size()) + u' ' + size(widget.minimumSize()) + u' ' +
            size(widget.maximumSize());
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
              QPalette::Button, QPalette::ButtonText, QPalette::Highlight,
              QPalette::HighlightedText})
            text += u' ' + widget.palette().color(group, role).name(QColor::HexArgb);
    }
    return text;
}

// The window and every widget on it, in a fixed order.
QStringList describeWindow(SelectionWindow &form)
{
    QStringList lines{describe(form)};
    const QList<QWidget *> widgets = form.findChildren<QWidget *>();
    for (const QWidget *widget : widgets)
        lines << describe(*widget);
    return lines;
}

[[nodiscard]] bool writeSkin(Program &program, const QByteArray &sheet)
{
    return writeFile(program.programFolder.filePath(QStringLiteral("x/o.cjs")), sheet);
}

} // namespace

class TestSelectionWindowSkin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reloadLooksLikeAFreshStart_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("background colour changed")
            << QByteArray("QWidget { background-color: #336699; }")
            << QByteArray("QWidget { background-color: #993366; }");
        QTest::newRow("label font dropped") << QByteArray("QLabel { font: 14pt \"DejaVu Sans\"; }")
                                            << QByteArray("QWidget { background-color: #993366; }");
        QTest::newRow("list font added")
            << QByteArray("QWidget { background-color: #336699; }")
            << QByteArray("QListWidget { font-size: 12pt; } QLabel { font-weight: normal; }");
        QTest::newRow("colours changed")
            << QByteArray("QWidget { color: #102030; }")
            << QByteArray("QWidget { color: #405060; selection-background-color: #708090; "
                          "background: #eeeeee; }");
        QTest::newRow("minimum width dropped") << QByteArray("QLabel { min-width: 300px; }")
                                               << QByteArray("QLabel { color: #993366; }");
        QTest::newRow("maximum height added") << QByteArray("QLabel { color: #993366; }")
                                              << QByteArray("QListWidget { max-height: 100px; }");
        QTest::newRow("empty skin filled")
            << QByteArray() << QByteArray("QWidget { background-color: #993366; }");
        QTest::newRow("skin emptied")
            << QByteArray("QWidget { background-color: #993366; }") << QByteArray();
    }

    // A skin changed while the window is up gives the window the fonts,
    // places and colours a start with the changed skin gives it.
    void reloadLooksLikeAFreshStart()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);

        // One window at a time, each the active one when it is looked at.
        Program fresh;
        QVERIFY(writeSkin(fresh, after));
        SelectionWindow &freshForm = fresh.start();
        freshForm.show();
        QVERIFY(QTest::qWaitForWindowActive(&freshForm));
        const QStringList freshLook = describeWindow(freshForm);
        const QImage freshPicture = freshForm.grab().toImage();
        freshForm.hide();

        Program live;
        QVERIFY(writeSkin(live, before));
        SelectionWindow &liveForm = live.start();
        liveForm.show();
        QVERIFY(QTest::qWaitForWindowActive(&liveForm));
        QSignalSpy reloaded(&liveForm.skin(), &SkinFramework::reloaded);
        QVERIFY(writeSkin(live, after));
        QVERIFY(reloaded.wait());

        QVERIFY(fresh.messageBox.shown.isEmpty());
        QVERIFY(live.messageBox.shown.isEmpty());
        QCOMPARE(describeWindow(liveForm), freshLook);
        QCOMPARE(liveForm.grab().toImage(), freshPicture);
    }
};

QTEST_MAIN(TestSelectionWindowSkin)
#include "tst_selectionwindowskin.moc"
