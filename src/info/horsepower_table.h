#pragma once
// Taxable horsepower by engine capacity, as the E1 cars page shows it.
#include <array>

namespace kestrana {

struct HorsepowerRange {
    int horsepower;
    int fromCc;  // both bounds included
    int toCc;
};

// Horsepower 4 to 46 in order.
const std::array<HorsepowerRange, 43>& HorsepowerTable();

}  // namespace kestrana
