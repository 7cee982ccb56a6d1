#pragma once

#include "ProgramExit.h"

class ImmediateProgramExit : public ProgramExit {
public:
    [[noreturn]] void endNow(int exitCode) override;
};
