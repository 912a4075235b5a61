#pragma once
// One QApplication for every test of the binary.
#include <QApplication>

#include "support/qt_app.h"

namespace kestrana {
inline void App() { test::SharedApp("test_e1window"); }
}  // namespace kestrana
