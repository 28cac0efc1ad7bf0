/*
 * Queues screenshot requests during a frame and turns them into PNG files when the frame ends.
 * capture_screenshot() only records a path and a scale; end_frame() empties the queue, and take()
 * reads a picture from the attached source and passes it on to be encoded in memory and written to
 * disk. Failures on this path come back as a WriteResult, from which take() updates the count or
 * the last error.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stb_image_write.h>

namespace eng {

std::optional<PixelImage> PixelBufferSource::read_frame(int super_size) {
    if (!screen_.is_valid()) {
        return std::nullopt;
    }
    const int n = std::max(super_size, 1);
    PixelImage out;
    out.width = screen_.width * n;
    out.height = screen_.height * n;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    const std::size_t out_row = static_cast<std::size_t>(out.width) * 4;
    // Each source row is widened once into the first of its n output rows, and that row is then
    // copied to the other n - 1. With n = 2, pixel x = 1 fills output columns 2 and 3, and source
    // row 1 fills output rows 2 and 3.
    for (int y = 0; y < screen_.height; ++y) {
        const std::uint8_t* src = &screen_.rgba[static_cast<std::size_t>(y) * screen_.width * 4];
        std::uint8_t* first = &out.rgba[static_cast<std::size_t>(y) * n * out_row];
        for (int x = 0; x < screen_.width; ++x) {
            for (int k = 0; k < n; ++k) {
                std::memcpy(first + (static_cast<std::size_t>(x) * n + k) * 4, src + x * 4, 4);
            }
        }
        for (int k = 1; k < n; ++k) {
            std::memcpy(first + k * out_row, first, out_row);
        }
    }
    return out;
}

void ScreenCapture::capture_screenshot(std::filesystem::path path, int super_size) {
    const int n = std::max(super_size, 1);
    // A repeated path only changes the scale of the waiting request, which keeps its place in the
    // queue. Paths are compared as written, so two spellings of one file stay two requests.
    auto same = std::find_if(requests_.begin(), requests_.end(),
                             [&](const Request& r) { return r.path == path; });
    if (same != requests_.end()) {
        same->super_size = n;
        return;
    }
    requests_.push_back({std::move(path), n});
}

void ScreenCapture::end_frame(World& /*world*/) {
    std::vector<Request> due;
    // Emptying the queue first means a request added while these are taken waits for the next
    // end_frame() and cannot disturb the loop.
    due.swap(requests_);
    for (const Request& request : due) {
        take(request);
    }
}

void ScreenCapture::take(const Request& request) {
    WriteResult result;
    std::optional<PixelImage> frame;
    if (source_) {
        frame = source_->read_frame(request.super_size);
    }
    if (!frame || !frame->is_valid()) {
        result = {false, "no frame to read (no frame source attached, or it had no picture)"};
    } else {
        result = write_png(*frame, request.path);
    }
    if (result) {
        ++written_;
        // A success clears the error, so last_error_ speaks of the latest capture only.
        last_error_.clear();
        return;
    }
    last_error_ = result.error;
    log_->warning(
        [&] { return "Screenshot " + request.path.string() + " not written: " + result.error; });
}

WriteResult ScreenCapture::write_png(const PixelImage& image, const std::filesystem::path& path) {
    if (!image.is_valid()) {
        return {false, "the picture is empty or its pixel buffer does not match its size"};
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // The encoder takes the row length as an int, so width * 4 must fit in one: 536,870,911 pixels
    // is the widest row that passes.
    if (stride > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {false, "the picture is too wide for a PNG row"};
    }
    std::vector<std::uint8_t> png;
    // The encoder hands over its output in pieces. They are gathered in memory, so the disk is
    // touched only once the whole PNG exists.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                static_cast<int>(stride))) {
        return {false, "PNG encoding failed"};
    }
    return write_file_atomically(path, png);
}

} // namespace eng
