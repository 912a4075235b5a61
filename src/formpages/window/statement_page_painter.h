#pragma once
// Draws the statement form's frames and bands (the picture behind the
// printed statement) from the statement page's design.
#include <QImage>
#include <QPainter>

namespace kestrana {

// In page dots of the A4 page, with the painter as it is.
void PaintStatementForm(QPainter& painter);

// The picture file: 730 x 920 dots from the page's 40,62.
QImage RenderStatementForm();

}  // namespace kestrana
