// Runs one program for the start-up script: wall time from just before the start to its end,
// and its peak resident memory from wait4. One small process in between, because a shell,
// timeout and GNU time around each run add about 25 ms of process starts on a slow machine,
// which flattens the ratio between the programs.
//
// usage: startup_run RESULT_FILE TIMEOUT_SECONDS PROGRAM [ARGUMENT...]
// Writes "<wall microseconds> <peak RSS KiB>" to RESULT_FILE. Exit status: the program's own,
// 128 + signal when a signal ended it, 124 when it ran past the timeout (then it is killed).

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

long long microsecondsNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RESULT_FILE TIMEOUT_SECONDS PROGRAM [ARGUMENT...]\n",
                     argv[0]);
        return 2;
    }
    const char* resultFile = argv[1];
    const long timeoutSeconds = std::strtol(argv[2], nullptr, 10);
    if (timeoutSeconds <= 0) {
        std::fprintf(stderr, "startup_run: bad timeout %s\n", argv[2]);
        return 2;
    }

    // SIGCHLD stays blocked so that sigtimedwait sees the end; the child gets the usual mask.
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &childEnded, &previous);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &previous);
    // Its own process group, so a timeout also ends whatever it started.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    const long long start = microsecondsNow();
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, argv[3], nullptr, &attr, argv + 3, environ)) {
        std::fprintf(stderr, "startup_run: cannot start %s: errno %d\n", argv[3], error);
        return 127;
    }
    posix_spawnattr_destroy(&attr);

    const long long deadline = start + timeoutSeconds * 1000000LL;
    bool timedOut = false;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            std::perror("startup_run: wait4");
            return 1;
        }
        const long long left = deadline - microsecondsNow();
        if (left <= 0) {
            timedOut = true;
            kill(-pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        // Woken by the child's end, or at the latest after 100 ms to look at the clock.
        const long long nap = left < 100000 ? left : 100000;
        const timespec wait{static_cast<time_t>(nap / 1000000),
                            static_cast<long>(nap % 1000000) * 1000};
        sigtimedwait(&childEnded, nullptr, &wait);
    }
    const long long end = microsecondsNow();

    if (std::FILE* out = std::fopen(resultFile, "w")) {
        std::fprintf(out, "%lld %ld\n", end - start, usage.ru_maxrss);
        std::fclose(out);
    } else {
        std::perror(resultFile);
        return 1;
    }
    if (timedOut)
        return 124;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
