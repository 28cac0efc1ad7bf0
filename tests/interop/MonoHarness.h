#pragma once
// Builds and runs the C# harness in tests/interop/csharp: a second, independent reader and
// writer of the save format, from the mono runtime's binary formatter. Shared by the
// interop test and the interop benchmark; both pass in the repo and build folders.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace interop {

namespace fs = std::filesystem;

inline const char* const install_hint =
    "mono is missing: install the Debian packages mono-mcs and mono-runtime "
    "(./test and scripts/setup-deps install them)";

inline std::string quoted(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string()) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

inline std::optional<fs::path> find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        std::error_code ignored;
        if (fs::is_regular_file(candidate, ignored)) {
            return candidate;
        }
    }
    return std::nullopt;
}

struct CommandResult {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs a shell command line, collecting both output streams.
inline CommandResult run_command(const std::string& command, const fs::path& scratch) {
    const fs::path err_file = scratch / "stderr.txt";
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>" + quoted(err_file)).c_str(), "r");
    if (pipe == nullptr) {
        result.err = "cannot start: " + command;
        return result;
    }
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        result.out.append(chunk, got);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(err_file);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    return result;
}

// The compiled harness, or why there is none.
struct Harness {
    fs::path exe;      // RooftopBmxGame.exe; its assembly name is the game library name
    fs::path scratch;  // a folder for the files the two sides exchange
    std::string error; // set when the harness cannot be used
    bool mono_missing = false;
    std::shared_ptr<void> cleanup; // removes the scratch folder with the last copy

    // Runs the harness with the given arguments (already quoted).
    CommandResult run(const std::string& args) const {
        return run_command("mono " + quoted(exe) + " " + args, scratch);
    }
};

// Compiles the C# sources with mcs into <build>/interop; do it once per process.
inline Harness build_harness(const fs::path& source_dir, const fs::path& build_dir) {
    Harness harness;
    if (!find_program("mcs") || !find_program("mono")) {
        harness.error = install_hint;
        harness.mono_missing = true;
        return harness;
    }
    // One folder per process: ctest may run several of these at once.
    harness.scratch = build_dir / "interop" / std::to_string(::getpid());
    fs::create_directories(harness.scratch);
    const fs::path scratch = harness.scratch;
    harness.cleanup = std::shared_ptr<void>(nullptr, [scratch](void*) {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    });
    harness.exe = harness.scratch / "RooftopBmxGame.exe";

    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(source_dir / "tests/interop/csharp")) {
        if (entry.path().extension() == ".cs") {
            sources.push_back(entry.path());
        }
    }
    std::sort(sources.begin(), sources.end());
    std::string command = "mcs -nologo -optimize+ -out:" + quoted(harness.exe);
    for (const fs::path& source : sources) {
        command += " " + quoted(source);
    }
    const CommandResult compiled = run_command(command, harness.scratch);
    if (compiled.status != 0) {
        harness.error = "mcs failed (" + command + "):\n" + compiled.out + compiled.err;
    }
    return harness;
}

// Microseconds per encode+decode round trip of the save record in `file`, as the C#
// formatter does it, or nullopt (with `error` set) when the harness fails.
inline std::optional<double> csharp_round_trip_us(const Harness& harness, const fs::path& file,
                                                  int rounds, std::string& error) {
    const CommandResult timed = harness.run("time " + quoted(file) + " " + std::to_string(rounds));
    const std::string prefix = "roundtrip_us ";
    if (timed.status != 0 || timed.out.rfind(prefix, 0) != 0) {
        error = "timing run failed (status " + std::to_string(timed.status) + "): " + timed.out +
                timed.err;
        return std::nullopt;
    }
    return std::stod(timed.out.substr(prefix.size()));
}

} // namespace interop
