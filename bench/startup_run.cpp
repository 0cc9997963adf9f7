// Runs one program for the start-up script and times it from outside, as the user meets it:
// from just before the start to its first pop-up menu mapped and painted on the X server. The
// program is then asked to end (SIGTERM, untimed) and its peak resident memory comes from wait4.
// One small process in between, because a shell, timeout and GNU time around each run add
// about 25 ms of process starts on a slow machine, which flattens the ratio between programs.
//
// "Painted" is observed with DAMAGE: pop-up menus are override-redirect children of the root,
// so SubstructureNotify on the root reports their creation and mapping, and a damage object
// made at creation reports every drawing into them. A pop-up counts as painted once the
// drawing since its MapNotify covers its whole area.
//
// usage: startup_run RESULT_FILE TIMEOUT_SECONDS PROGRAM [ARGUMENT...]
// Writes "<microseconds to painted> <peak RSS KiB>" to RESULT_FILE. Exit status: 0 once the
// menu was painted and the program ended; 1 when it ended or crashed before; 124 when no menu
// came within the timeout (it is killed); 2 for wrong arguments or no display.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

long long microsecondsNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// A window can go between its CreateNotify and the requests about it.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

struct Popup {
    Window id = None;
    bool mapped = false;
    Region drawn = nullptr;
};

class PopupWatch {
public:
    explicit PopupWatch(Display* display) : m_display(display) {}
    ~PopupWatch() {
        for (Popup& p : m_popups)
            XDestroyRegion(p.drawn);
    }
    PopupWatch(const PopupWatch&) = delete;
    PopupWatch& operator=(const PopupWatch&) = delete;

    void setDamageEvent(int base) { m_damageEvent = base + XDamageNotify; }
    // True once a mapped pop-up's drawing covers it.
    bool handle(const XEvent& e) {
        switch (e.type) {
        case CreateNotify:
            if (e.xcreatewindow.override_redirect)
                add(e.xcreatewindow.window);
            return false;
        case MapNotify:
            if (e.xmap.override_redirect)
                if (Popup* p = add(e.xmap.window)) {
                    p->mapped = true;
                    XDestroyRegion(p->drawn);
                    p->drawn = XCreateRegion();
                }
            return false;
        case UnmapNotify:
            if (Popup* p = find(e.xunmap.window))
                p->mapped = false;
            return false;
        default:
            break;
        }
        if (e.type != m_damageEvent)
            return false;
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        Popup* p = find(d.drawable);
        if (p == nullptr || !p->mapped)
            return false;
        XRectangle area = d.area;
        XUnionRectWithRegion(&area, p->drawn, p->drawn);
        return XRectInRegion(p->drawn, 0, 0, d.geometry.width, d.geometry.height) == RectangleIn;
    }

private:
    Popup* find(Window id) {
        for (Popup& p : m_popups)
            if (p.id == id)
                return &p;
        return nullptr;
    }
    Popup* add(Window id) {
        if (Popup* p = find(id))
            return p;
        // Freed with the window; made before the program can draw into it.
        XDamageCreate(m_display, id, XDamageReportRawRectangles);
        XFlush(m_display);
        m_popups.push_back({id, false, XCreateRegion()});
        return &m_popups.back();
    }

    Display* m_display;
    int m_damageEvent = -1;
    std::vector<Popup> m_popups;
};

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
    Display* display = XOpenDisplay(nullptr);
    int damageBase = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageBase, &damageError)) {
        std::fprintf(stderr, "startup_run: no X display with DAMAGE\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    PopupWatch watch(display);
    watch.setDamageEvent(damageBase);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so that the end also reaches whatever it started.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);

    const long long start = microsecondsNow();
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, argv[3], nullptr, &attr, argv + 3, environ)) {
        std::fprintf(stderr, "startup_run: cannot start %s: errno %d\n", argv[3], error);
        return 127;
    }
    posix_spawnattr_destroy(&attr);

    const long long deadline = start + timeoutSeconds * 1000000LL;
    long long painted = 0;
    int status = 0;
    rusage usage{};
    bool ended = false;
    while (painted == 0) {
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (watch.handle(e) && painted == 0)
                painted = microsecondsNow();
        }
        if (painted != 0)
            break;
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            ended = true;
            break;
        }
        const long long left = deadline - microsecondsNow();
        if (left <= 0)
            break;
        // Woken by the X server, or after a millisecond at most to look at the child.
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 1);
    }
    if (!ended) {
        // Untimed: what the program does on its way out is no part of its start.
        kill(-pid, painted != 0 ? SIGTERM : SIGKILL);
        const long long patience = microsecondsNow() + 5000000;
        while (wait4(pid, &status, WNOHANG, &usage) != pid) {
            if (microsecondsNow() > patience) {
                kill(-pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                break;
            }
            const timespec nap{0, 2000000};
            nanosleep(&nap, nullptr);
        }
        kill(-pid, SIGKILL); // anything it left behind
    }
    XCloseDisplay(display);

    if (painted == 0) {
        if (ended)
            std::fprintf(stderr, "startup_run: %s ended (status %d) before its menu came\n",
                         argv[3], status);
        return ended ? 1 : 124;
    }
    if (std::FILE* out = std::fopen(resultFile, "w")) {
        std::fprintf(out, "%lld %ld\n", painted - start, usage.ru_maxrss);
        std::fclose(out);
    } else {
        std::perror(resultFile);
        return 1;
    }
    return 0;
}
