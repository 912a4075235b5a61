#pragma once
// Verbs of kestrana-calc; each gets the arguments after the verb (argv[0] is
// the verb itself) and returns the exit status.
int DumpMain(int argc, char** argv);
int ClearMain(int argc, char** argv);
int E2Main(int argc, char** argv);
int PdfMain(int argc, char** argv);
int StatementMain(int argc, char** argv);
int PrintMain(int argc, char** argv);
int FormMain(int argc, char** argv);

#include <filesystem>
#include <string>

#include "records/declaration_kind.h"

namespace kestrana {
class E1Record;
struct Edition;
struct EngineState;
struct StatementHeader;
// Reads an E1 declaration file; throws IoError.
E1Record ReadDeclaration(const std::string& path);
// What the E1 window would hand the engine after loading this record, and
// the statement's heading it would show.
void ClearRecord(const E1Record& record, const Edition& edition, EngineState& st, StatementHeader* header = nullptr);
// Where the printing verbs read WParams: the folders the edition's program
// would use (its working folder, and the shipped data when installed); a
// program folder without WParams (a bare copy of the tool) reads the current
// folder's.
struct ParamFolders {
    std::filesystem::path working, shipped;
};
ParamFolders ParamsBase(const Edition& edition);
// E1 or E2 by the file: its name as the index reads it, else its size.
DeclarationKind KindOfFile(const std::filesystem::path& file);
}  // namespace kestrana
