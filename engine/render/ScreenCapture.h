#pragma once
#include "engine/app/AtomicFile.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Log;

// An RGBA picture, 8 bits a channel, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    bool is_valid() const {
        return width > 0 && height > 0 &&
               rgba.size() ==
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

// What a screen capture reads its picture from. The window backend attaches one that draws
// the frame offscreen at the asked multiple of the screen size; tests attach a pixel buffer.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The current frame at `super_size` times the screen size in each direction, or
    // nullopt when there is nothing to read.
    virtual std::optional<PixelImage> read_frame(int super_size) = 0;
};

// A fixed picture standing for the screen; enlarged by repeating each pixel.
class PixelBufferSource final : public FrameSource {
public:
    explicit PixelBufferSource(PixelImage screen) : screen_(std::move(screen)) {}
    std::optional<PixelImage> read_frame(int super_size) override;

private:
    PixelImage screen_;
};

// Screenshots as PNG files (a world system). A capture asked for during a frame is taken
// at that frame's end, after every update, from the attached frame source. The file is
// written through write_file_atomically: a failed write leaves no file (and no part of
// one) under the name, and an older file of that name as it was. Failures go to the log
// only; whoever asked is not told.
class ScreenCapture final : public WorldSystem {
public:
    explicit ScreenCapture(Log& log) : log_(&log) {}

    void attach(std::unique_ptr<FrameSource> source) { source_ = std::move(source); }
    bool has_source() const { return source_ != nullptr; }

    // Asks for a PNG of the screen at `super_size` (at least 1) times its size, written to
    // `path` at the end of this frame. A later request for the same path in the frame wins.
    void capture_screenshot(std::filesystem::path path, int super_size = 1);

    // Takes the captures asked for this frame.
    void end_frame(World& world) override;

    // Writes `image` as a PNG file at `path`, atomically.
    static WriteResult write_png(const PixelImage& image, const std::filesystem::path& path);

    // How many captures were written, and the reason the last one failed (empty if none).
    int written_count() const { return written_; }
    const std::string& last_error() const { return last_error_; }

private:
    struct Request {
        std::filesystem::path path;
        int super_size;
    };
    void take(const Request& request);

    Log* log_; // the world's log; outlives this system
    std::unique_ptr<FrameSource> source_;
    std::vector<Request> requests_;
    int written_ = 0;
    std::string last_error_;
};

} // namespace eng
