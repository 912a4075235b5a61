#pragma once
// The maker's logo and site, shown by the main window and the about window.
#include <QPixmap>

namespace kestrana {

// The maker's web site, opened by the logo pictures.
inline constexpr char kMakerSite[] = "https://www.kestrana.gr/";

// The maker's logo, drawn at the given height.
QPixmap MakerLogo(int height);

}  // namespace kestrana
