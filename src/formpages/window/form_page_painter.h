#pragma once
// Draws one E1 form page from the form model: paper, heading bands,
// captions, code numbers and box frames.
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

namespace kestrana {

class FormModel;
struct Edition;

// Height of a page picture kFormPictureWidth wide (the A4 proportion).
int FormPictureHeight();

// The cents box of a printed amount: this many dots at the right of its box.
inline constexpr double kCentsBoxWidth = 18;

// Page 1..4 drawn in page dots (794 x 1123) with the painter as it is. The
// `printed` page also marks the cents box of every amount box and prints
// each tick box's caption, which the window's tick boxes show themselves.
void PaintFormPage(QPainter& painter, const FormModel& model, int page, bool printed,
                   std::vector<std::string>* cutTexts = nullptr);

// Page 1..4 rendered kFormPictureWidth dots wide. Texts too long for their
// place even when shrunk are cut with an ellipsis and listed in `cutTexts`.
QImage RenderFormPage(const FormModel& model, const Edition& edition, int page,
                      std::vector<std::string>* cutTexts = nullptr);

}  // namespace kestrana
