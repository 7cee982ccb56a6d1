// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SkinFramework: a style sheet skin accepted or refused, its pictures read from ordinary files
// only, Fusion as its base, and the skin reloaded when its file changes.
#include "platform/Failure.h"
#include "shell/SkinFramework.h"
#include "support/FifoWatchdog.h"
#include "support/OwnDevice.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// The colour #123456 is the one most tests read back from the label as QColor(0x12, 0x34, 0x56).
// labelPicture repeats it, so a picture that is not drawn leaves this colour showing.
const QByteArray blueSheet = "QLabel { background: #123456 }";

// Stands in for whatever handler the program has installed, to see that the
// skin's own handler is taken out again and passes other messages on.
QStringList sentinelMessages;

// Appends each message it is given, so a test can compare the whole list with the messages it
// expects. Tests clear the list before installing the handler.
void sentinelHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    sentinelMessages.append(message);
}

// A window with a label on it and the skin component it owns.
struct Window {
    // The widget is declared before label and skin, so it exists when they are made its children.
    // It deletes both when the Window goes.
    QWidget widget;
    QLabel *label = new QLabel(QStringLiteral("Zones"), &widget);
    // The skin is parented to the widget, so it is deleted with it. componentCanGoBeforeTheWindow
    // deletes it earlier and sets this pointer to null.
    SkinFramework *skin = new SkinFramework(&widget);

    Window()
    {
        // The label covers 10..130 across and 10..50 down, so the point (30, 30) read by
        // labelColour lies inside it, 20 pixels from its top and left edges.
        widget.resize(200, 100);
        label->setGeometry(10, 10, 120, 40);
    }

    // grab renders the widget and its label into a pixmap. The pixel at (30, 30) is therefore the
    // label's background, or the picture where one is drawn over it.
    QColor labelColour() { return widget.grab().toImage().pixelColor(30, 30); }
};

// Makes a fresh Fusion style each call, owned by the returned pointer. It is used only to read
// Fusion's metrics and palette for comparison, and is freed once the comparing expression ends.
std::unique_ptr<QStyle> fusion()
{
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Truncate drops any longer old content. A failed open or a short write stops the run with qFatal,
// so no test goes on with stale bytes. The file is closed when the function returns, so a watching
// skin sees the whole new text.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Returns the description of a thrown Failure, or an empty string when the action returns
// normally; any other exception propagates. Tests therefore read an empty result as success.
QString failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Failure &failure) {
        return failure.description();
    }
    return {};
}

} // namespace

class TestSkinFramework : public QObject {
    Q_OBJECT

private:
    // Every file the tests make lives here; QTemporaryDir removes the directory and its contents
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // One counter shared by skinFile, fifo, link, picture and the device row, so no two paths
    // collide: a first skinFile gives skin1.cjs, then a fifo() gives fifo2.
    int m_files = 0;

    // Never cleared, so later watchdogs also cover the FIFOs made by earlier tests.
    QStringList m_fifos; // every FIFO made, for the watchdogs

    QString skinFile(const QByteArray &bytes)
    {
        // The name is numbered afresh for each call, so every skin gets a new file even within one
        // test.
        const QString path = m_dir.filePath(QStringLiteral("skin%1.cjs").arg(++m_files));
        writeFile(path, bytes);
        return path;
    }

    QString fifo()
    {
        // mkfifo fails on an existing path; the fresh number keeps that from happening, and mode
        // 0600 limits the FIFO to this user.
        const QString path = m_dir.filePath(QStringLiteral("fifo%1").arg(++m_files));
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qFatal("cannot make the FIFO %s", qPrintable(path));
        m_fifos << path;
        return path;
    }

    QString link(const QString &target)
    {
        // The target is an absolute path from m_dir, so the symbolic link resolves wherever the
        // program runs.
        const QString path = m_dir.filePath(QStringLiteral("link%1").arg(++m_files));
        if (!QFile::link(target, path))
            qFatal("cannot make the link %s", qPrintable(path));
        return path;
    }

    // An 8 x 8 picture of one colour; uncompressed, so all have one size.
    QString picture(const QColor &colour)
    {
        // The .bmp suffix selects the format QImage::save writes.
        const QString path = m_dir.filePath(QStringLiteral("picture%1.bmp").arg(++m_files));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        if (!image.save(path))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The label in blueSheet's colour, with the picture over it.
    static QByteArray labelPicture(const QString &path)
    {
        // The background shorthand sets both the colour and the picture, so wherever the picture
        // is not drawn the label shows #123456.
        return "QLabel { background: #123456 url(" + QFile::encodeName(path) + ") }";
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Fusion is the default style here; another one shows whether the
        // skin brought its own.
        QApplication::setStyle(QStringLiteral("Windows"));
        // fusionBase depends on this style's scroll bar extent differing from Fusion's; this
        // confirms that setStyle really switched.
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
    }

    void sheetColoursTheWindow()
    {
        Window window;
        // The leading comment holds a non-ASCII letter, so the check below shows that comments are
        // kept and the text is decoded as UTF-8, byte for byte.
        const QByteArray sheet = "/* Zonenliste, grün umrandet */\n" + blueSheet;
        window.skin->loadSkin(skinFile(sheet), QString());
        window.skin->apply(&window.widget);
        QCOMPARE(window.widget.styleSheet(), QString::fromUtf8(sheet));
        QCOMPARE(window.labelColour(), QColor(0x12, 0x34, 0x56));
    }

    void acceptedSkins_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("plain") << blueSheet << QString::fromUtf8(blueSheet);
        // The byte order mark is dropped: the expected sheet starts at the selector.
        QTest::newRow("byte order mark")
            << "\xEF\xBB\xBF" + blueSheet << QString::fromUtf8(blueSheet);
        QTest::newRow("non-ASCII text")
            << QByteArray("QLabel { font-family: \"Ärmel Sans\"; }")
            << QStringLiteral("QLabel { font-family: \"Ärmel Sans\"; }");
        // A sheet of bare declarations, with no selector, is accepted as it stands.
        QTest::newRow("declarations only")
            << QByteArray("color: #123456;") << QStringLiteral("color: #123456;");
        // An empty file is accepted and gives an empty sheet, not a failure.
        QTest::newRow("empty") << QByteArray() << QString();
    }

    // Each row's bytes become a fresh skin file; the widget's sheet must equal the decoded text
    // exactly.
    void acceptedSkins()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, sheet);
        Window window;
        window.skin->loadSkin(skinFile(bytes), QString());
        window.skin->apply(&window.widget);
        QCOMPARE(window.widget.styleSheet(), sheet);
    }

    void refusedSkins_data()
    {
        // name chooses how refusedSkins makes the path, and an empty name means a skin file
        // holding bytes. reason is a piece of text the failure must contain.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("reason");
        const QString notUtf8 = QStringLiteral("is not UTF-8 text");
        const QString unparsable = QStringLiteral("is not a style sheet Qt can read");

        // Never created, so the reason ends with the system's error text.
        QTest::newRow("missing") << QStringLiteral("missing.cjs") << QByteArray() << QString()
                                 << QStringLiteral("cannot be read: No such file or directory");
        // "." is cleaned to the temporary directory itself.
        QTest::newRow("a folder") << QStringLiteral(".") << QByteArray() << QString()
                                  << QStringLiteral("cannot be read: it is not an ordinary file");
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << QByteArray() << QString()
                                << QStringLiteral("cannot be read: it is not an ordinary file");
        // The check follows the link to what it names, and refuses that because it is not an
        // ordinary file.
        QTest::newRow("a link to a FIFO")
            << QStringLiteral("link to fifo") << QByteArray() << QString()
            << QStringLiteral("cannot be read: it is not an ordinary file");
        // The bytes are a valid sheet, so only the missing permission can cause the refusal.
        QTest::newRow("no permission") << QStringLiteral("locked") << blueSheet << QString()
                                       << QStringLiteral("cannot be read: Permission denied");
        QTest::newRow("Latin-1 byte")
            << QString() << QByteArray("QLabel { font-family: \"\xC4rmel\" }") << QString()
            << notUtf8;
        // Each malformed sequence in these rows comes after a valid sheet, so the encoding alone
        // is what gets refused.
        QTest::newRow("sequence cut off at the end")
            << QString() << blueSheet + "/* \xE2\x82" << QString() << notUtf8;
        QTest::newRow("overlong encoding")
            << QString() << blueSheet + "/* \xC0\xAF */" << QString() << notUtf8;
        QTest::newRow("encoded surrogate")
            << QString() << blueSheet + "/* \xED\xA0\x80 */" << QString() << notUtf8;
        // Both rows are valid UTF-8 that Qt's style sheet parser cannot read.
        QTest::newRow("unclosed block")
            << QString() << QByteArray("QLabel { color: red") << QString() << unparsable;
        QTest::newRow("braces only")
            << QString() << QByteArray("}}}{{{") << QString() << unparsable;
        // MaxFileSize spaces inside a comment make a file four bytes over the limit. As a comment
        // it would parse, so only its size refuses it.
        QByteArray huge = "/*" + QByteArray(SkinFramework::MaxFileSize, ' ') + "*/";
        QTest::newRow("too large")
            << QString() << huge << QString() << QStringLiteral("is too large to be a skin");
        // A valid sheet loaded with a scheme name it does not define.
        QTest::newRow("unknown scheme") << QString() << blueSheet << QStringLiteral("Dark")
                                        << QStringLiteral("has no colour scheme named \"Dark\"");
    }

    void refusedSkins()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, scheme);
        QFETCH(QString, reason);

        QString path;
        // An empty name means the row's bytes are written to a fresh skin file.
        if (name.isEmpty()) {
            path = skinFile(bytes);
        } else if (name == u"locked") {
            path = skinFile(bytes);
            // Clears every permission bit. If the file still opens, as it can for a user who
            // ignores permissions, the refusal cannot be observed and the row is skipped.
            QFile::setPermissions(path, QFileDevice::Permissions());
            if (QFile file(path); file.open(QIODevice::ReadOnly))
                QSKIP("Permissions do not keep this user out");
        } else if (name == u"fifo") {
            path = fifo();
        } else if (name == u"link to fifo") {
            path = link(fifo());
        } else {
            // cleanPath turns "." into the directory path without a trailing "/.", so the check
            // that the failure contains path matches.
            path = QDir::cleanPath(m_dir.filePath(name));
        }

        sentinelMessages.clear();
        // The sentinel records every message during the load; before keeps the handler to restore.
        const QtMessageHandler before = qInstallMessageHandler(sentinelHandler);
        Window window;
        // Armed on every FIFO made so far, which covers the FIFO rows.
        FifoWatchdog watchdog(m_fifos);
        const QString failure = failureOf([&] { window.skin->loadSkin(path, scheme); });
        // A true result from disarm is counted as having waited on a FIFO.
        QVERIFY(!watchdog.disarm());
        // This message must reach the sentinel. With the check below that it is the only one, this
        // shows the load let none of its own messages through and left no handler of its own
        // installed.
        qWarning("after the load");
        // qInstallMessageHandler returns the handler it replaces, which must still be the
        // sentinel.
        const QtMessageHandler after = qInstallMessageHandler(before);

        QVERIFY(after == &sentinelHandler);
        QCOMPARE(sentinelMessages, QStringList{QStringLiteral("after the load")});
        // Each failure text names the path, gives the reason, and ends with a full stop.
        QVERIFY2(failure.contains(path), qPrintable(failure));
        QVERIFY2(failure.contains(reason), qPrintable(failure));
        QVERIFY2(failure.endsWith(u'.'), qPrintable(failure));
        // Nothing was loaded, so there is nothing to apply.
        QVERIFY(!failureOf([&] { window.skin->apply(&window.widget); }).isEmpty());
    }

    // Qt opens the pictures a sheet names whenever it styles a widget; of
    // anything but an ordinary file it must get no name, or it could wait on
    // a FIFO for good. Such a picture is missing: nothing is drawn.
    void picturesOnlyFromOrdinaryFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("drawn");
        // drawn says whether the red picture, rather than #123456, must show at the label's test
        // point.
        QTest::newRow("an ordinary file") << QStringLiteral("file") << true;
        QTest::newRow("a link to one") << QStringLiteral("link to file") << true;
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << false;
        QTest::newRow("a link to a FIFO") << QStringLiteral("link to fifo") << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << false;
        QTest::newRow("a device") << QStringLiteral("device") << false;
        QTest::newRow("missing") << QStringLiteral("missing") << false;
    }

    void picturesOnlyFromOrdinaryFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, drawn);
        // Red differs from the sheet's #123456, so a drawn picture is easy to tell from the bare
        // colour.
        const QColor red(0xff, 0, 0);
        QString path;
        if (kind == u"file")
            path = picture(red);
        else if (kind == u"link to file")
            path = link(picture(red));
        else if (kind == u"fifo")
            path = fifo();
        else if (kind == u"link to fifo")
            path = link(fifo());
        else if (kind == u"folder")
            path = m_dir.path();
        else if (kind == u"device") {
            // OwnDevice::make creates a device node under a fresh name; when it returns false the
            // row is skipped with OwnDevice::Unavailable as the reason.
            path = m_dir.filePath(QStringLiteral("null%1").arg(++m_files));
            if (!OwnDevice::make(path))
                QSKIP(OwnDevice::Unavailable);
        } else
            path = m_dir.filePath(QStringLiteral("missing.png"));

        Window window;
        FifoWatchdog watchdog(m_fifos);
        // The path goes into the sheet as the label's picture, whatever kind of thing it names.
        window.skin->loadSkin(skinFile(labelPicture(path)), QString());
        window.skin->apply(&window.widget);
        const QColor colour = window.labelColour();
        // Disarmed only after labelColour, since the grab styles the label and is where a picture
        // would be opened.
        QVERIFY2(!watchdog.disarm(), "waited on a FIFO");
        QCOMPARE(colour, drawn ? red : QColor(0x12, 0x34, 0x56));
        // Refused pictures appear in the applied sheet as url(""), and drawn ones never do.
        QCOMPARE(window.widget.styleSheet().contains(u"url(\"\")"), !drawn);
    }

    // The picture read is the one checked, even when another file takes its
    // name after the skin was loaded.
    void pictureSwappedAfterTheLoadIsNotRead()
    {
        const QString path = picture(QColor(0xff, 0, 0));
        Window window;
        // The skin is loaded while the path is still an ordinary picture.
        window.skin->loadSkin(skinFile(labelPicture(path)), QString());
        QVERIFY(QFile::remove(path));
        // The rename puts a FIFO under the picture's old name before apply; this watchdog covers
        // only that path.
        QVERIFY(QFile::rename(fifo(), path));
        FifoWatchdog watchdog({path});
        window.skin->apply(&window.widget);
        const QColor colour = window.labelColour();
        QVERIFY2(!watchdog.disarm(), "waited on a FIFO");
        // Red shows that apply drew the picture checked at load time, not whatever now has its
        // name.
        QCOMPARE(colour, QColor(0xff, 0, 0));
    }

    // Only the parse warning is kept back; Qt's other complaints about the
    // sheet still reach the program's handler.
    void otherWarningsPassThroughTheCheck()
    {
        // An unknown qproperty makes Qt warn, yet the sheet parses and must be accepted.
        const QString path = skinFile("QWidget { qproperty-nosuchproperty: 3 }");
        sentinelMessages.clear();
        const QtMessageHandler before = qInstallMessageHandler(sentinelHandler);
        // Made on the stack with no window, so the load alone is what produces the warning.
        SkinFramework skin;
        const QString failure = failureOf([&] { skin.loadSkin(path, QString()); });
        // Restored right after the load, so only the load's messages are counted.
        qInstallMessageHandler(before);
        QCOMPARE(failure, QString());
        // Exactly one message, and it names the property: it passed through to the installed
        // handler unchanged.
        QCOMPARE(sentinelMessages.size(), 1);
        QVERIFY2(sentinelMessages.first().contains(u"nosuchproperty"),
                 qPrintable(sentinelMessages.first()));
    }

    void applyBeforeLoadFails()
    {
        Window window;
        const QString failure = failureOf([&] { window.skin->apply(&window.widget); });
        // The exact wording matters here, and the widget's sheet must stay untouched.
        QCOMPARE(failure, QStringLiteral("There is no skin to apply: none has been loaded."));
        QVERIFY(window.widget.styleSheet().isEmpty());
    }

    void failedLoadKeepsTheSkinBefore()
    {
        Window window;
        window.skin->loadSkin(skinFile(blueSheet), QString());
        QVERIFY(!failureOf([&] {
                     // The unclosed block throws; the first skin must stay loaded.
                     window.skin->loadSkin(skinFile("QLabel { background: red"), QString());
                 }).isEmpty());
        window.skin->apply(&window.widget);
        // apply uses the skin from before the failed load.
        QCOMPARE(window.labelColour(), QColor(0x12, 0x34, 0x56));
    }

    void fusionBase_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("drawnOnFusion");
        // options is a plain int; the FusionBase bit alone decides the base style.
        QTest::newRow("on") << int(SkinFramework::FusionBase) << true;
        QTest::newRow("off") << 0 << false;
        // Unknown bits are kept as given, since options() must return the same number, and they do
        // not stop Fusion.
        QTest::newRow("on, with unknown bits") << (0x70 | SkinFramework::FusionBase) << true;
    }

    void fusionBase()
    {
        QFETCH(int, options);
        QFETCH(bool, drawnOnFusion);
        const int fusionExtent = fusion()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int appExtent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // If Fusion and the application style had the same extent, the test could not tell which
        // style drew.
        QVERIFY(fusionExtent != appExtent);

        Window window;
        window.skin->loadSkin(skinFile(blueSheet), QString());
        window.skin->setOptions(options);
        QCOMPARE(window.skin->options(), options);
        window.skin->apply(&window.widget);

        const int expected = drawnOnFusion ? fusionExtent : appExtent;
        // Both the window and its child label report the metric of the expected style, so the base
        // style reaches children too.
        QCOMPARE(window.widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent), expected);
        QCOMPARE(window.label->style()->pixelMetric(QStyle::PM_ScrollBarExtent), expected);
        // The sheet still applies on top.
        QCOMPARE(window.labelColour(), QColor(0x12, 0x34, 0x56));
    }

    // The window draws with the component's style; neither may outlive it
    // in a way that leaves the other with a dangling style.
    void componentCanGoBeforeTheWindow()
    {
        Window window;
        window.skin->loadSkin(skinFile(blueSheet), QString());
        window.skin->setOptions(SkinFramework::FusionBase);
        window.skin->apply(&window.widget);
        // Deleting a child removes it from its parent, so the widget does not delete it again; the
        // pointer is then set to null.
        delete window.skin;
        window.skin = nullptr;
        QCOMPARE(window.labelColour(), QColor(0x12, 0x34, 0x56));
        // The label still draws with Fusion and the sheet's colour after the component is gone.
        QCOMPARE(window.label->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                 fusion()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }

    void fusionPalette_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void fusionPalette()
    {
        QFETCH(bool, enabled);
        // Each role gets its own colour: red 200, green 30 and blue from the role's enum value, so
        // WindowText (0) gives QColor(200, 30, 0).
        const QList<QPalette::ColorRole> roles{QPalette::Window, QPalette::WindowText,
                                               QPalette::Button, QPalette::Base,
                                               QPalette::Highlight};
        QPalette own;
        for (const QPalette::ColorRole role : roles)
            own.setColor(role, QColor(200, 30, role));
        // The palette expected when the Fusion palette is turned on.
        const QPalette standard = fusion()->standardPalette();
        Window window;
        // Set before apply, so turning the option on must replace it and leaving it off must keep
        // it.
        window.widget.setPalette(own);
        window.skin->loadSkin(skinFile(blueSheet), QString());
        window.skin->setFusionPalette(enabled);
        window.skin->apply(&window.widget);

        const QPalette &expected = enabled ? standard : own;
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::Base,
              QPalette::Highlight}) {
            // Every listed role matches either Fusion's standard palette or the palette set on the
            // widget.
            QCOMPARE(window.widget.palette().color(role), expected.color(role));
        }
        // The palette comes first; the sheet wins where it says something.
        QCOMPARE(window.labelColour(), QColor(0x12, 0x34, 0x56));
    }

    void reloadsWhenTheFileChanges()
    {
        const QString path = skinFile(blueSheet);
        Window window;
        window.skin->loadSkin(path, QString());
        // FusionBase is set so the check after the reload can show the base style survives it.
        window.skin->setOptions(SkinFramework::FusionBase);
        window.skin->setReloadOnChange(true);
        window.skin->apply(&window.widget);
        // The spies start after apply, so they count only reloads caused by the edits below.
        QSignalSpy reloaded(window.skin, &SkinFramework::reloaded);
        QSignalSpy refused(window.skin, &SkinFramework::reloadFailed);

        writeFile(path, "QLabel { background: #654321 }");
        // QSignalSpy::wait returns false if no reload comes within its default timeout.
        QVERIFY(reloaded.wait());
        QCOMPARE(window.labelColour(), QColor(0x65, 0x43, 0x21));
        // Still drawn on Fusion.
        QCOMPARE(window.label->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                 fusion()->pixelMetric(QStyle::PM_ScrollBarExtent));

        // A broken edit is ignored and the skin in use stays.
        writeFile(path, "QLabel { background: red");
        // The broken edit makes the skin emit reloadFailed; the sheet text stays exactly the last
        // good one.
        QVERIFY(refused.wait());
        QCOMPARE(window.labelColour(), QColor(0x65, 0x43, 0x21));
        QCOMPARE(window.widget.styleSheet(), QStringLiteral("QLabel { background: #654321 }"));

        // Saved by writing a new file and renaming it over the old one.
        QSaveFile replacement(path);
        QVERIFY(replacement.open(QIODevice::WriteOnly));
        replacement.write("QLabel { background: #0a0b0c }");
        // commit writes a new file and renames it over path, so the watch has to follow the new
        // file in its place.
        QVERIFY(replacement.commit());
        QVERIFY(reloaded.wait());
        QCOMPARE(window.labelColour(), QColor(0x0a, 0x0b, 0x0c));

        // And the watch goes on after the replacement.
        writeFile(path, "QLabel { background: #112233 }");
        // QTRY_COMPARE keeps processing events until the colour matches or its timeout ends; this
        // shows edits are still seen after the rename.
        QTRY_COMPARE(window.labelColour(), QColor(0x11, 0x22, 0x33));
    }

    void reloadTakesTheNewPicturesAndNoFifo()
    {
        // The first skin names a red picture; the edit below names a new blue picture.
        const QString path = skinFile(labelPicture(picture(QColor(0xff, 0, 0))));
        Window window;
        window.skin->loadSkin(path, QString());
        window.skin->setReloadOnChange(true);
        window.skin->apply(&window.widget);
        QSignalSpy reloaded(window.skin, &SkinFramework::reloaded);
        QSignalSpy refused(window.skin, &SkinFramework::reloadFailed);

        writeFile(path, labelPicture(picture(QColor(0, 0, 0xff))));
        QVERIFY(reloaded.wait());
        QCOMPARE(window.labelColour(), QColor(0, 0, 0xff));

        // A FIFO that takes the skin file's name is not waited on either.
        FifoWatchdog watchdog(m_fifos + QStringList{path});
        QVERIFY(QFile::remove(path));
        // The watch sees the change; the reload must refuse the FIFO rather than open it, so
        // reloadFailed comes and blue stays.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QVERIFY(refused.wait());
        QVERIFY2(!watchdog.disarm(), "waited on a FIFO");
        QCOMPARE(window.labelColour(), QColor(0, 0, 0xff));
    }

    // The names Qt gets for held files come round again once those are
    // closed; Qt's own cache of pictures by name must not show the old ones.
    void picturesOfEarlierSkinsDoNotComeBack()
    {
        const QList<QColor> colours{QColor(0xff, 0, 0), QColor(0, 0, 0xff), QColor(0, 0xff, 0),
                                    QColor(0xff, 0xff, 0)};
        // Alike to Qt's cache but for their pixels: same size, same time.
        const QDateTime time = QDateTime::currentDateTime().addSecs(-60);
        QStringList pictures;
        for (const QColor &colour : colours) {
            pictures << picture(colour);
            QFile file(pictures.last());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
            // Each BMP is uncompressed and 8 x 8, so each has the first picture's size.
            QCOMPARE(file.size(), QFileInfo(pictures.first()).size());
        }

        const QString path = skinFile(labelPicture(pictures.first()));
        Window window;
        window.skin->loadSkin(path, QString());
        window.skin->setReloadOnChange(true);
        window.skin->apply(&window.widget);
        QCOMPARE(window.labelColour(), colours.first());
        QSignalSpy reloaded(window.skin, &SkinFramework::reloaded);
        // Starts at 1, because the first picture is already shown; each edit names the next
        // picture, and its colour must appear.
        for (qsizetype index = 1; index < pictures.size(); ++index) {
            writeFile(path, labelPicture(pictures.at(index)));
            QVERIFY(reloaded.wait());
            QCOMPARE(window.labelColour(), colours.at(index));
        }
    }

    void noReloadWhenSwitchedOff()
    {
        const QString path = skinFile(blueSheet);
        Window watching;
        Window still;
        // Both windows load the same file and turn the watch on, so the second later turns off a
        // watch that is already running.
        for (Window *window : {&watching, &still}) {
            window->skin->loadSkin(path, QString());
            window->skin->setReloadOnChange(true);
            window->skin->apply(&window->widget);
        }
        still.skin->setReloadOnChange(false);
        QSignalSpy watchingReloaded(watching.skin, &SkinFramework::reloaded);
        QSignalSpy stillReloaded(still.skin, &SkinFramework::reloaded);

        writeFile(path, "QLabel { background: #654321 }");
        QVERIFY(watchingReloaded.wait());
        // Lets any reload pending for the second window arrive before its count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(stillReloaded.count(), 0);
        // The window that stopped watching keeps the first skin's colour.
        QCOMPARE(still.labelColour(), QColor(0x12, 0x34, 0x56));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test, initTestCase
// first.
QTEST_MAIN(TestSkinFramework)
#include "tst_skinframework.moc"
