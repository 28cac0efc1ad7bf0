#include "tests/runtime/VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

// Mesa, X and SDL keep a few allocations for the life of the process on purpose; the
// leak checker of the sanitizer build should not count those against our code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX\nleak:libGL.so\nleak:libX11\nleak:libxcb\nleak:dri\nleak:libLLVM\n"
           "leak:libEGL\nleak:libSDL2\nleak:libgallium\nleak:libglapi\nleak:libdbus\n"
           "leak:_dl_\n";
}

namespace rbtest {
namespace {

struct Server {
    pid_t pid = -1;
    bool tried = false;
    bool ok = false;
    std::string why;
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

Server& server() {
    static Server s;
    return s;
}

void start(Server& s) {
    int fds[2];
    if (pipe(fds) != 0) {
        s.why = std::string("no pipe for Xvfb: ") + std::strerror(errno);
        return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // -displayfd: Xvfb picks a free display number itself and writes it to the pipe.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb",     "-displayfd",  fd,          "-screen",
                                     "0",        "1280x720x24", "-nolisten", "tcp",
                                     "-noreset", "+extension",  "GLX"};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&s.pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        s.pid = -1;
        s.why = "Xvfb is not installed (scripts/setup-deps installs it)";
        close(fds[0]);
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        s.why = "Xvfb did not start within 10 s";
        return;
    }
    number.pop_back();
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With no session bus the desktop libraries start one: the bus library forks and, in the
    // child, allocates before it runs the launcher. Under the address sanitizer that child can
    // wait for ever on an allocator lock that another thread held at the fork, and the game
    // with it. The tests' display has no session, so its bus is an address that fails at once.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rooftop-bmx-test-bus", 1);
    // The GL driver is unloaded when the last window closes; the leak checker then cannot
    // name the library of what the driver keeps, and no suppression matches. Pinned, the
    // driver stays loaded and its allocations keep their names.
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libGL.so.1",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
    s.ok = true;
}

} // namespace

bool ensure_virtual_display(std::string& why) {
    Server& s = server();
    if (!s.tried) {
        s.tried = true;
        start(s);
    }
    why = s.why;
    return s.ok;
}

} // namespace rbtest
