#pragma once
// The program's icon, drawn here at each size so that small sizes stay sharp:
// a form page on a card of the edition's colour, with the edition's year on
// it from 32 pixels up. The build writes it into the icon theme; the
// program's windows show the same drawing.
#include <QIcon>
#include <QImage>
#include <string>

namespace kestrana {

// `yy` is the edition's short year ("19", "18").
QImage ProgramIcon(const std::string& yy, int size);

// Every size the build installs, for the windows' own icon.
QIcon ProgramIconSet(const std::string& yy);

// The sizes of the icon theme (pixels).
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace kestrana
