// libFuzzer side of the seeds made in code: with KESTRANA_FUZZ_WRITE_SEEDS
// set, the target writes its seeds into that folder and exits before fuzzing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("KESTRANA_FUZZ_WRITE_SEEDS");
    if (dir == nullptr) return 0;
    std::filesystem::create_directories(dir);
    int status = 0;
    if (KestranaFuzzSeeds)
        for (const auto& [name, bytes] : KestranaFuzzSeeds()) {
            std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) {
                std::fprintf(stderr, "cannot write the seed %s in %s\n", name.c_str(), dir);
                status = 1;
            }
        }
    std::exit(status);
}
