#pragma once
// Seed inputs that a fuzz target makes in code, beside the text seeds of its
// corpus folder: declaration records and other binary inputs are built with
// the project's own writers instead of being kept as opaque files. A target
// with such seeds defines KestranaFuzzSeeds. The ordinary-build driver feeds
// them; a libFuzzer binary started with KESTRANA_FUZZ_WRITE_SEEDS=<folder>
// writes them there as files and exits (scripts/fuzz-seeds.sh).
#include <string>
#include <utility>
#include <vector>

using FuzzSeeds = std::vector<std::pair<std::string, std::string>>;  // name, bytes

__attribute__((weak)) FuzzSeeds KestranaFuzzSeeds();
