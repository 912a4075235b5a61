// Fast entry's code rows as typed, of any bytes: one row a line, code and
// amount split at the first tab; a line "+code" ticks that code's box. The
// rows are read for a save and for a clearance; a save that is accepted
// keeps at most 150 entries, writes them into the declaration, each amount
// coming back from the file as it is shown, and opens again with every
// stored entry shown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "e1/model/e1_document.h"
#include "e1/model/fast_entry.h"
#include "e1/model/form_model.h"
#include "editions/edition.h"
#include "records/amount_text.h"
#include "records/e1_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kestrana;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<int> ticked;
    std::vector<FastEntryRow> rows;
    while (!text.empty() && rows.size() < 400) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line[0] == '+') {
            int code = 0;
            for (char c : line.substr(1, 4)) code = code * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
            if (FastEntryHasTick(code)) ticked.push_back(code);
            continue;
        }
        const size_t tab = line.find('\t');
        rows.push_back({std::string(line.substr(0, tab)),
                        tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1))});
    }

    const FastEntryCodes save = FastEntryCodesForSave(ticked, rows);
    std::vector<FastEntryRow> clearanceRows = rows;
    const FastEntryCodes clearance = FastEntryCodesForClearance(ticked, clearanceRows);
    if (clearanceRows.size() != rows.size()) std::abort();
    if (clearance.error.empty()) {
        E1Document document(E1FormModel(Edition2019()));
        FastEntryDocument(E1Record{}, FastEntryIdentity{"123456789", "ΑΒΓ", true}, clearance.entries, document);
    }
    if (!save.error.empty()) return 0;
    if (save.entries.size() > 150) std::abort();
    E1Record record = FastEntryRecord(E1Record{}, FastEntryIdentity{"123456789", "ΑΒΓ", false}, save.entries);
    const std::vector<CodeEntry> stored = record.UsedCodes();
    if (stored.size() > save.entries.size()) std::abort();
    for (size_t k = 0; k < stored.size(); ++k)
        if (FormatAmount(stored[k].value) != FormatAmount(save.entries[k].value)) std::abort();
    const FastEntryView view = OpenFastEntry(record);
    size_t shownCount = view.ticked.size() + view.rows.size();
    if (shownCount != record.UsedCodes().size()) std::abort();
    return 0;
}
