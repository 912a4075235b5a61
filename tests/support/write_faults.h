// One failure of each step of the atomic write, as a full, broken or
// read-only disk gives them, a writer that fails so, and a store that writes
// through one for a scope.
#pragma once

#include <cerrno>
#include <string>

#include "records/declarations_store.h"
#include "records/file_writer.h"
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

// The program's atomic write, failing at the fault's step with its error.
class FaultingWriter : public FileWriter {
public:
    explicit FaultingWriter(StepFault fault) : fault_(fault) {}
    void Replace(const std::string& path, std::span<const uint8_t> bytes) const override {
        const StepFault f = fault_;
        WriteFileAtomically(path, bytes, [f](WriteStep s) { return s == f.step ? f.error : 0; });
    }

private:
    StepFault fault_;
};

// While it lives, every write of the store (and of whoever writes through the
// store's writer) fails at the fault's step.
class FailingStep {
public:
    FailingStep(DeclarationsStore& store, StepFault fault) : store_(store), kept_(store), writer_(fault) {
        store_ = DeclarationsStore(kept_.BaseDir(), writer_);
    }
    ~FailingStep() { store_ = kept_; }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;

private:
    DeclarationsStore& store_;
    DeclarationsStore kept_;
    FaultingWriter writer_;
};

}  // namespace kestrana
