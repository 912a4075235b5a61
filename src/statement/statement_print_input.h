#pragma once
// What the statement page is printed from: the engine results the window
// shows, its heading and what the user chose in the window. Plain data, so
// the window, the printing service and the headless tool share no objects.
#include "engine/engine_state.h"
#include "statement/statement_cells.h"
#include "statement/statement_header.h"

namespace kestrana {

struct StatementPrintInput {
    EngineState results;
    StatementHeader header;  // the heading labels and the car numbers
    EkaOptions options;      // as ticked in the window (payment in one instalment)
};

}  // namespace kestrana
