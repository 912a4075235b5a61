#pragma once
// How a whole file is put on disk. The declarations store, the font choice,
// the installer download and the PDF export each write through the writer
// they are given: the program's is the atomic write, a test's may fail at any
// step of it.
#include <cstdint>
#include <span>
#include <string>

namespace kestrana {

class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Replaces the file at `path` with `bytes`. Throws IoError and leaves the
    // old file as it was when the file cannot be written.
    virtual void Replace(const std::string& path, std::span<const uint8_t> bytes) const = 0;
};

// WriteFileAtomically (record_files.h). It keeps no state: one serves the
// whole program.
class AtomicFileWriter : public FileWriter {
public:
    void Replace(const std::string& path, std::span<const uint8_t> bytes) const override;
};

// The program's writer.
const FileWriter& AtomicWriter();

}  // namespace kestrana
