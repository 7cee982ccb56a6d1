#pragma once

#include "platform/ProgramExit.h"

class ImmediateProgramExit : public ProgramExit {
public:
    [[noreturn]] void endNow(int exitCode) override;
};
