#pragma once
// Runs the game's executable as a player or a script starts it, and keeps what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace game_binary {

inline const std::string kGame = RB_BINARY_DIR "/rooftop-bmx";

struct Outcome {
    int code;
    std::string output; // standard output and error together
};

inline Outcome run(const std::string& args, const std::string& env = "",
                   const char* streams = " 2>&1") {
    const std::string cmd = env + " " + kGame + " " + args + streams;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe.get())) {
        out += buf.data();
    }
    const int status = pipe ? pclose(pipe.release()) : -1; // no shell could be started
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace game_binary
