#pragma once
// The pages the program generates, drawn as vectors for the print: the E1
// and E2 form pages, the statement form and the cars table heading.
#include "report/window/report_painter.h"

namespace kestrana {

// Draws every picture whose key names a generated page; false for any other.
report::GeneratedPageDrawer PrintPageDrawer();

}  // namespace kestrana
