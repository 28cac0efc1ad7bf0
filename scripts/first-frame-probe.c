/* Waits until anything is drawn on an X display's black root window and prints how many
 * milliseconds that was after a given start time (wall-clock milliseconds since the
 * epoch, as bash's EPOCHREALTIME gives them). Gives up after 20 s. Used by
 * scripts/compare-peers only. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: first-frame-probe START_MS (milliseconds since the epoch)\n");
        return 2;
    }
    const double start = atof(argv[1]);
    Display *d = NULL;
    while (!d && now_ms() - start < 20000.0) {
        d = XOpenDisplay(NULL);
    }
    if (!d) {
        fprintf(stderr, "first-frame-probe: no display\n");
        return 1;
    }
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    while (now_ms() - start < 20000.0) {
        XImage *img = XGetImage(d, root, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
        int drawn = 0;
        for (int y = 0; img && y < a.height && !drawn; y += 8) {
            for (int x = 0; x < a.width; x += 8) {
                if (XGetPixel(img, x, y) & 0xFFFFFF) {
                    drawn = 1;
                    break;
                }
            }
        }
        if (img) {
            XDestroyImage(img);
        }
        if (drawn) {
            printf("%.0f\n", now_ms() - start);
            return 0;
        }
    }
    fprintf(stderr, "first-frame-probe: nothing drawn within 20 s\n");
    return 1;
}
