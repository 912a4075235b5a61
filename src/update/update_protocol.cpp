/*
 * Builds the update server's requests and reads its replies: each script's path and limits, the
 * enable and version answers, the version comparison, the file list's byte total and the progress
 * texts. TransferCounters adds each finished request's bytes to DownloadReceived, so the
 * percentage measures all requests together against DownloadTotal.
 */
#include "update/update_protocol.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "editions/edition.h"

namespace kestrana {

namespace {

// Every file list field ends with this separator, the last one included.
constexpr std::string_view kSeparator = "<br/>";

std::string_view ScriptName(UpdateScript script) {
    switch (script) {
        case UpdateScript::EnableCheck: return "enableinternetcheck.php";
        case UpdateScript::Version: return "getkestraver.php";
        case UpdateScript::FileList: return "httpfilelist.php?cp=*.txt";
        case UpdateScript::Download: return "httpdnld.php";
        case UpdateScript::BrowserDownload: return "dnldnewkestraver.php";
        case UpdateScript::News: return "editorial.html";
    }
    // Reached only for a value outside the enum, giving an empty script name.
    return {};
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A field of the file list as a whole number of bytes (blanks around it
// allowed); nullopt for anything else, a sign or an overflow included.
std::optional<int64_t> WholeNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so value < 0 rejects it; the end check rejects trailing
    // text such as "12kb" or inner blanks.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The next field and its separator taken off the front of `rest`.
std::optional<std::string_view> TakeField(std::string_view& rest) {
    size_t end = rest.find(kSeparator);
    // A field with no separator after it counts as missing, so a list whose last size lacks the
    // separator fails.
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end + kSeparator.size());
    return field;
}

// The runs of digits of a version text without their leading zeros, so that
// numbers of any length compare without overflow: "2019 (ver 2.00)" ->
// "2019", "2", "" (zero).
std::vector<std::string_view> VersionNumbers(std::string_view text) {
    std::vector<std::string_view> numbers;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        while (start < i && text[start] == '0') ++start;
        numbers.push_back(text.substr(start, i - start));
    }
    return numbers;
}

// received * 100 / total to the nearest integer, a half to the even one, at
// most 100.
int Percent(int64_t received, int64_t total) {
    // The 128-bit product cannot overflow. Callers pass total > 0. Example: 1 of 8 gives 100 / 8 =
    // 12, twiceRest 8 == total and 12 is even, so 12; 3 of 8 gives 37, twiceRest 8, 37 is odd, so
    // 38.
    __int128 scaled = static_cast<__int128>(received) * 100;
    __int128 q = scaled / total, twiceRest = (scaled % total) * 2;
    if (twiceRest > total || (twiceRest == total && q % 2 != 0)) ++q;
    return static_cast<int>(std::clamp<__int128>(q, 0, 100));
}

}  // namespace

std::string UpdatePath(const Edition& edition, UpdateScript script) {
    return edition.serverFolder + std::string(ScriptName(script));
}

HttpRequest UpdateRequest(const Edition& edition, UpdateScript script) {
    HttpRequest r;
    r.path = UpdatePath(edition, script);
    r.connectTimeoutMs = 5000;
    // Only the enable check gets 5 s between bytes; the others wait 10 s.
    r.readTimeoutMs = script == UpdateScript::EnableCheck ? 5000 : 10000;
    switch (script) {
        case UpdateScript::EnableCheck:
        case UpdateScript::Version: r.maxBodyBytes = 256; break;
        case UpdateScript::FileList: r.maxBodyBytes = 64 * 1024; break;
        case UpdateScript::Download: r.maxBodyBytes = size_t{256} << 20; break;
        case UpdateScript::News: r.maxBodyBytes = size_t{2} << 20; break;
        // BrowserDownload keeps the default 64 KiB bound.
        case UpdateScript::BrowserDownload: break;
    }
    return r;
}

// The body must be exactly "OK"; a trailing newline fails it.
bool CheckingEnabled(const HttpReply& reply) { return reply.Ok() && reply.body == "OK"; }

std::optional<std::string> ReadVersionReply(std::string_view body) {
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    for (char c : body) {
        auto u = static_cast<unsigned char>(c);
        // Only trailing line ends are stripped; a tab or inner newline rejects the reply, while an
        // empty body passes as an empty version.
        if (u < 0x20 || u == 0x7F) return std::nullopt;
    }
    return std::string(body);
}

bool IsNewerVersion(std::string_view server, std::string_view own) {
    const std::vector<std::string_view> theirs = VersionNumbers(server), ours = VersionNumbers(own);
    // A server text without digits is never newer.
    if (theirs.empty()) return false;
    // A missing number compares as empty, i.e. zero, so "2.0" against "2" is not newer; "2.10"
    // against "2.9" is, since "10" is longer than "9".
    for (size_t i = 0; i < std::max(theirs.size(), ours.size()); ++i) {
        const std::string_view a = i < theirs.size() ? theirs[i] : std::string_view(),
                               b = i < ours.size() ? ours[i] : std::string_view();
        // Digits without leading zeros: the longer is the greater, else the text decides.
        if (a.size() != b.size()) return a.size() > b.size();
        // Equal lengths without leading zeros compare by text as by value.
        if (const int c = a.compare(b); c != 0) return c > 0;
    }
    return false;
}

// Example: "2<br/>a<br/>10<br/>b<br/>5<br/>" gives 15; a count of 0 gives 0, and text after the
// last pair is ignored.
std::optional<int64_t> ReadFileListTotal(std::string_view body) {
    std::string_view rest = body;
    auto countField = TakeField(rest);
    if (!countField) return std::nullopt;
    auto count = WholeNumber(*countField);
    if (!count) return std::nullopt;
    int64_t total = 0;
    for (int64_t i = 0; i < *count; ++i) {
        if (!TakeField(rest)) return std::nullopt;  // the name, unused
        auto sizeField = TakeField(rest);
        if (!sizeField) return std::nullopt;
        auto size = WholeNumber(*sizeField);
        // An overflowing sum gives nullopt rather than a wrapped total.
        if (!size || __builtin_add_overflow(total, *size, &total)) return std::nullopt;
    }
    return total;
}

std::optional<std::string_view> ReadInstallerReply(std::string_view body) {
    // The returned view points into `body`, which must outlive it.
    if (body.size() < kSmallestInstaller) return std::nullopt;
    return body;
}

std::string ThousandsDots(int64_t n) {
    const bool negative = n < 0;
    // Negating through uint64_t keeps the lowest int64_t value exact.
    std::string digits = std::to_string(negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit with a multiple of three digits after it: 1234567 gives
        // "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

TransferView ViewOfTransfer(int64_t received, int64_t total) {
    TransferView v;
    // When more bytes arrived than expected only the percentage is set, 100 by the clamp, or 0 for
    // a zero total.
    if (total < received) {
        v.percent = total > 0 ? Percent(received, total) : 0;
        return v;
    }
    v.received = "Παραλήφθησαν " + ThousandsDots(received) + " Bytes";
    v.total = "από σύνολο " + ThousandsDots(total) + " Bytes";
    if (total > 0) v.percent = Percent(received, total);
    return v;
}

TransferView TransferCounters::TransferEnd() {
    // LastWorkCount, the request in progress, is folded into the running total; DuringTransfer
    // only adds it without storing. Example: total 1000, 200 done, 300 in progress gives 50
    // percent.
    DownloadReceived += LastWorkCount;
    LastWorkCount = 0;  // no transfer in progress now
    return ViewOfTransfer(DownloadReceived, DownloadTotal);
}

TransferView TransferCounters::DuringTransfer() const {
    return ViewOfTransfer(DownloadReceived + LastWorkCount, DownloadTotal);
}

// The address ends the message so the user can copy it.
std::string DownloadPageMessage(const std::string& address) {
    return "Η άμεση εγκατάσταση γίνεται μόνο στα Windows: το πρόγραμμα εγκατάστασης της νέας έκδοσης δεν εκτελείται "
           "σε Linux.\r\n Θα ανοίξει τώρα η σελίδα λήψης στον Web Browser, για να κατεβάσετε από εκεί το πακέτο της "
           "νέας έκδοσης και να το εγκαταστήσετε.\r\n " +
           address;
}

std::string BrowserNotOpenedMessage(const std::string& address) {
    return "Δεν ήταν δυνατό να ανοίξει ο Web Browser.\r\n Κατεβάστε τη νέα έκδοση από τη διεύθυνση:\r\n " + address;
}

std::string UpdateFailedMessage() {
    return "ΠΡΟΣΟΧΗ !! \r\n"
           " Δημιουργήθηκε κάποιο πρόβλημα με την εγγραφή των δεδομένων και η αναβάθμιση δεν έγινε.\r\n"
           " Προσπαθείστε πάλι εκτελώντας τη συντόμευση ως εξής : \r\n"
           " Κάνετε κλικ με το δεξί πλήκτρο του ποντικιού πάνω στο εικονίδιο και επιλέξτε την διαδικασία \r\n"
           "\"εκτέλεση ώς διαχειριστής\" (run as administrator) ";
}

}  // namespace kestrana
