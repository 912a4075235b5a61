#pragma once
// kestrana-calc clear without the process around it: the command line read
// into options, and the statement text of a declaration or of typed codes.
#include <string>
#include <utility>
#include <vector>

#include "editions/edition.h"

namespace kestrana {

class E1Record;

// A command line that cannot be run; the message says why.
struct ClearUsageError {
    std::string message;
};

// A control of the E1 form set by its name (--set NAME=VALUE), the value
// read as the control's kind takes it.
struct BoxSetting {
    std::string name;      // as the form names it
    std::string text;      // text and tax-number boxes
    double number = 0;     // amount and whole-number boxes
    bool checked = false;  // tick boxes
};

struct ClearOptions {
    const Edition* edition = &Edition2019();
    bool json = false;
    std::string file;
    std::string allDir;
    bool haveCodes = false;  // a declaration typed on the command line (--codes, --tick, --set)
    std::vector<std::pair<int, double>> codes;
    std::vector<int> ticks;
    std::vector<BoxSetting> sets;
    bool married = false;
    bool oneInstalment = false;
    bool haveLateMonths = false;
    int lateMonths = 0;
};

// The arguments after the verb (argv[0] is the verb). Throws ClearUsageError.
ClearOptions ParseClearOptions(int argc, char** argv);

// The statement (text or JSON, as the options say) of the record, or of the
// options' codes when `record` is null.
std::string StatementOf(const ClearOptions& options, const E1Record* record);

}  // namespace kestrana
