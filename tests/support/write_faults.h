// One failure of each step of the atomic write, as a full, broken or
// read-only disk gives them, and the fault installed for a scope.
#pragma once

#include <cerrno>

#include "records/record_files.h"

namespace kestrana {

struct StepFault {
    WriteStep step;
    int error;
};

inline constexpr StepFault kStepFaults[] = {{WriteStep::CreateTemporary, ENOSPC},
                                            {WriteStep::Write, ENOSPC},
                                            {WriteStep::Sync, EIO},
                                            {WriteStep::Close, EDQUOT},
                                            {WriteStep::Rename, EROFS}};

// While it lives, every atomic write fails at the fault's step.
class FailingStep {
public:
    explicit FailingStep(StepFault fault) {
        SetWriteFault([fault](WriteStep s) { return s == fault.step ? fault.error : 0; });
    }
    ~FailingStep() { SetWriteFault({}); }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;
};

}  // namespace kestrana
