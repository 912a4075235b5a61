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
    CloseStep onCancel;
};
constexpr Transition kTransitions[] = {
    {CloseStep::AskSave, CloseStep::Save, CloseStep::Close, CloseStep::Stay},
    // A save that leaves changes behind (refused, failed, the overwrite
    // declined) keeps the window: closing now would throw away what the user
    // asked to keep.
    {CloseStep::Save, CloseStep::Close, CloseStep::Stay, CloseStep::Stay},
};

bool Final(CloseStep step) { return step == CloseStep::Close || step == CloseStep::Stay; }

}  // namespace

CloseStep FirstCloseStep(CloseTrigger, bool modified) { return modified ? CloseStep::AskSave : CloseStep::Close; }

CloseStep NextCloseStep(CloseStep step, CloseAnswer answer) {
    for (const Transition& t : kTransitions) {
        if (t.step != step) continue;
        switch (answer) {
            case CloseAnswer::Yes: return t.onYes;
            case CloseAnswer::No: return t.onNo;
            case CloseAnswer::Cancel: return t.onCancel;
        }
    }
    return step;  // a final step stays where it is
}

const char* CloseQuestionOf(CloseStep step) { return step == CloseStep::AskSave ? kCloseQuestion : nullptr; }

bool ConfirmClose(CloseTrigger trigger, bool modified, UserDialogs& dialogs, const std::function<bool()>& save) {
    CloseStep step = FirstCloseStep(trigger, modified);
    while (!Final(step)) {
        CloseAnswer answer = CloseAnswer::No;
        if (const char* question = CloseQuestionOf(step)) {
            switch (dialogs.AskYesNoCancel(question)) {
                case Answer::Yes: answer = CloseAnswer::Yes; break;
                case Answer::No: answer = CloseAnswer::No; break;
                case Answer::Cancel: answer = CloseAnswer::Cancel; break;
            }
        } else {
            answer = save() ? CloseAnswer::Yes : CloseAnswer::No;
        }
        step = NextCloseStep(step, answer);
    }
    return step == CloseStep::Close;
}

}  // namespace kestrana
