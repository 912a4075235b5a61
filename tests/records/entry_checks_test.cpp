// What every number box takes: the largest amount a declaration file holds
// to the cent, and the texts an amount or whole-number box may show.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "records/amount_text.h"
#include "records/entry_checks.h"
#include "records/real48.h"

namespace kestrana {
namespace {

// The amount of `cents` as a box shows it, through the file and back: the
// same text and the same value.
bool FileGivesBack(long long cents) {
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld,%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    const double shown = *ParseAmount(text);
    const double back = DecodeReal48(EncodeReal48(shown));
    return FormatAmount(back) == FormatAmount(shown) && RoundAmountToCents(back) == shown;
}

// The bound is exact: every amount up to it comes back from the file as it
// was shown (around each power of two, where the file's step doubles, and
// at random), and the first cent beyond it does not.
TEST(EntryChecks, TheFileHoldsEveryAmountUpToTheBoundToTheCent) {
    const long long bound = static_cast<long long>(kMaxFileAmount) * 100;
    EXPECT_EQ(kMaxFileAmount, 8589934592.0);
    for (int e = 10; e <= 33; ++e) {
        const long long step = (1LL << e) * 100;
        // Just below the bound the file's step is coarsest (1/128): look at every cent there.
        // The sign is a bit of its own: the other side is looked at more sparsely.
        const long long around = e == 33 ? 40000 : 1000;
        for (long long c = step - around; c <= std::min(step + around, bound); ++c) {
            ASSERT_TRUE(FileGivesBack(c)) << c;
            if (c % 7 == 0) {
                ASSERT_TRUE(FileGivesBack(-c)) << -c;
            }
        }
    }
    std::mt19937_64 random(23);
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(FileGivesBack(static_cast<long long>(random() % bound)));
    EXPECT_FALSE(FileGivesBack(bound + 1));  // 8.589.934.592,01 comes back as ,02
    EXPECT_FALSE(FileGivesBack(-bound - 1));

    EXPECT_TRUE(FitsDeclarationFile(kMaxFileAmount));
    EXPECT_TRUE(FitsDeclarationFile(-kMaxFileAmount));
    EXPECT_FALSE(FitsDeclarationFile(8589934592.01));
    EXPECT_FALSE(FitsDeclarationFile(123456789012345.0));
    EXPECT_FALSE(FitsDeclarationFile(INFINITY));
    // What a save may write: within the bound, or beyond it what an older
    // file held (it comes back as shown); never what would come back changed.
    EXPECT_TRUE(FileKeepsShownAmount(DecodeReal48(EncodeReal48(123456789012345.0))));
    EXPECT_FALSE(FileKeepsShownAmount(123456789012345.0));
    EXPECT_FALSE(FileKeepsShownAmount(1e39));
}

TEST(EntryChecks, TextsABoxMayShowWhileTyped) {
    struct Case {
        const char* text;
        std::optional<double> amount;
    } amounts[] = {
        {"", 0.0},
        {"-", 0.0},
        {",", 0.0},
        {"-,", 0.0},
        {"12", 12.0},
        {"12,", 12.0},
        {",5", 0.5},
        {"-,5", -0.5},
        {"-1234,56", -1234.56},
        {"1.234,56", 1234.56},
        {"12.345.678", 12345678.0},
        {"5-", std::nullopt},
        {"--5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,005", std::nullopt},
        {"12.5", std::nullopt},
        {"1.23,4", std::nullopt},
        {".123", std::nullopt},
        {"1 000", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : amounts) {
        EXPECT_EQ(IsAmountInProgress(c.text), c.amount.has_value()) << c.text;
        EXPECT_EQ(AmountInProgressValue(c.text), c.amount) << c.text;
    }
    EXPECT_TRUE(IsWholeInProgress("-12"));
    EXPECT_FALSE(IsWholeInProgress("-12", kByteRange));  // no "-" where nothing is below 0
    EXPECT_FALSE(IsWholeInProgress("1-2"));
    EXPECT_FALSE(IsWholeInProgress("1,5"));
    EXPECT_EQ(WholeInProgressValue("99999999999"), 99999999999);
    EXPECT_EQ(WholeInProgressValue("-"), 0);
    EXPECT_EQ(WholeInProgressValue("7-"), std::nullopt);
}

// The messages are Greek and name the box as the user reads it.
TEST(EntryChecks, MessagesNameTheBox) {
    EXPECT_EQ(CodeBoxTitle(93), "Κωδ. 093");
    EXPECT_EQ(AmountRangeMessage("Κωδ. 302"),
              "Το πεδίο «Κωδ. 302» δέχεται ποσά από -8.589.934.592,00 έως 8.589.934.592,00.");
    EXPECT_EQ(WholeRangeMessage("Εκπρόθεσμη υποβολή, μήνες καθυστέρησης", kByteRange),
              "Το πεδίο «Εκπρόθεσμη υποβολή, μήνες καθυστέρησης» δέχεται ακέραιους αριθμούς από 0 έως 255.");
    EXPECT_EQ(NotAnAmountMessage("Κωδ. 301", "5-"),
              "Το «5-» δεν είναι ποσό για το πεδίο «Κωδ. 301»: ψηφία, το «-» μόνο στην αρχή και το «,» με έως "
              "δύο δεκαδικά.");
    EXPECT_EQ(NotAWholeNumberMessage("", "1,5"), "Το «1,5» δεν είναι ακέραιος αριθμός.");
}

}  // namespace
}  // namespace kestrana
