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
    std::vector<Answer> answers;     // the user's answers, in order
    bool saveLeavesNothing;          // how the save goes, when it runs
    std::vector<std::string> asked;  // the questions, in order
    bool saved;                      // the save ran
    bool closes;
};

// Esc and the close box ask the same one question, which can be called off.
TEST(DeclarationClose, EveryPathAsksOnceAndClosesOnlyWhenNothingIsLost) {
    const std::string save = kCloseQuestion;
    const Answer yes = Answer::Yes, no = Answer::No, cancel = Answer::Cancel;
    const Path paths[] = {
        {"unchanged close", CloseTrigger::Close, false, {}, true, {}, false, true},
        {"unchanged Esc", CloseTrigger::Escape, false, {}, true, {}, false, true},
        {"close, do not save", CloseTrigger::Close, true, {no}, true, {save}, false, true},
        {"close, save", CloseTrigger::Close, true, {yes}, true, {save}, true, true},
        {"close, save fails or is declined", CloseTrigger::Close, true, {yes}, false, {save}, true, false},
        {"close, cancel", CloseTrigger::Close, true, {cancel}, true, {save}, false, false},
        {"Esc, do not save", CloseTrigger::Escape, true, {no}, true, {save}, false, true},
        {"Esc, save", CloseTrigger::Escape, true, {yes}, true, {save}, true, true},
        {"Esc, save fails or is declined", CloseTrigger::Escape, true, {yes}, false, {save}, true, false},
        {"Esc, cancel", CloseTrigger::Escape, true, {cancel}, true, {save}, false, false},
    };
    for (const Path& p : paths) {
        ScriptedDialogs dialogs;
        dialogs.choices.assign(p.answers.begin(), p.answers.end());
        bool saved = false;
        const bool closes = ConfirmClose(p.trigger, p.modified, dialogs, [&] {
            saved = true;
            return p.saveLeavesNothing;
        });
        EXPECT_EQ(closes, p.closes) << p.name;
        EXPECT_EQ(saved, p.saved) << p.name;
        EXPECT_EQ(dialogs.TextsOf(DialogKind::Question), p.asked) << p.name;
        EXPECT_TRUE(dialogs.choices.empty()) << p.name << ": every answer was asked for";
    }
}

TEST(DeclarationClose, FinalStepsStayAndOnlyTheQuestionHasAText) {
    for (CloseStep final : {CloseStep::Close, CloseStep::Stay})
        for (CloseAnswer a : {CloseAnswer::Yes, CloseAnswer::No, CloseAnswer::Cancel})
            EXPECT_EQ(NextCloseStep(final, a), final);
    EXPECT_EQ(CloseQuestionOf(CloseStep::Save), nullptr);
    EXPECT_EQ(CloseQuestionOf(CloseStep::Close), nullptr);
    EXPECT_STREQ(CloseQuestionOf(CloseStep::AskSave), kCloseQuestion);
}

}  // namespace
}  // namespace kestrana
