// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// In every language carried, no caption or board label is clipped: each text fits its control with
// the control's own font.

#include "catalogue/TimeZoneCatalogue.h"
#include "shell/PushButton.h"
#include "shell/ShellServices.h"
#include "shell/Translations.h"
#include "support/ProgramFixture.h"
#include "windows/board/BoardWindow.h"
#include "windows/selection/SelectionWindow.h"
#include "zonedata/SystemZoneDatabase.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>

using namespace ProgramFixture;

namespace {

const QDateTime Now(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
const QChar Ellipsis(0x2026);

// Measured apart from the code under test: the text as the label's own font
// lays it out in the label's contents, wrapped where the label wraps.
QString clipped(const QLabel &label)
{
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = label.fontMetrics().boundingRect(room, flags, label.text());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return QStringLiteral("'%1' needs %2x%3, %4 has %5x%6")
        .arg(label.text())
        .arg(needed.width())
        .arg(needed.height())
        .arg(label.objectName())
        .arg(room.width())
        .arg(room.height());
}

QString clipped(const PushButton &button)
{
    // The style's own room for the caption: its text, margins and frame.
    const int needed = button.sizeHint().width();
    if (needed <= button.width())
        return {};
    return QStringLiteral("'%1' needs %2 px, %3 has %4")
        .arg(button.text())
        .arg(needed)
        .arg(button.objectName())
        .arg(button.width());
}

// A text without its word joiners, its no-break spaces as spaces.
QString plain(const QString &text)
{
    return QString(text).remove(QChar(0x2060)).replace(QChar(0x00A0), u' ');
}

// A label's text is whole, or cut short with "…" and whole in its tool tip
// and accessible name.
QString lost(const QLabel &label, const QString &whole)
{
    if (label.text() == whole)
        return {};
    if (label.text().contains(Ellipsis) && label.toolTip() == whole &&
        label.accessibleName() == whole)
        return {};
    // Kept on its lines by word joiners and no-break spaces, which a screen
    // reader is spared.
    if (plain(label.text()) == plain(whole) && label.accessibleName() == whole)
        return {};
    return QStringLiteral("'%1' shows '%2' (tool tip '%3', name '%4')")
        .arg(whole, label.text(), label.toolTip(), label.accessibleName());
}

// Chinese and Japanese words: runs of ideographs and kana.
bool inWord(QChar c)
{
    return c.script() == QChar::Script_Han || c.script() == QChar::Script_Hiragana ||
           c.script() == QChar::Script_Katakana || c == QChar(0x30FC); // the long vowel mark
}

// A line of the label's text that ends inside a word or inside parentheses
// (the offset from UTC, a zone's city), as the label's own font and width
// lay the text out; word joiners are left out of the text shown.
QString torn(const QLabel &label)
{
    const QString text = label.text();
    QTextLayout layout(text, label.font());
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << plain(text.sliced(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    int depth = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString &line = lines.at(i);
        depth += int(line.count(u'(')) - int(line.count(u')'));
        const QChar next = lines.at(i + 1).front();
        if (depth > 0 || (inWord(line.back()) && inWord(next)))
            return QStringLiteral("'%1' torn as '%2'").arg(text, lines.join(u'|'));
    }
    return {};
}

} // namespace

class TestCaptionsFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator *>()); }

    // Names that Qt's own line breaking tore inside a word or a city: each
    // on whole lines, or cut short.
    void chineseAndJapaneseNamesKeepTheirWords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Sydney") << QStringLiteral("(UTC+10:00) オーストラリア東部時間 (シドニー)");
        QTest::newRow("Halifax") << QStringLiteral("(UTC-04:00) 大西洋時間 (ハリファクス)");
        QTest::newRow("Dubai") << QStringLiteral("(UTC+04:00) 海湾标准时间 (迪拜)");
        QTest::newRow("Los Angeles") << QStringLiteral("(UTC-08:00) 北美太平洋时间 (洛杉矶)");
    }

    void chineseAndJapaneseNamesKeepTheirWords()
    {
        QFETCH(QString, name);
        Program p;
        p.saveText(QStringLiteral("W. Europe Standard Time;"));
        BoardWindow *board = p.start().board();
        QVERIFY(board);
        board->setZoneName(0, name);
        QCOMPARE(torn(board->label(0)), QString());
        QCOMPARE(clipped(board->label(0)), QString());
        QCOMPARE(lost(board->label(0), name), QString());
    }

    void everyCaptionAndLabelFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QString();
        for (const QString &language : Translations::available())
            QTest::newRow(qPrintable(language)) << language;
    }

    void everyCaptionAndLabelFits()
    {
        QFETCH(QString, language);
        Program p;
        const QLocale locale = Translations::installLanguage(*qApp, language);
        p.source.tree() = SystemZoneDatabase::buildTree(Now, locale);
        p.services.language = locale;
        p.localName = QStringLiteral("W. Europe Standard Time");
        p.saveText(QStringLiteral("W. Europe Standard Time;"));
        SelectionWindow &form = p.start();
        BoardWindow *board = form.board();
        QVERIFY(board);
        QStringList problems;
        const auto note = [&problems](const QString &problem) {
            if (!problem.isEmpty())
                problems.append(problem);
        };

        // The selection window: its label within the window, beside the
        // list's right edge; its button.
        const auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label);
        note(clipped(*label));
        if (label->geometry().right() > form.zoneList().geometry().right())
            problems.append(QStringLiteral("'%1' runs past the list").arg(label->text()));
        note(clipped(form.displayButton()));

        // The board: its buttons, a free slot, and every zone's name in a
        // slot's label and as the computer's own zone.
        note(clipped(board->addMoreButton()));
        note(clipped(board->closeButton()));
        note(clipped(board->label(1)));
        QCOMPARE(board->label(1).text(), QCoreApplication::translate("BoardWindow", "Free Slot"));
        for (const TimeZoneRecord &zone : p.catalogue.TimeZoneTable()) {
            board->setZoneName(0, zone.DisplayName);
            note(clipped(board->label(0)));
            note(lost(board->label(0), zone.DisplayName));
            note(torn(board->label(0)));
        }
        for (const TimeZoneRecord &zone : p.catalogue.TimeZoneTable()) {
            const QString name =
                SystemZoneDatabase::standardNameText(zone.StandardName, locale, Now);
            p.source.setStandardNameText([name](const QString &) { return name; });
            board->setUp();
            note(clipped(board->localZoneLabel()));
            note(torn(board->localZoneLabel()));
            note(
                lost(board->localZoneLabel(),
                     QCoreApplication::translate("BoardWindow", "Your Time Zone Is %1").arg(name)));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestCaptionsFit)
#include "tst_captionsfit.moc"
