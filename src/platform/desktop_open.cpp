#include "platform/desktop_open.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace kestrana {

namespace {

pid_t WaitFor(pid_t pid, int* status, int options) {
    pid_t r;
    do r = ::waitpid(pid, status, options);
    while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

bool OpenWithDesktop(const std::string& opener, const std::string& target, int waitMs) {
    // Everything the children need is made before fork: after it, in a
    // program with threads, only calls that are safe there are made.
    const char* argv[] = {opener.c_str(), target.c_str(), nullptr};
    const pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
        // A child of its own that waits for the opener a moment and then
        // leaves it to the system, so that neither it nor the viewer is
        // tied to the program or left as a zombie of it.
        ::setsid();
        const pid_t open = ::fork();
        if (open < 0) ::_exit(1);
        if (open == 0) {
            ::execv(argv[0], const_cast<char* const*>(argv));
            ::_exit(127);
        }
        const timespec step{0, 20 * 1000 * 1000};
        for (int waited = 0; waited < waitMs; waited += 20) {
            int status = 0;
            if (WaitFor(open, &status, WNOHANG) == open) ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
            ::nanosleep(&step, nullptr);
        }
        ::_exit(0);  // still running: the viewer is open
    }
    int status = 0;
    if (WaitFor(middle, &status, 0) != middle) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kestrana
