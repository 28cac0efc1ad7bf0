#pragma once
// Runs part of a test as a user whom file permissions bind. The build machines run the tests
// as root, who may read any file, so a file without read permission can only be tried from
// a child process that has given root up.
#include <cstdio>
#include <functional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

struct UnprivilegedRun {
    bool ran = false;   // false: it could not be arranged; `output` says why
    int status = -1;    // the child's exit status: 0 when the part returned normally
    std::string output; // what the part returned (or why it did not run)
};

// Runs `part` as an unprivileged user and hands back the text it returns. As root it runs
// in a forked child that has switched to the user "nobody" (uid 65534 when there is no
// such entry); as anyone else it runs in this process, where permissions bind already.
// The part must not use test assertions (a child's failures would be lost): it returns
// what the caller checks.
inline UnprivilegedRun RunUnprivileged(const std::function<std::string()>& part) {
    if (::geteuid() != 0) {
        return {true, 0, part()};
    }
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return {false, -1, "no pipe to the child"};
    }
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return {false, -1, "cannot fork"};
    }
    constexpr int cannot_drop = 90;
    constexpr int threw = 91;
    if (child == 0) {
        ::close(pipe_ends[0]);
        int code = 0;
        std::string out;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 ||
            ::geteuid() == 0) {
            code = cannot_drop;
            out = "cannot switch to an unprivileged user";
        } else {
            try {
                out = part();
            } catch (const std::exception& error) {
                code = threw;
                out = std::string("threw: ") + error.what();
            }
        }
        for (std::size_t at = 0; at < out.size();) {
            const ssize_t wrote = ::write(pipe_ends[1], out.data() + at, out.size() - at);
            if (wrote <= 0) {
                break;
            }
            at += static_cast<std::size_t>(wrote);
        }
        ::_exit(code); // no exit handlers: they belong to the parent
    }
    ::close(pipe_ends[1]);
    UnprivilegedRun run;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe_ends[0], chunk, sizeof chunk)) > 0;) {
        run.output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.ran = run.status != cannot_drop;
    return run;
}

} // namespace support
