// The application object as a window test builds it: scripted dialogs (which
// also run the modal windows), a store over a folder of the test's own and a
// statement opener that records what it was asked to show instead of showing
// it. Declarations belong to the windows under test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "e2/model/e2_calc.h"
#include "editions/edition.h"
#include "engine/engine_state.h"
#include "platform/app_context.h"
#include "platform/scripted_dialogs.h"
#include "platform/statement_opener.h"
#include "records/declarations_store.h"
#include "statement/statement_header.h"

namespace kestrana {

class RecordingStatementOpener : public StatementOpener {
public:
    void Open(const EngineState& state, const StatementHeader& header, QWidget*) override {
        opened.push_back(header);
        results.push_back(state);
    }
    std::vector<StatementHeader> opened;
    std::vector<EngineState> results;  // the engine results each statement was opened with
};

struct TestContext {
    explicit TestContext(const Edition& edition = Edition2019(), std::string baseDir = "")
        : store(std::move(baseDir)), context{edition, dialogs, dialogs, store} {
        context.statements = &statements;
        context.e2Rows = &e2Rows;
    }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    ScriptedDialogs dialogs;
    DeclarationsStore store;
    RecordingStatementOpener statements;
    E2RowState e2Rows;
    AppContext context;
};

}  // namespace kestrana
