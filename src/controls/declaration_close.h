#pragma once
// Closing a declaration with unsaved changes, the same for the E1 and E2
// windows and for fast entry: which question comes, what each answer leads
// to. The decision is a table of steps; the windows only ask and save.
#include <functional>

namespace kestrana {

class UserDialogs;

// How the user asked to leave. Both ask the same one question: whether to
// save first, or not to leave after all.
enum class CloseTrigger {
    Escape,  // Esc in a declaration window
    Close,   // the close box, "Έξοδος", the end of the program
};

enum class CloseStep {
    AskSave,  // kCloseQuestion: save before leaving? (Ναι / Όχι / Άκυρο)
    Save,     // the window saves
    Close,    // done: the window closes
    Stay,     // done: the window stays open with its changes
};

// The user's answer to the question, or how a save went (Yes: nothing
// unsaved is left; No: the save failed, was refused or wrote nothing, and
// the changes are still there). Cancel: the user called the close off.
enum class CloseAnswer { Yes, No, Cancel };

CloseStep FirstCloseStep(CloseTrigger trigger, bool modified);
CloseStep NextCloseStep(CloseStep step, CloseAnswer answer);
// The question of an asking step; nullptr for the others.
const char* CloseQuestionOf(CloseStep step);

// Runs the steps with the user: asks through `dialogs`, saves with `save`
// (true when nothing unsaved is left afterwards). True when the window may close.
bool ConfirmClose(CloseTrigger trigger, bool modified, UserDialogs& dialogs, const std::function<bool()>& save);

}  // namespace kestrana
