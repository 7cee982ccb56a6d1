// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The url(...) references of a Qt style sheet, found as Qt's own parser finds them.
#pragma once

#include <QString>

#include <functional>
#include <optional>

// Qt loads each picture a style sheet names by url(...) itself, by that name,
// whenever it styles a widget. To have it read only files that were checked
// first, the references are found here and given other names. Qt offers no
// public parser, so this follows what its private one does: hexadecimal
// escapes decoded before scanning, comments, strings, backslash escapes,
// white space taken into some tokens, brackets nested inside the
// parentheses, quotes taken off the name. Where this is unsure it takes a
// text for a reference rather than the other way round (a function named
// URL, a url( after a number), and where Qt's scanner gives up on a sheet and
// drops the rest, this reads on; either can only find more than Qt loads,
// which costs nothing.
namespace StyleSheetUrls {

// What a reference is given instead of the name it was written with: null to
// leave it as written, else a new name, which must hold no quote, backslash or
// line break.
using Rename = std::function<std::optional<QString>(const QString &name)>;

// Calls rename with the name of each reference in the sheet, in order, as Qt
// would load it, and returns the sheet with the renamed ones changed.
QString rewrite(const QString &sheet, const Rename &rename);

} // namespace StyleSheetUrls
