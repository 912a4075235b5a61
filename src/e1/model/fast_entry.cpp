/*
 * Turns a declaration's code table into what fast entry shows, and turns what the user typed back
 * into code entries. OpenFastEntry sorts the record's codes and splits them into ticks (codes
 * FastEntryHasTick accepts) and text rows. FastEntryCodesForSave and FastEntryCodesForClearance
 * read ticks and rows back into entries, ticks first, and stop at the first bad row with its
 * message and no entries. FastEntryRecord writes entries over the opened record's code table.
 * FastEntryDocument loads that record with an empty table and then fills the entries in through
 * FillFromCodes, keeping codes without a box as extra codes.
 */
#include "e1/model/fast_entry.h"

#include <algorithm>
#include <string_view>

#include "e1/model/e1_document_io.h"
#include "e1/model/residences.h"
#include "records/amount_text.h"
#include "records/e1_box_names.h"
#include "records/entry_checks.h"

namespace kestrana {

const std::vector<FastEntryTickRow>& FastEntryFirstPageTicks() {
    // The 0 and -1 spouse markers never match a code, because FastEntryHasTick refuses every code
    // at or below 0 before it looks here.
    static const std::vector<FastEntryTickRow> rows = {{327, 328}, {319, 320}, {23, 24},   {329, 0},   {330, 0},
                                                       {331, 0},   {27, 28},   {11, 12},   {13, 14},   {15, 16},
                                                       {19, 20},   {21, 22},   {25, 26},   {7, 8},     {617, 0},
                                                       {385, 386}, {29, -1},   {905, 906}, {911, 912}, {1, 2}};
    return rows;
}

const char* const kFastEntryTooManyCodesMessage =
    "Έχετε συμπληρώσει πάρα πολλούς κωδικούς: η δήλωση χωράει έως 150. Δεν αποθηκεύτηκε τίποτα.";

std::string CodeNotValidMessage(std::string_view code, int lowest, int highest) {
    return "Ο κωδικός «" + std::string(code) + "» δεν είναι έγκυρος: οι κωδικοί είναι αριθμοί από " +
           std::to_string(lowest) + " έως " + std::to_string(highest) + ".";
}

std::string AmountWithoutCodeMessage(std::string_view amount) {
    return "Το ποσό " + std::string(amount) + " δεν έχει κωδικό: συμπληρώστε τον κωδικό του ή σβήστε το ποσό.";
}

std::string DuplicateCodeMessage(std::string_view code) {
    return "Ο κωδικός " + std::string(code) + " υπάρχει ήδη στη λίστα.";
}

// Codes at or below 0 are refused first, so the table's placeholders never count as tick boxes.
// Any other code has a tick when any first-page row or any residence column carries it.
bool FastEntryHasTick(int code) {
    if (code <= 0) return false;
    for (const FastEntryTickRow& r : FastEntryFirstPageTicks())
        if (r.taxpayer == code || r.spouse == code) return true;
    for (const ResidenceRow& home : kResidenceRows)
        if (code == home.leased || code == home.granted || code == home.detached) return true;
    return false;
}

FastEntryView OpenFastEntry(E1Record& record) {
    // Sorted in place, as the file is kept afterwards.
    for (int i = 0; i < E1Record::kCodeCount; ++i) {
        // A pairwise exchange sort over every slot. Only pairs where both codes are positive are
        // compared, so empty entries (code 0) keep their slots while the used entries around them
        // end up ascending. Example: codes 5, 0, 3 become 3, 0, 5.
        for (int k = i + 1; k < E1Record::kCodeCount; ++k) {
            // Slot i is read again on each pass of k, because a swap may have just changed it.
            const CodeEntry a = record.GetCode(i);
            const CodeEntry b = record.GetCode(k);
            if (a.code > 0 && b.code > 0 && b.code < a.code) {
                record.SetCode(i, b.code, b.value);
                record.SetCode(k, a.code, a.value);
            }
        }
    }
    FastEntryView view;
    for (const CodeEntry& entry : record.UsedCodes()) {
        // The postal code of box 205 is a row, so saving keeps it.
        if (!IsPostalCode205(entry) && FastEntryHasTick(entry.code)) {
            view.ticked.push_back(entry.code);
            continue;
        }
        // Every other entry becomes an editable row with its code in digits and its formatted
        // amount, which FastEntryCodesForSave reads back.
        view.rows.push_back({CodeDigits(entry.code), FormatAmount(entry.value)});
    }
    return view;
}

namespace {

// Text with no digit at all is refused without being parsed.
bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

// A row's code, from `lowest` to 1000; the message when it is none.
std::optional<int> ReadCode(std::string_view text, int lowest, std::string& error) {
    const std::string_view code = TrimBlanks(text);
    const std::optional<int64_t> n = HasDigit(code) ? WholeInProgressValue(code) : std::nullopt;
    // The upper bound is always 1000; only the lower bound differs, 1 for a save and 0 for a
    // clearance. The message quotes the text as typed, before trimming.
    if (!n || *n < lowest || *n > 1000) {
        error = CodeNotValidMessage(text, lowest, 1000);
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

// A row's amount, read as an amount box reads it; the message when it is none.
std::optional<double> ReadAmount(int code, std::string_view text, std::string& error) {
    const std::string_view amount = TrimBlanks(text);
    const std::optional<double> v = HasDigit(amount) ? AmountInProgressValue(amount) : std::nullopt;
    // The message names the box by the code already read for this row.
    if (!v) error = NotAnAmountMessage(CodeBoxTitle(code), text);
    return v;
}

}  // namespace

FastEntryCodes FastEntryCodesForSave(const std::vector<int>& ticked, const std::vector<FastEntryRow>& rows) {
    FastEntryCodes out;
    // Ticked codes go in unchecked, each with the value 1, ahead of every row.
    for (int code : ticked) out.entries.push_back({static_cast<int16_t>(code), 1.0});
    for (const FastEntryRow& row : rows) {
        // An amount is never dropped for want of a code.
        if (row.code.empty() && !row.amount.empty()) return {{}, AmountWithoutCodeMessage(row.amount)};
        // A code without an amount is skipped without a message, unlike an amount without a code.
        if (row.code.empty() || row.amount.empty()) continue;
        // A stored code is a 16-bit number and 0 marks an empty entry.
        const std::optional<int> code = ReadCode(row.code, 1, out.error);
        // Every refusal returns an empty entry list, so a caller never gets part of the rows.
        if (!code) return {{}, out.error};
        const std::optional<double> amount = ReadAmount(*code, row.amount, out.error);
        if (!amount) return {{}, out.error};
        // An amount the file would not give back as shown stops the save here, before any write.
        if (!FileKeepsShownAmount(*amount)) return {{}, AmountRangeMessage(CodeBoxTitle(*code))};
        out.entries.push_back({static_cast<int16_t>(*code), *amount});
    }
    // The count is checked only after all rows are read, so a bad row's message takes precedence
    // over this one; ticks count toward the limit too.
    if (out.entries.size() > static_cast<size_t>(E1Record::kCodeCount)) return {{}, kFastEntryTooManyCodesMessage};
    return out;
}

FastEntryCodes FastEntryCodesForClearance(const std::vector<int>& ticked, std::vector<FastEntryRow>& rows) {
    FastEntryCodes out;
    for (int code : ticked) out.entries.push_back({static_cast<int16_t>(code), 1.0});
    for (FastEntryRow& row : rows) {
        if (row.code.empty()) {
            if (!row.amount.empty()) return {{}, AmountWithoutCodeMessage(row.amount)};
            continue;
        }
        // Unlike the save, the code is read even when the amount is empty, so an unreadable code
        // stops the clearance, and code 0 is accepted.
        const std::optional<int> code = ReadCode(row.code, 0, out.error);
        if (!code) return {{}, out.error};
        if (row.amount.empty()) continue;
        const std::optional<double> value = ReadAmount(*code, row.amount, out.error);
        if (!value) return {{}, out.error};
        double v = *value;
        // Rows are taken by reference so the capped amount is written back into the row the user
        // sees: 4500 typed for 067 enters as 3000 and the row then shows "3000".
        if ((*code == 67 || *code == 68) && v > 3000) {
            v = 3000;
            row.amount = "3000";
        }
        out.entries.push_back({static_cast<int16_t>(*code), v});
    }
    return out;
}

E1Record FastEntryRecord(const E1Record& opened, const FastEntryIdentity& identity,
                         const std::vector<CodeEntry>& entries) {
    E1Record updated = opened;
    updated.SetText(e1box::kSurname, identity.surname);
    updated.SetText(e1box::kTaxNumber, identity.taxNumber);
    updated.SetBool(e1box::kMarried, identity.married);
    updated.ClearCodes();
    // Entries are written from slot 0 onward; any beyond kCodeCount are dropped without a message.
    for (size_t k = 0; k < entries.size() && k < static_cast<size_t>(E1Record::kCodeCount); ++k)
        updated.SetCode(static_cast<int>(k), entries[k].code, entries[k].value);
    return updated;
}

void FastEntryDocument(const E1Record& opened, const FastEntryIdentity& identity, const std::vector<CodeEntry>& entries,
                       E1Document& document) {
    // The base record has an empty code table, so DocumentFromRecord sets up only the identity and
    // other fields, and the codes arrive afterwards as stored values.
    E1Record base = FastEntryRecord(opened, identity, {});
    DocumentFromRecord(base, document, true);
    FillFromCodes(document, entries, {}, {CodeFill::Values::Stored, true});
}

}  // namespace kestrana
