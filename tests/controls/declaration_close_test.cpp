// The close decision of the declaration windows and fast entry, without a
// window: every path from Esc or a close, with the questions asked in order
// and whether the save ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/declaration_close.h"
#include "platform/scripted_dialogs.h"
#include "records/declaration_texts.h"

namespace kestrana {
namespace {

struct Path {
    const char* name;
    CloseTrigger trigger;
    bool modified;
    std::vector<bool> answers;        // the user's answers, in order
    bool saveLeavesNothing;           // how the save goes, when it runs
    std::vector<std::string> asked;   // the questions, in order
    bool saved;                       // the save ran
    bool closes;
};

TEST(DeclarationClose, EveryPathAsksInOrderAndClosesOnlyWhenNothingIsLost) {
    const std::string leave = kEscapeQuestion, save = kCloseQuestion;
    const Path paths[] = {
        {"unchanged close", CloseTrigger::Close, false, {}, true, {}, false, true},
        {"unchanged Esc", CloseTrigger::Escape, false, {}, true, {}, false, true},
        {"close, do not save", CloseTrigger::Close, true, {false}, true, {save}, false, true},
        {"close, save", CloseTrigger::Close, true, {true}, true, {save}, true, true},
        {"close, save fails", CloseTrigger::Close, true, {true}, false, {save}, true, false},
        {"Esc, stay", CloseTrigger::Escape, true, {false}, true, {leave}, false, false},
        {"Esc, leave, do not save", CloseTrigger::Escape, true, {true, false}, true, {leave, save}, false, true},
        {"Esc, leave, save", CloseTrigger::Escape, true, {true, true}, true, {leave, save}, true, true},
        {"Esc, leave, save fails", CloseTrigger::Escape, true, {true, true}, false, {leave, save}, true, false},
    };
    for (const Path& p : paths) {
        ScriptedDialogs dialogs;
        dialogs.answers.assign(p.answers.begin(), p.answers.end());
        bool saved = false;
        const bool closes = ConfirmClose(p.trigger, p.modified, dialogs, [&] {
            saved = true;
            return p.saveLeavesNothing;
        });
        EXPECT_EQ(closes, p.closes) << p.name;
        EXPECT_EQ(saved, p.saved) << p.name;
        EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), p.asked) << p.name;
        EXPECT_TRUE(dialogs.answers.empty()) << p.name << ": every answer was asked for";
    }
}

TEST(DeclarationClose, FinalStepsStayAndOnlyQuestionsHaveTexts) {
    for (CloseStep final : {CloseStep::Close, CloseStep::Stay})
        for (CloseAnswer a : {CloseAnswer::Yes, CloseAnswer::No}) EXPECT_EQ(NextCloseStep(final, a), final);
    EXPECT_EQ(CloseQuestionOf(CloseStep::Save), nullptr);
    EXPECT_EQ(CloseQuestionOf(CloseStep::Close), nullptr);
}

}  // namespace
}  // namespace kestrana
