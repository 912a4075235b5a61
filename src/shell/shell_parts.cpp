/*
 * Fills an OldInstallPlaces with the program-files folder, the login name and this platform's root
 * of user folders, all read at call time.
 */
#include "shell/shell_parts.h"

#include "platform/system_lookups.h"
#include "shell/shell_files.h"

namespace kestrana {

OldInstallPlaces CurrentOldInstallPlaces() {
    OldInstallPlaces places;
    places.programFilesDir = GetProgramFilesDir();
    places.loginName = GetLoginName();
#ifdef _WIN32
    places.usersRoot = "C:\\Users";
#else
    places.usersRoot = "/home";
#endif
    return places;
}

}  // namespace kestrana
