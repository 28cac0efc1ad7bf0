/* Polls an X display's screen for scripts/compare-peers only. Two measurements:
 *
 *   first-frame-probe START_MS
 *     waits until anything is drawn on the black root window and prints how many
 *     milliseconds that was after START_MS (wall-clock milliseconds since the epoch, as
 *     bash's EPOCHREALTIME gives them). Gives up after 20 s.
 *   first-frame-probe --answer click X Y | --answer key KEYSYM
 *     waits until the screen is drawn and has stood still for a second, then injects a
 *     left click at (X, Y) (root pixels, y down) or a press of KEYSYM (an X key name
 *     such as Return) through XTest, and prints the milliseconds from the press to the
 *     first grab in which a tenth of the screen differs: a page or a window drawn in
 *     answer, not a button lighting up. The pointer goes to (X, Y) before the screen
 *     settles, so a hover highlight is not taken for the answer. Gives up after 20 s.
 *
 * Build: cc -O2 first-frame-probe.c -lX11 -lXtst (libxtst-dev is installed for the
 * measurement only, like the peers; the game never links it). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { Step = 4 };                   /* every 4th pixel across and down is compared */
static const double Limit = 20000.0; /* ms any wait may take */

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

typedef struct {
    Display* d;
    Window root;
    int width, height, count; /* count: samples per grab */
} Probe;

/* Samples the screen into `out` (count entries, black where the grab failed). */
static void grab(const Probe* s, unsigned long* out) {
    XImage* img =
        XGetImage(s->d, s->root, 0, 0, (unsigned)s->width, (unsigned)s->height, AllPlanes, ZPixmap);
    int i = 0;
    for (int y = 0; y < s->height; y += Step) {
        for (int x = 0; x < s->width; x += Step) {
            out[i++] = img ? XGetPixel(img, x, y) & 0xFFFFFF : 0;
        }
    }
    if (img) {
        XDestroyImage(img);
    }
}

static int differing(const Probe* s, const unsigned long* a, const unsigned long* b) {
    int n = 0;
    for (int i = 0; i < s->count; ++i) {
        n += a[i] != b[i];
    }
    return n;
}

static int open_screen(Probe* s, double start) {
    s->d = NULL;
    while (!s->d && now_ms() - start < Limit) {
        s->d = XOpenDisplay(NULL);
    }
    if (!s->d) {
        fprintf(stderr, "first-frame-probe: no display\n");
        return 0;
    }
    s->root = DefaultRootWindow(s->d);
    XWindowAttributes a;
    XGetWindowAttributes(s->d, s->root, &a);
    s->width = a.width;
    s->height = a.height;
    s->count = ((a.width + Step - 1) / Step) * ((a.height + Step - 1) / Step);
    return 1;
}

static int first_frame(double start) {
    Probe s;
    if (!open_screen(&s, start)) {
        return 1;
    }
    unsigned long* now = calloc((size_t)s.count, sizeof *now);
    unsigned long* black = calloc((size_t)s.count, sizeof *black);
    while (now_ms() - start < Limit) {
        grab(&s, now);
        if (differing(&s, now, black) > 0) {
            printf("%.0f\n", now_ms() - start);
            return 0;
        }
    }
    fprintf(stderr, "first-frame-probe: nothing drawn within 20 s\n");
    return 1;
}

static void press(Display* d, int click, KeyCode key) {
    if (click) {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    } else {
        XTestFakeKeyEvent(d, key, True, CurrentTime);
        XTestFakeKeyEvent(d, key, False, CurrentTime);
    }
    XFlush(d);
}

static int answer(int click, int x, int y, const char* keysym) {
    const double start = now_ms();
    Probe s;
    if (!open_screen(&s, start)) {
        return 1;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(s.d, &event, &error, &major, &minor)) {
        fprintf(stderr, "first-frame-probe: the display has no XTest\n");
        return 1;
    }
    KeyCode key = 0;
    if (click) {
        XTestFakeMotionEvent(s.d, -1, x, y, CurrentTime);
        XFlush(s.d);
    } else if (!(key = XKeysymToKeycode(s.d, XStringToKeysym(keysym)))) {
        fprintf(stderr, "first-frame-probe: no key %s\n", keysym);
        return 2;
    }
    unsigned long* before = calloc((size_t)s.count, sizeof *before);
    unsigned long* now = calloc((size_t)s.count, sizeof *now);
    unsigned long* black = calloc((size_t)s.count, sizeof *black);
    /* Settled: drawn, and no sample changed for a second (loading screens, fades). */
    double still = now_ms();
    for (;;) {
        if (now_ms() - start > Limit) {
            fprintf(stderr, "first-frame-probe: the screen did not settle within 20 s\n");
            return 1;
        }
        grab(&s, now);
        if (differing(&s, now, black) == 0 || differing(&s, now, before) > 0) {
            still = now_ms();
        } else if (now_ms() - still >= 1000.0) {
            break;
        }
        unsigned long* t = before;
        before = now;
        now = t;
    }
    const double pressed = now_ms();
    press(s.d, click, key);
    while (now_ms() - pressed < Limit) {
        grab(&s, now);
        if (differing(&s, now, before) * 10 >= s.count) {
            printf("%.0f\n", now_ms() - pressed);
            return 0;
        }
    }
    fprintf(stderr, "first-frame-probe: no answer within 20 s\n");
    return 1;
}

int main(int argc, char** argv) {
    if (argc == 5 && !strcmp(argv[1], "--answer") && !strcmp(argv[2], "click")) {
        return answer(1, atoi(argv[3]), atoi(argv[4]), NULL);
    }
    if (argc == 4 && !strcmp(argv[1], "--answer") && !strcmp(argv[2], "key")) {
        return answer(0, 0, 0, argv[3]);
    }
    if (argc == 2 && argv[1][0] != '-') {
        return first_frame(atof(argv[1]));
    }
    fprintf(stderr, "usage: first-frame-probe START_MS (milliseconds since the epoch)\n"
                    "       first-frame-probe --answer click X Y | --answer key KEYSYM\n");
    return 2;
}
