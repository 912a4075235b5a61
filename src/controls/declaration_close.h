#pragma once
// Closing a declaration with unsaved changes, the same for the E1 and E2
// windows and for fast entry: which question comes, what each answer leads
// to. The decision is a table of steps; the windows only ask and save.
#include <functional>

namespace kestrana {

class UserDialogs;

// How the user asked to leave.
enum class CloseTrigger {
    Escape,  // Esc in a declaration window: first asks whether to leave at all
    Close,   // the close box, "Έξοδος", the end of the program
};

enum class CloseStep {
    AskLeave,  // kEscapeQuestion: leave without saving?
    AskSave,   // kCloseQuestion: save before leaving?
    Save,      // the window saves
    Close,     // done: the window closes
    Stay,      // done: the window stays open with its changes
};

// The user's answer to a question, or how a save went (Yes: nothing unsaved
// is left; No: the save failed or wrote nothing and the changes are still there).
enum class CloseAnswer { Yes, No };

CloseStep FirstCloseStep(CloseTrigger trigger, bool modified);
CloseStep NextCloseStep(CloseStep step, CloseAnswer answer);
// The question of an asking step; nullptr for the others.
const char* CloseQuestionOf(CloseStep step);

// Runs the steps with the user: asks through `dialogs`, saves with `save`
// (true when nothing unsaved is left afterwards). True when the window may close.
bool ConfirmClose(CloseTrigger trigger, bool modified, UserDialogs& dialogs, const std::function<bool()>& save);

}  // namespace kestrana
