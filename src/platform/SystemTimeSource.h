#pragma once

#include "TimeSource.h"

class SystemTimeSource : public TimeSource {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
