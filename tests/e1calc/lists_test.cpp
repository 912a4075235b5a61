/*
 * Checks the fixed lists behind the income-category pages and the tax-office picker. It pins which
 * page and category box an amount code belongs to, and how many lines each page's list holds per
 * edition, separators included. It also checks how a semicolon-separated tax-office file splits
 * into description and code, and how typed keys fold to the capital letters the office search
 * compares.
 */
#include <gtest/gtest.h>

#include "e1/calc/income_categories.h"
#include "e1/calc/tax_offices.h"
#include "editions/edition.h"
#include "records/cp1253.h"

namespace kestrana {
namespace {

// Each case pairs an amount code with its page (0 to 5) and the category box beside it; 301 is on
// no page, so it gets page -1 and category 0. The cases sit on edges: 659 and 660 are both on page
// 0 yet get boxes 299 and 300, and 351 and 352 on page 5 get 799 and 800.
TEST(IncomeCategories, PagesAndCategoryBoxes) {
    struct Case {
        int amount, page, category;
    };
    for (const Case& c : {Case{659, 0, 299}, Case{660, 0, 300}, Case{620, 1, 400}, Case{657, 2, 499}, Case{618, 3, 600},
                          Case{683, 4, 699}, Case{351, 5, 799}, Case{352, 5, 800}, Case{301, -1, 0}}) {
        EXPECT_EQ(IncomeCategoryPageForAmount(c.amount), c.page) << c.amount;
        EXPECT_EQ(CategoryCodeForAmount(c.amount), c.category) << c.amount;
    }
}

TEST(IncomeCategories, ListSizesAndSeparatorsPerEdition) {
    const Edition& e19 = Edition2019();
    const Edition& e18 = Edition2018();
    const size_t sizes19[6] = {27, 27, 14, 14, 3, 3};
    const size_t sizes18[6] = {24, 24, 9, 10, 3, 3};
    // Index p runs over the six pages; 2018 lists are shorter on pages 0 to 3 (24 against 27 on
    // page 0) and equal on pages 4 and 5.
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(IncomeCategoryList(e19, p).size(), sizes19[p]) << p;
        EXPECT_EQ(IncomeCategoryList(e18, p).size(), sizes18[p]) << p;
    }
    // Separator lines keep their place in the numbering.
    EXPECT_EQ(IncomeCategoryList(e19, 0)[11], std::string(62, '-'));
    EXPECT_EQ(IncomeCategoryList(e19, 0)[12], "Αφορολόγητα κέρδη από ημεδαπά/ΕΕ/ΕΟΧ/ΕΖΕΖ αμοιβαία κεφάλαια");
    // Separator widths differ by list: 62 dashes on page 0, 60 on page 3.
    EXPECT_EQ(IncomeCategoryList(e19, 3)[6], std::string(60, '-'));
    EXPECT_EQ(IncomeCategoryList(e19, 2)[7], "Εκλογική αποζημίωση (Παρ.1 αρθρ. 108 Π.Δ. 26/2012)");
    // The expected text keeps the double space after the first comma exactly as the list holds it.
    EXPECT_EQ(IncomeCategoryList(e19, 0)[17],
              "Πράσινες,  συνδεδεμένες αγροτικές ενισχύσεις μέχρι 12.000 ευρώ αθροιζόμενες");
    EXPECT_EQ(IncomeCategoryList(e18, 0)[6], "Επιδόματα επικίνδυνης εργασίας");
    EXPECT_EQ(IncomeCategoryList(e18, 0)[12], IncomeCategoryList(e19, 0)[12]);
    EXPECT_EQ(IncomeCategoryList(e18, 0)[23], "Λοιπές περιπτώσεις");
    // The trailing space is part of the stored entry and must match.
    EXPECT_EQ(IncomeCategoryList(e18, 2)[8], "Μερίσματα των εταιρειών της παρ. 5 του άρθρου 45 ν. 4141/2013 ");
    EXPECT_EQ(IncomeCategoryList(e18, 3)[9],
              "Εισοδήματα και επιδόματα (Βουλευτών, Δικαστικών κλπ) αυτοτελώς φορολογούμενα");
    EXPECT_EQ(IncomeCategoryList(e19, 5)[0], "ΝΑΤ");
    // A page index past the six gives an empty list rather than failing.
    EXPECT_TRUE(IncomeCategoryList(e19, 6).empty());
}

TEST(TaxOffices, ParseLines) {
    // The input mixes CRLF and LF endings and is turned into CP1253 bytes first, the form the
    // parser reads.
    const std::string bytes = Utf8ToCp1253(
        "Α' ΑΘΗΝΩΝ;1101\r\nΚΑΛΛΙΘΕΑΣ;123456789012345678901234\nNOSEMICOLONLINE_IS_LONGER_THAN_20\r\n;9\r\nΓ;Β;7\n");
    const std::vector<TaxOfficeRow> rows = ParseTaxOffices(bytes);
    // Each line gives a row: text before the first semicolon is the description and the rest the
    // code, cut to 20 characters (24 digits keep 20). A line without a semicolon is all code with
    // an empty description, and ';9' has an empty description and code 9.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].description, "Α' ΑΘΗΝΩΝ");
    EXPECT_EQ(rows[0].code, "1101");
    EXPECT_EQ(rows[1].code, "12345678901234567890");
    EXPECT_EQ(rows[2].description, "");
    EXPECT_EQ(rows[2].code, "NOSEMICOLONLINE_IS_L");
    EXPECT_EQ(rows[3].code, "9");
    EXPECT_EQ(rows[4].description, "Γ");  // before the first ";"
    EXPECT_EQ(rows[4].code, "Β;7");
    // A file that cannot be opened yields no rows rather than an error.
    EXPECT_TRUE(ReadTaxOfficeFile("/nonexistent/Doys.txt").empty());
}

TEST(TaxOffices, SearchKeysByGreekLayout) {
    // Latin letters map by position to Greek capitals: 'u' to Θ, 'j' to Ξ, 'c' to Ψ, 'v' to Ω, and
    // 'w' to Σ, so Σ appears twice in the column.
    const std::u32string latin = U"abgdezhuiklmnjoprstyfxcvwABGDEZHUIKLMNJOPRSTYFXCVW";
    const std::u32string greek = U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΣΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΣ";
    ASSERT_EQ(latin.size(), greek.size());
    for (size_t i = 0; i < latin.size(); ++i) EXPECT_EQ(TaxOfficeSearchKey(latin[i]), greek[i]) << i;
    // Final sigma and accented small vowels fold to some capital in Α..Ω; only the range is
    // checked here.
    for (char32_t c : std::u32string(U"ςάέήίόύώ"))
        EXPECT_TRUE(TaxOfficeSearchKey(c) >= U'Α' && TaxOfficeSearchKey(c) <= U'Ω');
    EXPECT_EQ(TaxOfficeSearchKey(U'λ'), U'Λ');
    // Diaeresis is an accent too: the plain capital, which the search takes.
    for (char32_t c : std::u32string(U"ϊΐ")) EXPECT_EQ(TaxOfficeSearchKey(c), U'Ι');
    for (char32_t c : std::u32string(U"ϋΰ")) EXPECT_EQ(TaxOfficeSearchKey(c), U'Υ');
    // Characters with no Greek counterpart, such as digits and 'q', come back unchanged.
    EXPECT_EQ(TaxOfficeSearchKey(U'5'), U'5');
    EXPECT_EQ(TaxOfficeSearchKey(U'q'), U'q');

    for (char32_t c : std::u32string(U" .09AZqΑΩ")) EXPECT_TRUE(IsTaxOfficeSearchCharacter(c)) << (int)c;
    // Punctuation other than the period, the diaeresis letter ϊ (though the key function folds it)
    // and a CJK ideograph are refused as typed search characters.
    for (char32_t c : std::u32string(U",;-@ϊ\u4e00")) EXPECT_FALSE(IsTaxOfficeSearchCharacter(c)) << (int)c;
}

}  // namespace
}  // namespace kestrana
