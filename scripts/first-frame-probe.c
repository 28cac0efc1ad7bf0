/* Polls an X display's screen for scripts/compare-peers only. A picture counts when it
 * shows a program's own drawing: at least 16 colours among the samples, so a window
 * cleared to one colour (or an empty screen) does not. Measurements:
 *
 *   first-frame-probe START_MS
 *     waits for the first picture and prints how many milliseconds that was after
 *     START_MS (wall-clock milliseconds since the epoch, as bash's EPOCHREALTIME gives
 *     them).
 *   first-frame-probe --learn X Y HALF_W HALF_H FILE
 *     moves the pointer to (X, Y), waits until the screen shows a picture whose box of
 *     HALF_W x HALF_H pixels either side of (X, Y) has stood still for a second (a settled
 *     button; the page behind it may move) and keeps that box in FILE.
 *   first-frame-probe --menu START_MS X Y HALF_W HALF_H FILE
 *     moves the pointer to (X, Y) at once, then prints three times after START_MS: the
 *     first picture; the page drawn (the box looks as FILE keeps it: nearly every sample
 *     within a few levels, so a page still under a fading curtain is not drawn); and the
 *     page answering a left click injected at (X, Y) the moment it is drawn (a tenth of
 *     the screen changed, as for --answer).
 *   first-frame-probe --answer click X Y | --answer key KEYSYM
 *     waits until the screen is drawn and has stood still for a second, then injects a
 *     left click at (X, Y) (root pixels, y down) or a press of KEYSYM (an X key name
 *     such as Return) through XTest, and prints the milliseconds from the press to the
 *     first grab in which a tenth of the screen differs: a page or a window drawn in
 *     answer, not a button lighting up. The pointer goes to (X, Y) before the screen
 *     settles, so a hover highlight is not taken for the answer.
 *
 * Every wait gives up after 20 s. Build: cc -O2 first-frame-probe.c -lX11 -lXtst
 * (libxtst-dev is installed for the measurement only, like the peers; the game never
 * links it). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { Step = 4 };                   /* every 4th pixel across and down is compared */
enum { Colours = 16 };               /* distinct colours that make a picture */
enum { Near = 12 };                  /* levels a channel may differ by and still match */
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

/* At least `Colours` distinct colours among the samples: a picture, not a cleared window. */
static int pictured(const Probe* s, const unsigned long* samples) {
    unsigned long seen[Colours];
    int n = 0;
    for (int i = 0; i < s->count && n < Colours; ++i) {
        int known = 0;
        for (int j = 0; j < n && !known; ++j) {
            known = seen[j] == samples[i];
        }
        if (!known) {
            seen[n++] = samples[i];
        }
    }
    return n >= Colours;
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

/* Waits for the first picture; its time after `start`, or a negative number. */
static double first_picture(const Probe* s, double start, unsigned long* now) {
    while (now_ms() - start < Limit) {
        grab(s, now);
        if (pictured(s, now)) {
            return now_ms() - start;
        }
    }
    fprintf(stderr, "first-frame-probe: nothing drawn within 20 s\n");
    return -1.0;
}

static int first_frame(double start) {
    Probe s;
    if (!open_screen(&s, start)) {
        return 1;
    }
    unsigned long* now = calloc((size_t)s.count, sizeof *now);
    const double t = first_picture(&s, start, now);
    if (t < 0.0) {
        return 1;
    }
    printf("%.0f\n", t);
    return 0;
}

/* Waits until the screen shows a picture that stood still for a second; 0 on time-out. */
static int settle(const Probe* s, double start, unsigned long* now, unsigned long* before) {
    double still = now_ms();
    for (;;) {
        if (now_ms() - start > Limit) {
            fprintf(stderr, "first-frame-probe: the screen did not settle within 20 s\n");
            return 0;
        }
        grab(s, now);
        if (!pictured(s, now) || differing(s, now, before) > 0) {
            still = now_ms();
        } else if (now_ms() - still >= 1000.0) {
            return 1;
        }
        memcpy(before, now, (size_t)s->count * sizeof *now);
    }
}

/* The box around a point, clipped to the screen, every pixel of it. */
typedef struct {
    int x, y, width, height;
} Box;

static Box box_around(const Probe* s, int x, int y, int half_w, int half_h) {
    Box b = {x - half_w, y - half_h, 2 * half_w, 2 * half_h};
    if (b.x < 0) {
        b.width += b.x;
        b.x = 0;
    }
    if (b.y < 0) {
        b.height += b.y;
        b.y = 0;
    }
    if (b.x + b.width > s->width) {
        b.width = s->width - b.x;
    }
    if (b.y + b.height > s->height) {
        b.height = s->height - b.y;
    }
    return b;
}

static int grab_box(const Probe* s, Box b, unsigned long* out) {
    XImage* img = XGetImage(s->d, s->root, b.x, b.y, (unsigned)b.width, (unsigned)b.height,
                            AllPlanes, ZPixmap);
    int i = 0;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            out[i++] = img ? XGetPixel(img, x, y) & 0xFFFFFF : 0;
        }
    }
    if (img) {
        XDestroyImage(img);
    }
    return i;
}

static int near(unsigned long a, unsigned long b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = (int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF);
        if (d > Near || d < -Near) {
            return 0;
        }
    }
    return 1;
}

/* The box matches the page kept: at most one sample in a hundred off by more than Near. */
static int matches(const unsigned long* a, const unsigned long* b, int n) {
    int off = 0;
    for (int i = 0; i < n; ++i) {
        off += !near(a[i], b[i]);
    }
    return off * 100 <= n;
}

static void point_at(Display* d, int x, int y) {
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XFlush(d);
}

static int has_xtest(Display* d) {
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        fprintf(stderr, "first-frame-probe: the display has no XTest\n");
        return 0;
    }
    return 1;
}

static int learn(int x, int y, int half_w, int half_h, const char* file) {
    const double start = now_ms();
    Probe s;
    if (!open_screen(&s, start) || !has_xtest(s.d)) {
        return 1;
    }
    point_at(s.d, x, y);
    /* The box alone must stand still for a second: a page may move behind its buttons (a
     * live scene under the menu), but what is learnt is the button. */
    const Box b = box_around(&s, x, y, half_w, half_h);
    const size_t size = (size_t)b.width * (size_t)b.height;
    unsigned long* page = calloc(size, sizeof *page);
    unsigned long* last = calloc(size, sizeof *last);
    double still = now_ms();
    int n = 0;
    for (;;) {
        if (now_ms() - start > Limit) {
            fprintf(stderr, "first-frame-probe: the box did not settle within 20 s\n");
            return 1;
        }
        n = grab_box(&s, b, page);
        unsigned long* screen = calloc((size_t)s.count, sizeof *screen);
        grab(&s, screen);
        const int drawn = pictured(&s, screen);
        free(screen);
        if (!drawn || memcmp(page, last, (size_t)n * sizeof *page) != 0) {
            still = now_ms();
        } else if (now_ms() - still >= 1000.0) {
            break;
        }
        memcpy(last, page, (size_t)n * sizeof *page);
    }
    FILE* f = fopen(file, "wb");
    if (!f || fwrite(page, sizeof *page, (size_t)n, f) != (size_t)n) {
        fprintf(stderr, "first-frame-probe: could not write %s\n", file);
        return 1;
    }
    fclose(f);
    return 0;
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

/* Waits for a grab with a tenth of the screen changed from `before`; its time, or < 0. */
static double changed(const Probe* s, const unsigned long* before, unsigned long* now,
                      double since) {
    while (now_ms() - since < Limit) {
        grab(s, now);
        if (differing(s, now, before) * 10 >= s->count) {
            return now_ms();
        }
    }
    fprintf(stderr, "first-frame-probe: no answer within 20 s\n");
    return -1.0;
}

static int menu(double start, int x, int y, int half_w, int half_h, const char* file) {
    Probe s;
    if (!open_screen(&s, start) || !has_xtest(s.d)) {
        return 1;
    }
    point_at(s.d, x, y);
    const Box b = box_around(&s, x, y, half_w, half_h);
    const int n = b.width * b.height;
    unsigned long* page = calloc((size_t)n, sizeof *page);
    unsigned long* box = calloc((size_t)n, sizeof *box);
    FILE* f = fopen(file, "rb");
    if (!f || fread(page, sizeof *page, (size_t)n, f) != (size_t)n) {
        fprintf(stderr, "first-frame-probe: %s does not hold this box\n", file);
        return 1;
    }
    fclose(f);
    unsigned long* now = calloc((size_t)s.count, sizeof *now);
    unsigned long* before = calloc((size_t)s.count, sizeof *before);
    const double first = first_picture(&s, start, now);
    if (first < 0.0) {
        return 1;
    }
    double drawn = -1.0;
    while (now_ms() - start < Limit && drawn < 0.0) {
        grab_box(&s, b, box);
        if (matches(box, page, n)) {
            drawn = now_ms();
        }
    }
    if (drawn < 0.0) {
        fprintf(stderr, "first-frame-probe: the page was not drawn within 20 s\n");
        return 1;
    }
    grab(&s, before);
    press(s.d, 1, 0);
    const double answered = changed(&s, before, now, drawn);
    if (answered < 0.0) {
        return 1;
    }
    printf("%.0f %.0f %.0f\n", first, drawn - start, answered - start);
    return 0;
}

static int answer(int click, int x, int y, const char* keysym) {
    const double start = now_ms();
    Probe s;
    if (!open_screen(&s, start) || !has_xtest(s.d)) {
        return 1;
    }
    KeyCode key = 0;
    if (click) {
        point_at(s.d, x, y);
    } else if (!(key = XKeysymToKeycode(s.d, XStringToKeysym(keysym)))) {
        fprintf(stderr, "first-frame-probe: no key %s\n", keysym);
        return 2;
    }
    unsigned long* before = calloc((size_t)s.count, sizeof *before);
    unsigned long* now = calloc((size_t)s.count, sizeof *now);
    if (!settle(&s, start, now, before)) {
        return 1;
    }
    const double pressed = now_ms();
    press(s.d, click, key);
    const double answered = changed(&s, now, before, pressed);
    if (answered < 0.0) {
        return 1;
    }
    printf("%.0f\n", answered - pressed);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 5 && !strcmp(argv[1], "--answer") && !strcmp(argv[2], "click")) {
        return answer(1, atoi(argv[3]), atoi(argv[4]), NULL);
    }
    if (argc == 4 && !strcmp(argv[1], "--answer") && !strcmp(argv[2], "key")) {
        return answer(0, 0, 0, argv[3]);
    }
    if (argc == 7 && !strcmp(argv[1], "--learn")) {
        return learn(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), argv[6]);
    }
    if (argc == 8 && !strcmp(argv[1], "--menu")) {
        return menu(atof(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]),
                    argv[7]);
    }
    if (argc == 2 && argv[1][0] != '-') {
        return first_frame(atof(argv[1]));
    }
    fprintf(stderr, "usage: first-frame-probe START_MS (milliseconds since the epoch)\n"
                    "       first-frame-probe --learn X Y HALF_W HALF_H FILE\n"
                    "       first-frame-probe --menu START_MS X Y HALF_W HALF_H FILE\n"
                    "       first-frame-probe --answer click X Y | --answer key KEYSYM\n");
    return 2;
}
