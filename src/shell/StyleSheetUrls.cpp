// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The url(...) references of a Qt style sheet, found as Qt's own parser finds them.

#include "shell/StyleSheetUrls.h"

#include <QList>

#include <algorithm>

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\f';
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || isLineBreak(c);
}

// The sheet as Qt scans it: each backslash with one to six hexadecimal digits
// replaced by the character they give, done as Qt does it (a code over FFFF
// leaves the escape as written, and a backslash escaping a backslash does not
// keep the next one from counting). origin holds where each character starts
// in the sheet, and the sheet's length last.
struct Decoded {
    QString text;
    QList<qsizetype> origin;
};

Decoded decodeEscapes(const QString &sheet)
{
    Decoded decoded;
    decoded.text.reserve(sheet.size());
    decoded.origin.reserve(sheet.size() + 1);
    qsizetype at = 0;
    while (at < sheet.size()) {
        const qsizetype start = at++;
        if (sheet.at(start) != u'\\') {
            decoded.text += sheet.at(start);
            decoded.origin += start;
            continue;
        }
        qsizetype digits = 0;
        while (at + digits < sheet.size() && digits < 6 && isHexDigit(sheet.at(at + digits)))
            ++digits;
        bool ok = false;
        const ushort code = digits ? QStringView(sheet).mid(at, digits).toUShort(&ok, 16) : 0;
        decoded.origin += start;
        if (ok) {
            decoded.text += QChar(code);
            at += digits;
        } else {
            decoded.text += u'\\'; // the digits, if any, are read on as they are
        }
    }
    decoded.origin += sheet.size();
    return decoded;
}

// The tokens of Qt's scanner that matter here; everything else is Other.
enum class Kind {
    Space, // white space or a comment
    String,
    Function, // a name followed by "("
    Name,
    OpenParen,
    CloseParen,
    OpenBrace,
    CloseBrace,
    OpenBracket,
    CloseBracket,
    Other,
};

struct Token {
    Kind kind;
    qsizetype start;
    qsizetype end;
};

class Scanner {
public:
    explicit Scanner(const QString &text)
        : m_text(text)
    {}

    bool atEnd() const { return m_at >= m_text.size(); }
    qsizetype position() const { return m_at; }
    void moveTo(qsizetype at) { m_at = at; }

    Token next()
    {
        const qsizetype start = m_at;
        const Kind kind = scan();
        return {kind, start, m_at};
    }

    // The token's text as Qt gives it: each backslash not at its end dropped
    // and the character after it kept.
    QString text(const Token &token) const
    {
        QString result;
        for (qsizetype at = token.start; at < token.end; ++at) {
            if (m_text.at(at) == u'\\' && at + 1 < token.end)
                ++at;
            result += m_text.at(at);
        }
        return result;
    }

private:
    QChar at(qsizetype index) const { return index < m_text.size() ? m_text.at(index) : QChar(); }

    // Where the escape at the backslash ends, or -1 when the backslash starts
    // none (a line break or the end follows). Qt's scanner knows no
    // hexadecimal escapes (they were decoded before): where one is left, it
    // stops and drops the rest of the sheet, which can only load less than
    // going on as here does.
    qsizetype escapeEnd(qsizetype backslash) const
    {
        const qsizetype next = backslash + 1;
        return next < m_text.size() && !isLineBreak(m_text.at(next)) ? next + 1 : -1;
    }

    // Where the name character at index ends, or -1 when there is none there.
    qsizetype nameCharEnd(qsizetype index, bool first) const
    {
        if (index >= m_text.size())
            return -1;
        const QChar c = m_text.at(index);
        if (c == u'\\')
            return escapeEnd(index);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
                            c.unicode() >= 0x80;
        const bool other = (c >= u'0' && c <= u'9') || c == u'-';
        return letter || (!first && other) ? index + 1 : -1;
    }

    Kind scan()
    {
        const QChar c = m_text.at(m_at);
        if (c == u'/' && at(m_at + 1) == u'*') {
            // Like Qt: an unclosed comment leaves the last character out.
            qsizetype end = m_at + 2;
            for (; end < m_text.size() - 1; ++end) {
                if (m_text.at(end) == u'*' && m_text.at(end + 1) == u'/') {
                    end += 2;
                    break;
                }
            }
            m_at = std::max(end, m_at + 2);
            return Kind::Space;
        }
        if (isSpace(c)) {
            while (!atEnd() && isSpace(m_text.at(m_at)))
                ++m_at;
            // Qt's scanner takes white space in front of these as part of them.
            switch (at(m_at).unicode()) {
            case u'{':
                ++m_at;
                return Kind::OpenBrace;
            case u',':
            case u'+':
            case u'>':
            case u'~':
                ++m_at;
                return Kind::Other;
            default:
                return Kind::Space;
            }
        }
        if (c == u'"' || c == u'\'') {
            scanString(c);
            return Kind::String;
        }
        if (QStringView(m_text).mid(m_at, 4) == u"<!--") {
            m_at += 4;
            return Kind::Other;
        }
        const qsizetype nameStart = c == u'-' ? m_at + 1 : m_at;
        if (qsizetype end = nameCharEnd(nameStart, true); end >= 0) {
            while (end >= 0) {
                m_at = end;
                end = nameCharEnd(m_at, false);
            }
            if (at(m_at) != u'(')
                return Kind::Name;
            ++m_at;
            return Kind::Function;
        }
        ++m_at;
        switch (c.unicode()) {
        case u'(':
            return Kind::OpenParen;
        case u')':
            return Kind::CloseParen;
        case u'{':
            return Kind::OpenBrace;
        case u'}':
            return Kind::CloseBrace;
        case u'[':
            return Kind::OpenBracket;
        case u']':
            return Kind::CloseBracket;
        default:
            return Kind::Other;
        }
    }

    // A string ends at its closing quote, or before a line break or a
    // backslash at the very end; a backslash carries it over a line break.
    void scanString(QChar quote)
    {
        ++m_at;
        while (!atEnd()) {
            const QChar c = m_text.at(m_at);
            if (c == quote) {
                ++m_at;
                return;
            }
            if (isLineBreak(c))
                return;
            if (c != u'\\') {
                ++m_at;
                continue;
            }
            if (m_at + 1 >= m_text.size())
                return;
            if (at(m_at + 1) == u'\r' && at(m_at + 2) == u'\n')
                m_at += 3;
            else
                m_at += 2;
        }
    }

    const QString &m_text;
    qsizetype m_at = 0;
};

struct Reference {
    qsizetype start; // in the decoded text: just after "("
    qsizetype end;   // the closing ")"
    QString name;
};

// After a url( function token: the name and where the closing parenthesis is,
// as Qt's parser reads them; nothing when Qt finds no end to it. Qt joins the
// tokens after any white space that follows "(" up to the parenthesis that
// closes it, brackets and braces nested in between, and takes off a leading
// quote and whatever character comes last.
std::optional<Reference> readReference(Scanner &scanner)
{
    const qsizetype start = scanner.position();
    int parens = 1;
    int braces = 0;
    int brackets = 0;
    bool leading = true;
    QString name;
    while (!scanner.atEnd()) {
        const Token token = scanner.next();
        if (leading && token.kind == Kind::Space)
            continue;
        leading = false;
        switch (token.kind) {
        case Kind::Function:
        case Kind::OpenParen:
            ++parens;
            break;
        case Kind::CloseParen:
            --parens;
            break;
        case Kind::OpenBrace:
            ++braces;
            break;
        case Kind::CloseBrace:
            --braces;
            break;
        case Kind::OpenBracket:
            ++brackets;
            break;
        case Kind::CloseBracket:
            --brackets;
            break;
        default:
            break;
        }
        if (token.kind == Kind::CloseParen && parens <= 0 && braces <= 0 && brackets <= 0) {
            if (name.startsWith(u'"') || name.startsWith(u'\'')) {
                name.remove(0, 1);
                name.chop(1);
            }
            return Reference{start, token.start, name};
        }
        if (parens < 0 || braces < 0 || brackets < 0)
            return std::nullopt;
        name += scanner.text(token);
    }
    return std::nullopt;
}

bool safeName(const QString &name)
{
    return std::none_of(name.cbegin(), name.cend(),
                        [](QChar c) { return c == u'"' || c == u'\\' || isLineBreak(c); });
}

} // namespace

QString StyleSheetUrls::rewrite(const QString &sheet, const Rename &rename)
{
    const Decoded decoded = decodeEscapes(sheet);
    Scanner scanner(decoded.text);
    QString result;
    qsizetype copied = 0; // of the sheet as written
    while (!scanner.atEnd()) {
        const Token token = scanner.next();
        if (token.kind != Kind::Function)
            continue;
        QString function = scanner.text(token);
        function.chop(1);
        if (function.compare(u"url", Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype afterParen = scanner.position();
        const std::optional<Reference> reference = readReference(scanner);
        if (!reference) {
            // Qt drops this one; what follows may still be read as a reference.
            scanner.moveTo(afterParen);
            continue;
        }
        const std::optional<QString> newName = rename(reference->name);
        if (!newName)
            continue;
        Q_ASSERT(safeName(*newName));
        const qsizetype from = decoded.origin.at(reference->start);
        result += QStringView(sheet).mid(copied, from - copied);
        result += u'"' + *newName + u'"';
        copied = decoded.origin.at(reference->end);
    }
    result += QStringView(sheet).mid(copied);
    return result;
}
