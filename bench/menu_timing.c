/* Times the launch menu from outside, the way a user meets it: a fake Ctrl+Tab press (XTest) to
 * the popped-up menu painted, and a fake Right key in the menu to a section submenu painted.
 *
 * "Painted" is observed with DAMAGE: popup menus are override-redirect children of the root,
 * so SubstructureNotify on the root reports their creation and mapping, and a damage object
 * made at creation reports every drawing into them. A popup counts as painted once the
 * drawing since its MapNotify covers its whole area. Qt creates its windows without a
 * background, so the server draws nothing into them on its own: the drawing is the program's.
 *
 * usage: menu_timing [-n PRESSES] [-t READY_SECONDS] READY_PATH [FIRST_PATH...]
 *
 * A path is the keys, separated by spaces, that lead from the just popped-up menu to a
 * section entry, e.g. "Down Right Down Right Down Down"; a Right key then opens the section.
 * READY_PATH is tried until the program shows its menu and that section (its first open is
 * not timed); then come PRESSES hot key presses, one timed first open of each FIRST_PATH's
 * section, and PRESSES reopenings (Esc, Right) of READY_PATH's section after it has been
 * opened once in that popup.
 *
 * Prints one line per timed press: "hotkey|first|reopen MAP_US PAINTED_US", microseconds from
 * the key press to the MapNotify and to the painted popup. Exit status: 0 when every press got
 * its menu, 1 when a menu did not come (the program is not ready, crashed or hangs), 2 when the
 * display or its extensions are missing or the arguments are wrong.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { KMaxWindows = 512 };

/* Waits that end a run with status 1 when they run out. */
static const long long kShowTimeout = 5000000;
static const long long kRepaintTimeout = 2000000;
/* The program is idle once its popups had no drawing and no mapping for this long. */
static const long long kQuietTime = 40000;

typedef struct {
    Window id;
    int mapped;
    int inSession; /* mapped since the current hot key press */
    long long mapUs;
    long long paintedUs; /* 0 until the drawing since the map covers the window */
    Region drawn;
    unsigned long drawCount;
} Popup;

static Display* dpy;
static Window root;
static int damageEvent;
static Popup popups[KMaxWindows];
static int popupCount;
static Window newest; /* the first popup mapped since watchNewPopup() */
static int watchingNew;
static long long lastActivityUs;

static long long nowUs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

/* A window can go between its CreateNotify and our requests about it. */
static int ignoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static Popup* findPopup(Window id) {
    for (int i = 0; i < popupCount; ++i)
        if (popups[i].id == id)
            return &popups[i];
    return NULL;
}

static Popup* addPopup(Window id) {
    Popup* p = findPopup(id);
    if (p != NULL || popupCount == KMaxWindows)
        return p;
    p = &popups[popupCount++];
    memset(p, 0, sizeof *p);
    p->id = id;
    XDamageCreate(dpy, id, XDamageReportRawRectangles); /* freed with the window */
    p->drawn = XCreateRegion();
    XFlush(dpy); /* before the program can draw into it */
    return p;
}

static void removePopup(Window id) {
    Popup* p = findPopup(id);
    if (p == NULL)
        return;
    XDestroyRegion(p->drawn);
    *p = popups[--popupCount];
}

static int sessionPopupsOpen(void) {
    int n = 0;
    for (int i = 0; i < popupCount; ++i)
        n += popups[i].mapped && popups[i].inSession;
    return n;
}

static void handle(const XEvent* e) {
    const long long now = nowUs();
    switch (e->type) {
    case CreateNotify:
        if (e->xcreatewindow.override_redirect)
            addPopup(e->xcreatewindow.window);
        return;
    case MapNotify: {
        if (!e->xmap.override_redirect)
            return;
        Popup* p = addPopup(e->xmap.window);
        if (p == NULL)
            return;
        p->mapped = 1;
        p->inSession = 1;
        p->mapUs = now;
        p->paintedUs = 0;
        XDestroyRegion(p->drawn);
        p->drawn = XCreateRegion();
        if (watchingNew && newest == None)
            newest = p->id;
        lastActivityUs = now;
        return;
    }
    case UnmapNotify: {
        Popup* p = findPopup(e->xunmap.window);
        if (p != NULL) {
            p->mapped = 0;
            lastActivityUs = now;
        }
        return;
    }
    case DestroyNotify:
        removePopup(e->xdestroywindow.window);
        return;
    default:
        break;
    }
    if (e->type == damageEvent + XDamageNotify) {
        const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)e;
        Popup* p = findPopup(d->drawable);
        if (p == NULL || !p->mapped)
            return;
        XRectangle area = d->area;
        XUnionRectWithRegion(&area, p->drawn, p->drawn);
        ++p->drawCount;
        lastActivityUs = now;
        if (p->paintedUs == 0 &&
            XRectInRegion(p->drawn, 0, 0, d->geometry.width, d->geometry.height) == RectangleIn)
            p->paintedUs = now;
    }
}

/* Handles events until done(arg) holds or the time is up; returns whether it holds. */
static int waitFor(int (*done)(const void*), const void* arg, long long timeoutUs) {
    const long long deadline = nowUs() + timeoutUs;
    for (;;) {
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
            handle(&e);
        }
        if (done(arg))
            return 1;
        const long long left = deadline - nowUs();
        if (left <= 0)
            return 0;
        struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        const long long slice = left < 1000 ? left : 1000;
        poll(&fd, 1, (int)((slice + 999) / 1000));
    }
}

static int newestPainted(const void* arg) {
    (void)arg;
    const Popup* p = newest != None ? findPopup(newest) : NULL;
    return p != NULL && p->paintedUs != 0;
}

static int drawnSince(const void* arg) {
    const Popup* p = findPopup(((const Popup*)arg)->id);
    return p == NULL || p->drawCount != ((const Popup*)arg)->drawCount;
}

static int openFewerThan(const void* arg) {
    return sessionPopupsOpen() < *(const int*)arg;
}

static int unmapped(const void* arg) {
    const Popup* p = findPopup(*(const Window*)arg);
    return p == NULL || !p->mapped;
}

static int quiet(const void* arg) {
    (void)arg;
    return nowUs() - lastActivityUs >= kQuietTime;
}

static void settle(void) {
    waitFor(quiet, NULL, 2000000);
}

static void key(KeySym sym, Bool press) {
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, sym), press, CurrentTime);
    XFlush(dpy);
}

static void tap(KeySym sym) {
    key(sym, True);
    key(sym, False);
}

static void watchNewPopup(void) {
    newest = None;
    watchingNew = 1;
}

/* Presses SYM (Control held for the hot key) and waits for a new popup painted; fills the
 * times from the press. Returns the popup, or None when none came. */
static Window timedPress(KeySym sym, int withControl, long long* mapUs, long long* paintedUs) {
    watchNewPopup();
    if (withControl)
        key(XK_Control_L, True);
    const long long start = nowUs();
    key(sym, True);
    const int shown = waitFor(newestPainted, NULL, kShowTimeout);
    key(sym, False);
    if (withControl)
        key(XK_Control_L, False);
    watchingNew = 0;
    if (!shown)
        return None;
    const Popup* p = findPopup(newest);
    *mapUs = p->mapUs - start;
    *paintedUs = p->paintedUs - start;
    return newest;
}

/* Esc until every popup of this session is closed. */
static int closeAll(void) {
    for (int tries = 0; tries < 12; ++tries) {
        int open = sessionPopupsOpen();
        if (open == 0)
            return 1;
        tap(XK_Escape);
        waitFor(openFewerThan, &open, kShowTimeout);
    }
    return sessionPopupsOpen() == 0;
}

static void newSession(void) {
    for (int i = 0; i < popupCount; ++i)
        popups[i].inSession = 0;
}

/* Pops up the menu with the hot key and follows PATH; returns the popup that holds the
 * selected entry, or None. */
static Window openPath(const char* path) {
    long long mapUs, paintedUs;
    newSession();
    Window current = timedPress(XK_Tab, 1, &mapUs, &paintedUs);
    if (current == None)
        return None;
    char keys[1024];
    snprintf(keys, sizeof keys, "%s", path);
    for (char *save = NULL, *name = strtok_r(keys, " ", &save); name != NULL;
         name = strtok_r(NULL, " ", &save)) {
        const KeySym sym = XStringToKeysym(name);
        if (sym == NoSymbol) {
            fprintf(stderr, "menu_timing: unknown key \"%s\"\n", name);
            exit(2);
        }
        if (sym == XK_Right) {
            settle();
            current = timedPress(XK_Right, 0, &mapUs, &paintedUs);
            if (current == None)
                return None;
        } else {
            /* Each move repaints the selection; waiting for it keeps the keys from piling up
             * ahead of the program. */
            const Popup* p = findPopup(current);
            if (p == NULL)
                return None;
            const Popup before = *p;
            tap(sym);
            if (!waitFor(drawnSince, &before, kRepaintTimeout))
                return None;
        }
    }
    settle();
    return current;
}

static int timeSection(const char* path, const char* label) {
    if (openPath(path) == None) {
        fprintf(stderr, "menu_timing: the menu did not follow \"%s\"\n", path);
        return 0;
    }
    long long mapUs, paintedUs;
    if (timedPress(XK_Right, 0, &mapUs, &paintedUs) == None) {
        fprintf(stderr, "menu_timing: no section submenu at \"%s\"\n", path);
        return 0;
    }
    printf("%s %lld %lld\n", label, mapUs, paintedUs);
    return closeAll();
}

int main(int argc, char* argv[]) {
    int presses = 15;
    long readySeconds = 30;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        if (strcmp(argv[arg], "-n") == 0)
            presses = atoi(argv[arg + 1]);
        else if (strcmp(argv[arg], "-t") == 0)
            readySeconds = atol(argv[arg + 1]);
        else
            break;
    }
    if (arg >= argc || argv[arg][0] == '-' || presses <= 0 || readySeconds <= 0) {
        fprintf(stderr, "usage: %s [-n PRESSES] [-t READY_SECONDS] READY_PATH [FIRST_PATH...]\n",
                argv[0]);
        return 2;
    }
    const char* readyPath = argv[arg];

    dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "menu_timing: cannot open the display\n");
        return 2;
    }
    int base, error, major, minor;
    if (!XTestQueryExtension(dpy, &base, &error, &major, &minor) ||
        !XDamageQueryExtension(dpy, &damageEvent, &error)) {
        fprintf(stderr, "menu_timing: the display lacks XTEST or DAMAGE\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    Window parent, *children = NULL;
    unsigned int count = 0;
    if (XQueryTree(dpy, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.override_redirect)
                addPopup(children[i]);
        }
        XFree(children);
    }
    /* The pointer stays off the menus, so no hover highlight or tooltip draws into them. */
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), DisplayWidth(dpy, DefaultScreen(dpy)) - 1,
                         DisplayHeight(dpy, DefaultScreen(dpy)) - 1, CurrentTime);
    XSync(dpy, False);

    /* Ready once the hot key shows a menu that leads to a section. */
    const long long readyBy = nowUs() + readySeconds * 1000000LL;
    for (;;) {
        const Window entry = openPath(readyPath);
        long long mapUs, paintedUs;
        const int ready = entry != None && timedPress(XK_Right, 0, &mapUs, &paintedUs) != None;
        closeAll();
        if (ready)
            break;
        if (nowUs() > readyBy) {
            fprintf(stderr, "menu_timing: no menu leading to a section within %ld s\n",
                    readySeconds);
            return 1;
        }
        struct timespec pause = {0, 200000000};
        nanosleep(&pause, NULL);
    }

    for (int i = 0; i < presses; ++i) {
        settle();
        newSession();
        long long mapUs, paintedUs;
        if (timedPress(XK_Tab, 1, &mapUs, &paintedUs) == None) {
            fprintf(stderr, "menu_timing: the hot key showed no menu\n");
            return 1;
        }
        printf("hotkey %lld %lld\n", mapUs, paintedUs);
        if (!closeAll()) {
            fprintf(stderr, "menu_timing: Esc did not close the menu\n");
            return 1;
        }
    }

    for (int i = arg + 1; i < argc; ++i)
        if (!timeSection(argv[i], "first"))
            return 1;

    /* Reopening: the section has been shown in this popup already. */
    Window section = openPath(readyPath);
    long long mapUs, paintedUs;
    if (section == None || (section = timedPress(XK_Right, 0, &mapUs, &paintedUs)) == None) {
        fprintf(stderr, "menu_timing: the menu did not follow \"%s\"\n", readyPath);
        return 1;
    }
    for (int i = 0; i < presses; ++i) {
        tap(XK_Escape);
        if (!waitFor(unmapped, &section, kShowTimeout)) {
            fprintf(stderr, "menu_timing: Esc did not close the section submenu\n");
            return 1;
        }
        settle();
        section = timedPress(XK_Right, 0, &mapUs, &paintedUs);
        if (section == None) {
            fprintf(stderr, "menu_timing: no section submenu on reopening\n");
            return 1;
        }
        printf("reopen %lld %lld\n", mapUs, paintedUs);
    }
    closeAll();
    fflush(stdout);
    XCloseDisplay(dpy);
    return 0;
}
