// kestrana-calc: headless companion of the program, one verb per job.
#include <cstdio>
#include <cstring>

#include "verbs.h"

namespace {

// name is matched against the first argument. run gets the arguments from the verb onward, and
// help is one line of the usage listing.
struct Verb {
    const char* name;
    int (*run)(int, char**);
    const char* help;
};

// Table order is both the order of the usage lines and the order in which names are tried.
const Verb kVerbs[] = {
    {"dump", DumpMain, "dump FILE           print a declaration file (E1 or E2) as JSON"},
    {"clear", ClearMain, "clear ...           compute the clearance of a declaration"},
    {"e2", E2Main, "e2 [--edition Y] FILE  recompute a stored E2 declaration (rows and totals) as JSON"},
    {"pdf", PdfMain, "pdf FILE -o OUT.pdf [--a3] [--pages 1,3] | pdf --all DIR -o FOLDER   print declarations to PDF"},
    {"statement", StatementMain, "statement FILE -o OUT.pdf   the clearance statement page as PDF"},
    {"print", PrintMain,
     "print FILE... | --all DIR [--printer NAME] [--a3] [--duplex] [--copies N] [--pages 1,3] [--statement]   "
     "print declarations"},
    {"form", FormMain, "form [--edition Y] [--json]   every box of the E1 and E2 forms, its code, place, caption"},
};

int Usage(FILE* to) {
    std::fprintf(to, "usage: kestrana-calc VERB [ARGS]\n");
    for (const auto& v : kVerbs) std::fprintf(to, "  %s\n", v.help);
    // Usage written to stderr answers an error and exits 2; usage written to stdout answers a
    // request for help and exits 0.
    return to == stderr ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(stderr);
    if (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help"))
        return Usage(stdout);
    for (const auto& v : kVerbs)
        if (!std::strcmp(argv[1], v.name)) return v.run(argc - 1, argv + 1);
    std::fprintf(stderr, "kestrana-calc: unknown verb '%s'\n", argv[1]);
    return Usage(stderr);
}
