#pragma once
// The seam through which a declaration window asks for the clearance
// statement of its own computation to be shown.
#include "statement/statement_header.h"

class QWidget;

namespace kestrana {

struct EngineState;

class StatementOpener {
public:
    virtual ~StatementOpener() = default;
    // Shows the statement of these engine results modally over `parent`.
    virtual void Open(const EngineState& results, const StatementHeader& header, QWidget* parent) = 0;
};

}  // namespace kestrana
