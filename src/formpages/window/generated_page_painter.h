#pragma once
// A generated page by its key: rendered into its picture file, or drawn as
// vectors over the place a print layout gives its picture.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <string>
#include <vector>

#include "report/report_layout.h"

namespace kestrana {

// The picture of an E1 or E2 form page or of the statement form, at the size
// of its file; a null image for any other key. Texts cut to fit are listed in
// `cutTexts`.
QImage RenderPagePicture(const report::PageKey& key, std::vector<std::string>* cutTexts = nullptr);

// The page drawn in its own dots, fitted to `target`; false (nothing drawn)
// for a key of no page painted here.
bool DrawGeneratedPage(QPainter& painter, const QRectF& target, const report::PageKey& key);

}  // namespace kestrana
