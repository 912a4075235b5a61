#pragma once
// A second process on the same folder for the tests of two workstations:
// forked, so it shares nothing with the test but the files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kestrana {

// A process that runs `work`, tells the parent it is done, then waits to be
// killed (as a program left open, or one that crashes).
class OtherProcess {
public:
    explicit OtherProcess(const std::function<void()>& work) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            work();
            const char done = 1;
            if (::write(ready[1], &done, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char done = 0;
        if (pid_ < 0 || ::read(ready[0], &done, 1) != 1) Kill();
        ::close(ready[0]);
    }
    ~OtherProcess() { Kill(); }
    pid_t Pid() const { return pid_; }
    // SIGKILL: nothing of it runs after this, no lock is let go.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace kestrana
