// kestrana-calc e2 [--edition 2018|2019] FILE.dta: a stored E2 declaration
// recomputed as the E2 window does when it opens it (the months and amounts
// of every table-1 row, then the four totals), as JSON on stdout.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "e2/model/e2_document_io.h"
#include "editions/edition.h"
#include "records/e2_record.h"
#include "records/record_files.h"
#include "records/record_json.h"
#include "verbs.h"

namespace kestrana {
namespace {

const char* const kUsage = "usage: kestrana-calc e2 [--edition 2018|2019] FILE.dta\n";

std::string Amount(double v) { return Real48Text(v); }

// Row texts and amounts come from the loaded document and column marks from the recomputed record.
// "totals" comes from the document and "storedTotals" from the bytes as read, so a reader can
// compare the two.
std::string E2Json(const E2Record& stored, const E2Document& doc, const E2Record& recomputed, const E2Notices& notices,
                   const Edition& edition) {
    std::string out = "{\n";
    // Each call appends one indented key-value pair with a trailing comma unless `last` is set.
    // Only "messages" passes true, so it must stay the final field.
    auto field = [&](const char* name, const std::string& value, bool last = false) {
        out += "  ";
        AppendJsonString(out, name);
        out += ": " + value + (last ? "\n" : ",\n");
    };
    field("kind", JsonString("E2"));
    field("edition", std::to_string(edition.year));
    field("AFM", JsonString(stored.TaxNumber()));
    field("Surname", JsonString(stored.GetText("edBigName")));
    field("FirstName", JsonString(stored.GetText("edName")));
    field("automaticCalculation", doc.AutoCalc() ? "true" : "false");
    out += "  \"rows\": [\n";
    // Rows run from 1 to kE2Table1Rows inclusive; only the last row closes without a comma so the
    // array stays valid JSON.
    for (int row = 1; row <= kE2Table1Rows; ++row) {
        auto text = [&](E2RowField f) { return JsonString(doc.Value(doc.RowBox(row, f)).text); };
        auto amount = [&](E2RowField f) { return Amount(doc.Amount(doc.RowBox(row, f))); };
        const auto marks = recomputed.ColumnMarks(row);
        out += "    {\"row\": " + std::to_string(row) + ", \"location\": " + text(kRowLocation) +
               ", \"leaseType\": " + text(kRowLeaseType) + ", \"start\": " + text(kRowStart) +
               ", \"end\": " + text(kRowEnd) + ", \"months\": " + amount(kRowMonths) +
               ", \"rent\": " + amount(kRowRent) + ", \"share\": " + text(kRowShare) +
               ", \"leasing\": " + amount(kRowLeasing) + ", \"freeGrant\": " + amount(kRowFreeGrant) +
               ", \"ownUse\": " + amount(kRowOwnUse) + ", \"uncollected\": " + amount(kRowUncollected) +
               ", \"columnMarks\": [";
        for (size_t k = 0; k < marks.size(); ++k) out += (k ? ", " : "") + std::to_string(marks[k]);
        out += row < kE2Table1Rows ? "]},\n" : "]}\n";
    }
    out += "  ],\n";
    // `valueOf` maps an index 1 to 4 to an amount. For example, doc.Amount("edTotal1") through
    // doc.Amount("edTotal4") give "[a, b, c, d]".
    auto totals = [&](auto valueOf) {
        std::string t = "[";
        for (int k = 1; k <= 4; ++k) t += (k > 1 ? ", " : "") + Amount(valueOf(k));
        return t + "]";
    };
    field("totals", totals([&](int k) { return doc.Amount("edTotal" + std::to_string(k)); }));
    field("storedTotals", totals([&](int k) { return stored.GetReal("edTotal" + std::to_string(k)); }));
    std::string messages = "[";
    for (size_t i = 0; i < notices.size(); ++i) messages += (i ? ", " : "") + JsonString(notices[i]);
    field("messages", messages + "]", true);
    return out + "}\n";
}

}  // namespace
}  // namespace kestrana

int E2Main(int argc, char** argv) {
    using namespace kestrana;
    const Edition* edition = &Edition2019();
    std::string file;
    for (int i = 1; i < argc; ++i) {
        // An `--edition` with no year after it fails this test and is then rejected by the next
        // branch, because it starts with '-'.
        if (!std::strcmp(argv[i], "--edition") && i + 1 < argc) {
            const std::string year = argv[++i];
            if (year == "2019") edition = &Edition2019();
            else if (year == "2018") edition = &Edition2018();
            else {
                std::cerr << "kestrana-calc e2: unknown edition '" << year << "' (2018 or 2019)\n" << kUsage;
                return 2;
            }
        } else if (argv[i][0] == '-' || !file.empty()) {
            std::cerr << "kestrana-calc e2: unexpected '" << argv[i] << "'\n" << kUsage;
            return 2;
        } else {
            file = argv[i];
        }
    }
    if (file.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    E2Record stored;
    try {
        // Exactly E2Record::kSize bytes are taken into the record. Any error from reading arrives
        // as an exception and ends with exit code 1.
        ReadFilePrefix(file, stored.Data(), E2Record::kSize);
    } catch (const std::exception& e) {
        std::cerr << "kestrana-calc e2: " << file << ": " << e.what() << "\n";
        return 1;
    }
    E2Document doc(E2FormModel(*edition));
    // Loading the record fills the document as the window does. Anything it reports is kept and
    // printed as "messages".
    const E2Notices notices = E2DocumentFromRecord(stored, doc, *edition);
    // Starting from a copy means whatever E2RecordFromDocument does not write keeps the stored
    // bytes.
    E2Record recomputed = stored;
    // On a failed write-back the error goes to stderr and no JSON is printed.
    if (const E2RecordOutcome outcome = E2RecordFromDocument(doc, recomputed, *edition); !outcome.ok) {
        std::cerr << "kestrana-calc e2: " << file << ": " << outcome.error << "\n";
        return 1;
    }
    std::cout << E2Json(stored, doc, recomputed, notices, *edition);
    return 0;
}
