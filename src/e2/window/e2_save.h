#pragma once
// Saving and opening an E2 declaration: the window's document and record,
// the context's store and dialogs. No widget is needed, so a save can be
// driven (and interrupted) without a window.
#include <string>

namespace kestrana {

struct AppContext;
class DeclarationSession;
class E2Document;
class E2Record;

struct E2SaveResult {
    bool written = false;        // the file now holds the declaration
    bool clearModified = false;  // written (a declined overwrite leaves the changes unsaved)
};

// SaveE2 (asNew false) and SaveE2As (asNew true, serial number 0): the
// document into `record`, then Tables/E2<afm>.dta replaced whole, asking
// first when it exists. Every failure is shown and leaves the old file as it
// was; a Save As that wrote nothing keeps the record's serial. With a
// session, the file is written through it (lock, change on disk).
E2SaveResult SaveE2Document(AppContext& context, E2Record& record, const E2Document& document, bool asNew,
                            DeclarationSession* session = nullptr);

// ReadE2File and FillE2WindowFromRecord: the stored declaration of the tax
// number into `record` and the document (a missing file loads nothing); a
// short or unreadable file is shown and loads nothing. False on such an error,
// or when the session's lock question was answered no. With a session, a
// recovery copy the user takes is loaded instead (and `recovered` set).
bool OpenE2Document(AppContext& context, E2Record& record, E2Document& document, const std::string& taxNumber,
                    DeclarationSession* session = nullptr, bool* recovered = nullptr);
// The same from the entry of Tables the index listed; a missing entry is an
// error here too.
bool OpenE2Entry(AppContext& context, E2Record& record, E2Document& document, const std::string& fileName,
                 DeclarationSession* session = nullptr, bool* recovered = nullptr);

}  // namespace kestrana
