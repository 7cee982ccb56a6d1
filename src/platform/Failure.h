// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The failure a user is told about: what a numbered procedure reports.
#pragma once

#include <QString>

#include <stdexcept>

// A failure that a numbered procedure reports to the user and then steps over.
// The description is the text shown in the error report.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString &description)
        : std::runtime_error(description.toStdString())
    {}

    QString description() const { return QString::fromStdString(what()); }
};
