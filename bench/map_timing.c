/* Times a command from its start to the first new top-level window mapped on the display: the
 * launch menu of `varnimo --menu` (an override-redirect popup), or a bare Qt program's first
 * window. Sends Escape after each run when asked, so a popped-up menu closes again.
 *
 * usage: map_timing [-e] [-k] RUNS COMMAND [ARGUMENT...]
 *   -e  press Escape (XTest) after each map and wait for the window to go
 *   -k  kill the command after each map (a program that would stay)
 *
 * Prints one line per run: the microseconds from just before fork to the MapNotify. Exit
 * status: 0 when every run mapped a window, 1 when one did not within 5 s, 2 for a missing
 * display or wrong arguments.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static void sleepUs(long microseconds) {
    struct timespec ts = {microseconds / 1000000, (microseconds % 1000000) * 1000};
    nanosleep(&ts, NULL);
}

static long long nowUs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

/* Waits for an event of `type` on the root's children until the deadline; its window, or 0. */
static Window waitFor(Display* dpy, int type, long long deadline) {
    for (;;) {
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == type && type == MapNotify)
                return e.xmap.window;
            if (e.type == type && type == UnmapNotify)
                return e.xunmap.window;
        }
        const long long left = deadline - nowUs();
        if (left <= 0)
            return 0;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, (int)(left / 1000) + 1);
    }
}

int main(int argc, char** argv) {
    int escape = 0, kill_after = 0, i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (strcmp(argv[i], "-e") == 0)
            escape = 1;
        else if (strcmp(argv[i], "-k") == 0)
            kill_after = 1;
        else
            break;
    }
    if (argc - i < 2)
        return 2;
    const int runs = atoi(argv[i]);
    char** command = argv + i + 1;
    Display* dpy = XOpenDisplay(NULL);
    if (dpy == NULL)
        return 2;
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    for (int run = 0; run < runs; ++run) {
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
        }
        const long long start = nowUs();
        const pid_t pid = fork();
        if (pid == 0) {
            /* Only the timings go to our output. */
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0)
                dup2(quiet, STDOUT_FILENO);
            execvp(command[0], command);
            _exit(127);
        }
        const Window mapped = waitFor(dpy, MapNotify, start + 5000000);
        const long long took = nowUs() - start;
        if (mapped == 0) {
            fprintf(stderr, "map_timing: no window within 5 s\n");
            kill(pid, SIGKILL);
            return 1;
        }
        printf("%lld\n", took);
        fflush(stdout);
        if (kill_after)
            kill(pid, SIGTERM);
        if (escape) {
            sleepUs(100000);
            XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Escape), True, CurrentTime);
            XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Escape), False, CurrentTime);
            XFlush(dpy);
            waitFor(dpy, UnmapNotify, nowUs() + 2000000);
        }
        waitpid(pid, NULL, 0);
        sleepUs(100000);
    }
    XCloseDisplay(dpy);
    return 0;
}
