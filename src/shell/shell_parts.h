#pragma once
// What the main window asks of this machine, in one place.
namespace kestrana {

struct OldInstallPlaces;

// Where this machine keeps an earlier install (platform stand-ins).
OldInstallPlaces CurrentOldInstallPlaces();

}  // namespace kestrana
