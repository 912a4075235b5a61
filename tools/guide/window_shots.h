#pragma once
// Pictures of the program's real windows for the guide, taken offscreen: the
// windows are made and wired as the program entry does, filled by typing
// into their boxes, and grabbed. Modal windows are grabbed while they show.
#include <QImage>
#include <string>

namespace kestrana {

struct Edition;

struct WindowShots {
    QImage main;       // the main window with its welcome tiles
    QImage e1;         // an E1 page with values, inside the main window
    QImage statement;  // the clearance statement of that declaration
    QImage fastEntry;  // fast entry with a few codes
    QImage e2;         // the E2 window with a row
    QImage printing;   // the print settings
};

// `shippedDir` holds WParams with the page pictures (the build's program
// folder); nothing is written there.
WindowShots TakeWindowShots(const Edition& edition, const std::string& shippedDir);

}  // namespace kestrana
