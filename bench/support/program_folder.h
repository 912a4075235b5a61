#pragma once
// A program folder of the benchmark's own, as the windows read it: Tables
// for the declarations, and WParams with the page pictures the build made.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrana::bench {

struct ProgramFolder {
    ProgramFolder(const std::string& prefix, const std::vector<std::string>& pictures) {
        namespace fs = std::filesystem;
        base = (fs::temp_directory_path() / (prefix + std::to_string(::getpid()))).string();
        fs::create_directories(base + "/Tables");
        fs::create_directories(base + "/WParams");
        const fs::path built = fs::path(KESTRANA_BIN_DIR) / "WParams";
        for (const std::string& name : pictures)
            if (fs::exists(built / name)) fs::copy_file(built / name, fs::path(base) / "WParams" / name);
    }
    ~ProgramFolder() { std::filesystem::remove_all(base); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    std::string base;
};

}  // namespace kestrana::bench
