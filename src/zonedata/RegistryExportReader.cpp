// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Reads a Windows registry export (.reg) into a key tree.

#include "zonedata/RegistryExportReader.h"

#include "platform/RegularFile.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <utility>
#include <variant>

namespace {

// The header decides how typed hex data holds text: version 5 files write
// it as UTF-16LE, REGEDIT4 files as 8-bit text.
enum class Format { Regedit4, Version5 };

// A value line gives either text or raw bytes.
using ValueData = std::variant<QString, QByteArray>;

struct ValueLine {
    QString name;
    QStringView data;
};

constexpr int RegSz = 1;
constexpr int RegExpandSz = 2;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Strict hex number of 1 to maxDigits digits; no sign, prefix or spaces inside.
std::optional<quint32> parseHexNumber(QStringView digits, qsizetype maxDigits)
{
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    quint32 number = 0;
    for (const QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number << 4 | quint32(digit);
    }
    return number;
}

QString decodeEightBit(QByteArrayView bytes, bool mayBeCut)
{
    // A stateful decoder holds back a sequence cut off at the end instead of
    // calling it an error, so a truncated UTF-8 file still reads as UTF-8.
    QStringDecoder::Flags flags = QStringDecoder::Flag::ConvertInitialBom;
    if (!mayBeCut)
        flags |= QStringDecoder::Flag::Stateless;
    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QString decodeUtf16(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        bytes.chop(1);
    QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::ConvertInitialBom);
    return utf16(bytes);
}

QString decodeExport(const QByteArray &data)
{
    const QByteArrayView view(data);
    if (view.startsWith("\xFF\xFE"))
        return decodeUtf16(view.sliced(2));
    if (view.startsWith("\xEF\xBB\xBF"))
        return decodeEightBit(view.sliced(3), true);
    return decodeEightBit(view, true);
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Splits at CRLF, LF or a lone CR.
QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i]))
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

// Reads a quoted string at the start of text, undoing \\ and \" escapes.
// Returns the string and how many characters it took, quotes included.
std::optional<std::pair<QString, qsizetype>> readQuoted(QStringView text)
{
    if (!text.startsWith(u'"'))
        return std::nullopt;
    QString result;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            return std::pair{result, i + 1};
        if (c == u'\\') {
            if (i + 1 == text.size())
                return std::nullopt;
            const QChar next = text[++i];
            // Other escapes are not ours to interpret; keep them as written.
            if (next != u'\\' && next != u'"')
                result.append(c);
            result.append(next);
            continue;
        }
        result.append(c);
    }
    return std::nullopt;
}

// How many names a key line has below its root key.
int keyDepth(QStringView line)
{
    const QStringView name = line.sliced(1, line.size() - 2);
    int names = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != u'\\' && (i == 0 || name[i - 1] == u'\\'))
            ++names;
    }
    return std::max(0, names - 1); // the root key's own name is no level
}

// The path below the local-machine root for a key line, "" for the root
// itself, or nothing when the key is to be skipped with its values.
std::optional<QString> keyPath(QStringView line)
{
    if (!line.startsWith(u'[') || !line.endsWith(u']'))
        return std::nullopt;
    const QStringView name = line.sliced(1, line.size() - 2);
    for (const QStringView root : {QStringView(u"HKEY_LOCAL_MACHINE"), QStringView(u"HKLM")}) {
        if (!name.startsWith(root, Qt::CaseInsensitive))
            continue;
        const QStringView rest = name.sliced(root.size());
        if (rest.isEmpty())
            return QString();
        if (rest.startsWith(u'\\'))
            return rest.sliced(1).toString();
    }
    // Other roots, and deletions ("[-HKEY_...]"), do not describe our tree.
    return std::nullopt;
}

std::optional<ValueLine> splitValueLine(QStringView line)
{
    ValueLine value;
    qsizetype end = 0;
    if (line.startsWith(u'@')) {
        end = 1;
    } else {
        const auto quoted = readQuoted(line);
        if (!quoted)
            return std::nullopt;
        value.name = quoted->first;
        end = quoted->second;
    }
    const QStringView rest = line.sliced(end).trimmed();
    if (!rest.startsWith(u'='))
        return std::nullopt;
    value.data = rest.sliced(1).trimmed();
    return value;
}

std::optional<QByteArray> parseHexList(QStringView list)
{
    QByteArray bytes;
    list = list.trimmed();
    if (list.endsWith(u','))
        list.chop(1);
    if (list.isEmpty())
        return bytes;
    for (const QStringView token : list.tokenize(u',')) {
        const auto byte = parseHexNumber(token.trimmed(), 2);
        if (!byte)
            return std::nullopt;
        bytes.append(char(*byte));
    }
    return bytes;
}

QString typedText(const QByteArray &bytes, Format format)
{
    if (format == Format::Version5) {
        QString text = decodeUtf16(bytes);
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        if (nul >= 0)
            text.truncate(nul);
        return text;
    }
    const qsizetype nul = bytes.indexOf('\0');
    return decodeEightBit(QByteArrayView(bytes).first(nul >= 0 ? nul : bytes.size()), false);
}

// Nothing when the data is malformed. A value on a last line that may have
// been cut off is kept only when its form shows where it ends. Deletions
// ("-") are nothing either: an export only adds to our tree.
std::optional<ValueData> parseValueData(QStringView data, Format format, bool mayBeCut)
{
    if (data.startsWith(u'"')) {
        const auto quoted = readQuoted(data);
        if (!quoted || !data.sliced(quoted->second).trimmed().isEmpty())
            return std::nullopt;
        return ValueData{quoted->first};
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView digits = data.sliced(6).trimmed();
        if (mayBeCut && digits.size() != 8)
            return std::nullopt;
        const auto number = parseHexNumber(digits, 8);
        if (!number)
            return std::nullopt;
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(*number >> (8 * i) & 0xff);
        return ValueData{bytes};
    }
    // A hex list has no closing mark, so one that runs into the end of the
    // data may lack bytes; better no value than a wrong one.
    if (mayBeCut)
        return std::nullopt;
    if (data.startsWith(u"hex:", Qt::CaseInsensitive)) {
        auto bytes = parseHexList(data.sliced(4));
        if (!bytes)
            return std::nullopt;
        return ValueData{*std::move(bytes)};
    }
    if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
        const qsizetype close = data.indexOf(u')');
        if (close < 0 || close + 1 >= data.size() || data[close + 1] != u':')
            return std::nullopt;
        const auto type = parseHexNumber(data.sliced(4, close - 4), 8);
        const auto bytes = parseHexList(data.sliced(close + 2));
        if (!type || !bytes)
            return std::nullopt;
        if (*type == RegSz || *type == RegExpandSz)
            return ValueData{typedText(*bytes, format)};
        return ValueData{*bytes};
    }
    return std::nullopt;
}

} // namespace

std::optional<RegistryTree> RegistryExportReader::parse(const QByteArray &data, QString *errorText)
{
    const auto refuse = [errorText](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return std::nullopt;
    };
    const QString text = decodeExport(data);
    const QList<QStringView> lines = splitLines(text);
    // Without a closing line break the last line may have been cut short.
    const bool lastLineMayBeCut = !text.isEmpty() && !isLineBreak(text.back());

    qsizetype next = 0;
    while (next < lines.size() && lines[next].trimmed().isEmpty())
        ++next;
    const QString noExport = QCoreApplication::translate(
        "RegistryExportReader", "it is no registry export: it does not begin with "
                                "\"Windows Registry Editor Version 5.00\" or \"REGEDIT4\"");
    if (next == lines.size())
        return refuse(noExport);
    const QStringView header = lines[next++].trimmed();
    Format format;
    if (header == u"Windows Registry Editor Version 5.00")
        format = Format::Version5;
    else if (header == u"REGEDIT4")
        format = Format::Regedit4;
    else
        return refuse(noExport);

    const auto mayBeCut = [&](qsizetype index) {
        return lastLineMayBeCut && index == lines.size() - 1;
    };

    RegistryTree tree;
    // Values go to this key; nothing while inside a key we skip.
    std::optional<QString> currentKey;
    while (next < lines.size()) {
        const qsizetype index = next++;
        const QStringView line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            // However deep a key goes, the tree costs only its names; but no
            // registry holds such a key, so the file is no true export.
            if (line.endsWith(u']') && keyDepth(line) > MaxKeyDepth) {
                return refuse(
                    QCoreApplication::translate("RegistryExportReader",
                                                "line %1 names a key more than %2 levels deep, "
                                                "deeper than any registry holds")
                        .arg(index + 1)
                        .arg(MaxKeyDepth));
            }
            currentKey = keyPath(line);
            if (currentKey)
                tree.addKey(*currentKey);
            continue;
        }

        const auto value = splitValueLine(line);
        if (!value)
            continue;
        QStringView data = value->data;
        bool cut = mayBeCut(index);
        QString joined;
        if (data.startsWith(u"hex", Qt::CaseInsensitive) && data.endsWith(u'\\')) {
            joined = data.toString();
            while (joined.endsWith(u'\\')) {
                joined.chop(1);
                // A key line means the list was cut off in the middle.
                if (next == lines.size() || lines[next].trimmed().startsWith(u'[')) {
                    cut = true;
                    break;
                }
                cut = mayBeCut(next);
                joined += lines[next++].trimmed();
            }
            data = joined;
        }

        const auto parsed = parseValueData(data, format, cut);
        if (!parsed || !currentKey || currentKey->isEmpty())
            continue;
        if (const auto *text = std::get_if<QString>(&*parsed))
            tree.setText(*currentKey, value->name, *text);
        else
            tree.setValue(*currentKey, value->name, std::get<QByteArray>(*parsed));
    }
    return tree;
}

std::optional<RegistryTree> RegistryExportReader::readFile(const QString &path, QString *errorText)
{
    const QString shown = QDir::toNativeSeparators(path);
    const auto refuse = [&](const QString &reason) {
        if (errorText)
            *errorText = QCoreApplication::translate("RegistryExportReader",
                                                     "The zone file %1 cannot be used: %2.")
                             .arg(shown, reason);
        return std::nullopt;
    };
    if (path.isEmpty()) {
        if (errorText)
            *errorText =
                QCoreApplication::translate("RegistryExportReader", "No zone file is named.");
        return std::nullopt;
    }
    // A FIFO or a device named here would hold up the start for good: only an
    // ordinary file is read, and never more of it than a zone file can hold.
    QString reason;
    const std::unique_ptr<RegularFile> file = RegularFile::open(path, &reason);
    if (!file)
        return refuse(reason);
    const std::optional<QByteArray> data = file->read(MaxFileSize + 1, &reason);
    if (!data)
        return refuse(reason);
    if (data->size() > MaxFileSize)
        return refuse(
            QCoreApplication::translate("RegistryExportReader", "it is larger than %1 MiB")
                .arg(MaxFileSize >> 20));
    std::optional<RegistryTree> tree = parse(*data, &reason);
    if (!tree)
        return refuse(reason);
    return tree;
}
