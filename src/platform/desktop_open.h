#pragma once
// Opening a document or address with the desktop's opener (xdg-open). The
// opener either hands the target to a running desktop and ends at once, or,
// on a desktop without its own service, runs the viewer itself and ends only
// when the viewer is closed; when no viewer is found it ends at once with a
// failure. So its status within a short wait tells whether anything opened.
// No Qt here.
#include <string>

namespace kestrana {

// Runs `opener target` (the opener by its full path) on its own, away from
// the program. True when it ended well within `waitMs`, or still runs then
// (the viewer is up); false when it could not be started or ended with a
// failure. The program never waits for the viewer.
bool OpenWithDesktop(const std::string& opener, const std::string& target, int waitMs);

}  // namespace kestrana
