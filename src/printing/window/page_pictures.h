#pragma once
// The pages the program generates, drawn as vectors for the print: the E1
// and E2 form pages, the statement form and the cars table heading.
#include "report/window/report_painter.h"

namespace kestrana {

// Knows every generated picture by name ("E1P3Color18.jpg", "E2P1Color19.jpg",
// "EkaColor13.bmp", "CarsHeading"); false for any other.
report::GeneratedPageDrawer PrintPageDrawer();

}  // namespace kestrana
