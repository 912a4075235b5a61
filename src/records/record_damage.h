#pragma once
// Whether a declaration's bytes can be what a save wrote: every text within
// its capacity, every amount within what the file holds to the cent. A file
// that fails is damaged (or no declaration of the kind); computing a
// statement from it would only print nonsense.
#include <string>

namespace kestrana {

class E1Record;
class E2Record;

// The first fault found, in words ("edBigName: text length 200 above its 40
// characters"); empty for a sound record.
std::string E1RecordDamage(const E1Record& record);
std::string E2RecordDamage(const E2Record& record);

}  // namespace kestrana
