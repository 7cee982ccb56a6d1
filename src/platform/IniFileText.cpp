// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The text of an INI settings file, read as QSettings reads it, with one value set.
//
// Qt keeps its INI reader and writer private, so the rules they follow are
// written out here: lines, groups and key escapes as QSettings reads them,
// and string values escaped as QSettings writes them. The tests hold every
// rule to what QSettings itself reads back.

#include "platform/IniFileText.h"

#include <QStringList>

namespace {

constexpr QByteArrayView ByteOrderMark("\xef\xbb\xbf");

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// One logical line as QSettings splits a file: from its first non-blank
// character to a line break outside quotes or to a ";" that starts a trailing
// comment. Quotes and a backslash before a line break carry it on; a ";" at
// the start makes the line a comment, skipped as a whole.
struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1; // the first "=" outside quotes, an index into the data
    // The line ran into the end of the file inside quotes, or its last
    // character is a backslash that escapes nothing: anything written after
    // it would become part of it.
    bool openQuote = false;
    bool danglingBackslash = false;
};

bool nextLine(QByteArrayView data, qsizetype &pos, Line &line)
{
    const qsizetype size = data.size();
    line = Line();
    qsizetype start = pos;
    while (start < size && isBlank(data[start]))
        ++start;
    bool inQuotes = false;
    bool cut = false;
    qsizetype i = start;
    while (i < size && !cut) {
        const char ch = data[i++];
        switch (ch) {
        case '=':
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                cut = true;
            }
            break;
        case '\\':
            if (i == size) {
                line.danglingBackslash = true;
            } else {
                const char escaped = data[i++];
                // \n\r and \r\n count as one line break.
                if (i < size &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
            break;
        case '"':
            inQuotes = !inQuotes;
            break;
        case ';':
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isBlank(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                cut = true;
            }
            break;
        default:
            break;
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    line.openQuote = !cut && inQuotes;
    return line.length > 0;
}

// "%XX" and "%UXXXX" stand for a character, "\" for the "/" between groups.
QString unescapedKey(QByteArrayView raw)
{
    const QString text = QString::fromUtf8(raw);
    QString key;
    key.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (ch == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (ch == u'%' && i + 1 < text.size()) {
            const qsizetype digits = text[i + 1] == u'U' ? 4 : 2;
            const qsizetype first = i + 1 + (digits == 4 ? 1 : 0);
            if (first + digits <= text.size()) {
                bool ok = false;
                const ushort code = QStringView(text).sliced(first, digits).toUShort(&ok, 16);
                if (ok) {
                    key += QChar(code);
                    i = first + digits;
                    continue;
                }
            }
        }
        key += ch;
        ++i;
    }
    return key;
}

QByteArray escapedKey(const QString &key)
{
    QByteArray raw;
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == u'/') {
            raw += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                   (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.') {
            raw += char(ch);
        } else if (ch <= 0xFF) {
            raw += '%' + QByteArray::number(ch, 16).toUpper().rightJustified(2, '0');
        } else {
            raw += "%U" + QByteArray::number(ch, 16).toUpper().rightJustified(4, '0');
        }
    }
    return raw;
}

// What QSettings puts before the keys of the group a "[...]" line opens:
// nothing for "[General]", the settings outside any group; the name and "/"
// for any other, a group really named General being written "[%General]".
// An empty name gives "/" alone, keys no lookup finds, but keys still.
QString prefixOf(QByteArrayView header)
{
    qsizetype end = header.indexOf(']');
    if (end < 0)
        end = header.size();
    const QByteArrayView name = header.first(end).sliced(1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return {};
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + u'/';
    return unescapedKey(name) + u'/';
}

QByteArray headerFor(const QString &group)
{
    const QByteArray name = escapedKey(group);
    if (name.isEmpty())
        return QByteArrayLiteral("[General]");
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("[%General]");
    return '[' + name + ']';
}

bool isHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// A string value as QSettings writes one: a leading "@" doubled (it marks
// typed values), one with a NUL character wrapped in "@String(...)", C-style
// escapes for control characters, quotes and backslashes, UTF-8 for the rest,
// and double quotes around it when it holds ";", "," or "=" or starts or ends
// in a blank.
QByteArray escapedValue(const QString &value)
{
    QString text = value;
    if (text.contains(QChar::Null))
        text = QStringLiteral("@String(") + text + u')';
    else if (text.startsWith(u'@'))
        text.prepend(u'@');

    QByteArray raw;
    bool needsQuotes = false;
    bool hexDigitNeedsEscape = false; // after "\x.." or "\0" a hex digit would extend it
    QString plain;                    // a run of characters written as they are, in UTF-8
    const auto flushPlain = [&raw, &plain] {
        raw += plain.toUtf8();
        plain.clear();
    };
    for (const QChar qch : std::as_const(text)) {
        const char16_t ch = qch.unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        if (hexDigitNeedsEscape && isHexDigit(ch)) {
            flushPlain();
            raw += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        hexDigitNeedsEscape = false;
        const char *escape = nullptr;
        switch (ch) {
        case u'\0':
            escape = "\\0";
            hexDigitNeedsEscape = true;
            break;
        case u'\a':
            escape = "\\a";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        case u'\v':
            escape = "\\v";
            break;
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        default:
            break;
        }
        if (escape) {
            flushPlain();
            raw += escape;
        } else if (ch <= 0x1F) {
            flushPlain();
            raw += "\\x" + QByteArray::number(ch, 16);
            hexDigitNeedsEscape = true;
        } else {
            plain += qch;
        }
    }
    flushPlain();
    if (needsQuotes || raw.startsWith(' ') || raw.endsWith(' '))
        raw = '"' + raw + '"';
    return raw;
}

// QSettings's form of a key: no empty parts between, before or after slashes.
QString normalizedKey(const QString &key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// A line as it stands, finished the way the reader ends it at the end of the
// file when it ran into it unfinished, so that what follows it in the new
// file stays apart: a backslash before a blank escapes nothing, a quote
// closes the open one.
QByteArray finished(QByteArrayView text, const Line &line)
{
    QByteArray kept = text.toByteArray();
    if (line.danglingBackslash)
        kept += ' ';
    if (line.openQuote)
        kept += '"';
    return kept;
}

} // namespace

IniFileText::IniFileText(QByteArrayView content)
{
    // As QSettings reads a file: group lines are found with a byte-order mark
    // left out, then the settings of each group read from its own lines, those
    // outside any group from the very start, so that the mark becomes part of
    // a first key.
    struct Span {
        qsizetype start;
        qsizetype end;
    };
    QList<Span> spans;
    m_sections.append(Section{QString(), QByteArray(), {}});
    qsizetype pos = content.startsWith(ByteOrderMark) ? ByteOrderMark.size() : 0;
    qsizetype sectionStart = 0;
    Line line;
    while (nextLine(content, pos, line)) {
        const QByteArrayView text = content.sliced(line.start, line.length);
        if (!text.startsWith('['))
            continue;
        spans.append(Span{sectionStart, line.start});
        m_sections.append(Section{prefixOf(text), finished(text, line), {}});
        sectionStart = pos;
    }
    spans.append(Span{sectionStart, content.size()});

    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        Section &section = m_sections[i];
        const QByteArrayView data = content.sliced(spans[i].start, spans[i].end - spans[i].start);
        qsizetype at = 0;
        while (nextLine(data, at, line)) {
            if (line.equals < 0)
                continue; // neither a setting nor a group: QSettings skips it too
            const QByteArrayView text = data.sliced(line.start, line.length);
            const QByteArrayView key = text.first(line.equals - line.start).trimmed();
            section.entries.append(Entry{section.prefix + unescapedKey(key), finished(text, line)});
        }
    }
}

void IniFileText::setValue(const QString &key, const QString &value)
{
    const QString fullKey = normalizedKey(key);
    Q_ASSERT(!fullKey.isEmpty());
    const QByteArray escaped = escapedValue(value);
    const auto lineIn = [&fullKey, &escaped](const QString &prefix) -> QByteArray {
        return escapedKey(fullKey.sliced(prefix.size())) + '=' + escaped;
    };

    // In place of the first setting of the key; QSettings would read the last.
    bool replaced = false;
    for (Section &section : m_sections) {
        for (auto entry = section.entries.begin(); entry != section.entries.end();) {
            if (entry->key != fullKey) {
                ++entry;
            } else if (replaced) {
                entry = section.entries.erase(entry);
            } else {
                entry->line = lineIn(section.prefix);
                replaced = true;
                ++entry;
            }
        }
    }
    if (replaced)
        return;

    const qsizetype slash = fullKey.indexOf(u'/');
    const QString prefix = slash < 0 ? QString() : fullKey.first(slash + 1);
    Section *home = nullptr;
    for (Section &section : m_sections) {
        if (section.prefix == prefix)
            home = &section;
    }
    if (!home) {
        m_sections.append(Section{prefix, headerFor(fullKey.first(slash)), {}});
        home = &m_sections.last();
    } else if (home->header.isEmpty() && home->entries.isEmpty()) {
        home->header = headerFor(QString()); // as QSettings starts a file
    }
    home->entries.append(Entry{fullKey, lineIn(prefix)});
}

QByteArray IniFileText::toByteArray() const
{
    // "\r\n" after a line ending in "\" and "\r": a "\n" alone would make
    // one escaped line break of the two and join the next line to it.
    const auto lineEnd = [](const QByteArray &line) {
        return line.endsWith('\r') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    };
    QByteArray text;
    for (const Section &section : m_sections) {
        if (section.entries.isEmpty())
            continue;
        if (!text.isEmpty())
            text += '\n';
        if (!section.header.isEmpty())
            text += section.header + lineEnd(section.header);
        for (const Entry &entry : section.entries)
            text += entry.line + lineEnd(entry.line);
    }
    // QSettings takes a mark at the very start of a file for a byte-order
    // mark and looks for group lines only after it, so a kept setting that
    // begins with one ("\xef\xbb\xbf[x]=1", first once the lines before it
    // were dropped) would become a group line. A blank line first keeps it a
    // setting.
    if (text.startsWith(ByteOrderMark))
        text.prepend('\n');
    return text;
}
