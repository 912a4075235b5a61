#pragma once
// The statement page `TfiEkaPrn`: the official statement's frames as the
// layout's picture, its captions as fixed labels and, in value labels, the
// figures the statement window shows. No Qt here.
#include <cstdint>
#include <string>
#include <vector>

#include "report/report_layout.h"
#include "statement/statement_print_input.h"

namespace kestrana {

struct Edition;

// The statement form's picture: "WParams/EkaColor13.bmp", at 40,62, 730 x 920.
inline constexpr char kStatementPicture[] = "EkaColor13.bmp";
inline constexpr report::Rect kStatementPictureRect{40, 62, 730, 920};

// A frame or band of the statement form's picture, in page dots.
enum class StatementBoxStyle { Band, Frame, HeadCell, Rule };
struct StatementBox {
    report::Rect rect;
    StatementBoxStyle style = StatementBoxStyle::Frame;
};
// What the picture draws (the same for both editions).
const std::vector<StatementBox>& StatementFormBoxes();

report::Layout BuildStatementLayout(const Edition& edition);
// Fills the value labels: the cells of the window's main statement and the
// engine results, written as the window writes them (zero amounts blank).
// Gives back the names of the labels it had to fill and `layout` lacks
// (none for the layout of BuildStatementLayout of the same edition).
[[nodiscard]] std::vector<std::string> FillStatementLayout(report::Layout& layout, const StatementPrintInput& input,
                                                           const Edition& edition);

// Captions of the final amounts.
inline constexpr char kFinalPayT[] = "ΤΕΛΙΚΟ ΠΟΣΟ ΠΛΗΡΩΜΗΣ ΥΠΟΧΡΕΟΥ";
inline constexpr char kFinalPayS[] = "ΤΕΛΙΚΟ ΠΟΣΟ ΠΛΗΡΩΜΗΣ ΣΥΖΥΓΟΥ";
inline constexpr char kFinalRefundT[] = "ΤΕΛΙΚΟ ΠΟΣΟ ΕΠΙΣΤΡΟΦΗΣ ΥΠΟΧΡΕΟΥ";
inline constexpr char kFinalRefundS[] = "ΤΕΛΙΚΟ ΠΟΣΟ ΕΠΙΣΤΡΟΦΗΣ ΣΥΖΥΓΟΥ";
inline constexpr char kFinalPayJoint[] = "ΤΕΛΙΚΟ ΠΟΣΟ ΠΛΗΡΩΜΗΣ";
inline constexpr char kFinalRefundJoint[] = "ΤΕΛΙΚΟ ΠΟΣΟ ΕΠΙΣΤΡΟΦΗΣ";
inline constexpr uint32_t kPrintRed = 0xFF0000;
inline constexpr uint32_t kPrintGreen = 0x008000;

// The statement PDF of the edition: "EKA2019/EKA2019.pdf"; edition 2018
// "EKA2017/" + tax number + ".pdf".
std::string StatementPdfPath(const Edition& edition, const std::string& taxNumber);

}  // namespace kestrana
