#include "controls/declaration_close.h"

#include "platform/user_dialogs.h"
#include "records/declaration_texts.h"

namespace kestrana {

namespace {

// Where each step goes on each answer; a new answer is a new column.
struct Transition {
    CloseStep step;
    CloseStep onYes;
    CloseStep onNo;
};
constexpr Transition kTransitions[] = {
    {CloseStep::AskLeave, CloseStep::AskSave, CloseStep::Stay},
    {CloseStep::AskSave, CloseStep::Save, CloseStep::Close},
    // A save that leaves changes behind (refused, failed) keeps the window:
    // closing now would throw away what the user asked to keep.
    {CloseStep::Save, CloseStep::Close, CloseStep::Stay},
};

bool Final(CloseStep step) { return step == CloseStep::Close || step == CloseStep::Stay; }

}  // namespace

CloseStep FirstCloseStep(CloseTrigger trigger, bool modified) {
    if (!modified) return CloseStep::Close;
    return trigger == CloseTrigger::Escape ? CloseStep::AskLeave : CloseStep::AskSave;
}

CloseStep NextCloseStep(CloseStep step, CloseAnswer answer) {
    for (const Transition& t : kTransitions)
        if (t.step == step) return answer == CloseAnswer::Yes ? t.onYes : t.onNo;
    return step;  // a final step stays where it is
}

const char* CloseQuestionOf(CloseStep step) {
    switch (step) {
        case CloseStep::AskLeave: return kEscapeQuestion;
        case CloseStep::AskSave: return kCloseQuestion;
        default: return nullptr;
    }
}

bool ConfirmClose(CloseTrigger trigger, bool modified, UserDialogs& dialogs, const std::function<bool()>& save) {
    CloseStep step = FirstCloseStep(trigger, modified);
    while (!Final(step)) {
        bool yes = false;
        if (const char* question = CloseQuestionOf(step)) yes = dialogs.AskYesNo(question);
        else yes = save();
        step = NextCloseStep(step, yes ? CloseAnswer::Yes : CloseAnswer::No);
    }
    return step == CloseStep::Close;
}

}  // namespace kestrana
