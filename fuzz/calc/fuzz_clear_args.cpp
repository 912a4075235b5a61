// The kestrana-calc clear command line of any bytes (arguments split at NUL
// bytes and line ends, so the seeds are one argument a line): refused with a reason, or read into options that name
// exactly one source; typed codes are then computed into a statement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "clear_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    std::vector<std::string> args{"clear"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0 || data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() && args.size() < 64) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ClearOptions options;
    try {
        options = ParseClearOptions(static_cast<int>(args.size()), argv.data());
    } catch (const ClearUsageError& e) {
        if (e.message.empty()) std::abort();
        return 0;
    }
    const int sources = !options.file.empty() + options.haveCodes + !options.allDir.empty();
    if (sources != 1) std::abort();
    if (options.lateMonths < 0 || options.lateMonths > 255) std::abort();
    for (const auto& [code, value] : options.codes)
        if (code < 1 || code > 1000) std::abort();
    if (options.haveCodes && StatementOf(options, nullptr).empty()) std::abort();
    return 0;
}
