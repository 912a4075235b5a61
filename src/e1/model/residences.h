#pragma once
// The residences of the form (the main one and two secondary ones) and the
// codes of their tick boxes: the one table the E1 window's residences table
// and fast entry's group "Κωδικοί πίνακα ιδιοκατοίκησης" are both built from,
// so a tick means the same residence in both.
#include <array>

namespace kestrana {

struct ResidenceRow {
    const char* name;           // fast entry's row: "1η Κατοικία"
    const char* formHeading;    // the form's column: "Κύρια κατοικία"
    int leased;                 // rented (the main residence: rented or freely granted)
    const char* leasedCaption;  // the form's caption of that tick
    int granted;                // freely granted ("Παραχ."); 0: the form asks it with `leased`
    int detached;               // detached house (+20%)
    int postalCode;             // the whole-number box of its postal code
};

inline constexpr std::array<ResidenceRow, 3> kResidenceRows = {{
    {"1η Κατοικία", "Κύρια κατοικία", 203, "NAI", 0, 240, 208},
    {"2η Κατοικία", "Δευτερεύουσα κατοικία 1", 207, "Μίσθωση", 204, 241, 205},
    {"3η Κατοικία", "Δευτερεύουσα κατοικία 2", 209, "Μίσθωση", 205, 242, 206},
}};

}  // namespace kestrana
