#pragma once
// The seam through which a declaration window or fast entry shows the
// clearance statement of a computation it has run.
class QWidget;

namespace kestrana {

struct EngineState;
struct StatementHeader;

class StatementOpener {
public:
    virtual ~StatementOpener() = default;
    // Shows the statement of these engine results modally over `parent`.
    virtual void Open(const EngineState& results, const StatementHeader& header, QWidget* parent) = 0;
};

}  // namespace kestrana
