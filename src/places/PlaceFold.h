// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Place names as they are compared: case, accents and punctuation aside.
#pragma once

#include <QString>
#include <QStringView>

// Case-folded, without accents, apostrophes and punctuation ("Port-au-Prince"
// as "port au prince"): the one form names are stored and looked up in, at
// build time (the city table's sorted keys) and at run time alike.
QString foldPlaceName(QStringView text);
