#pragma once
#include "engine/gfx/FontAtlas.h"
#include "engine/gfx/FrameStats.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/gfx/TextureLibrary.h"
#include "engine/gfx/UiRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Log;
class World;

// Everything drawn in one frame: the 3D scene of every camera, then the interface on
// top. Needs a current OpenGL 3.3 core context (the window's, or a test's hidden one).
// Reads the engine's drawing data and widgets; never changes them.
class Renderer {
public:
    struct Settings {
        SceneRenderer::Settings scene;
        std::vector<std::string> font_paths; // empty: the system's DejaVu Sans
    };

    Renderer(Log& log, Settings settings);
    // Null with the reason in `error` when the programs do not build on this driver.
    static std::unique_ptr<Renderer> create(Log& log, std::string& error, Settings settings = {});

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Draws the world into framebuffer `target` (0: the window) of `width` x `height`.
    // `dt` is the frame's scaled time (particles move by it).
    void draw(World& world, unsigned target, int width, int height, float dt);
    void draw_loading(unsigned target, int width, int height, float progress,
                      const std::string& line);

    // A message over the frame already drawn into `target` (see UiRenderer::draw_banner).
    void draw_banner(unsigned target, int width, int height, const std::string& line, bool cover,
                     bool top = false);

    // Draws the world offscreen at `width` x `height` and returns its RGBA8 pixels, top
    // row first (empty when the driver refuses a target of that size).
    std::vector<std::uint8_t> capture(World& world, int width, int height);

    const FrameStats& stats() const { return stats_; }
    TextureLibrary& textures() { return textures_; }
    // The interface's font, for pictures that carry a line of text (a title on a poster).
    const FontAtlas& font() const { return font_; }

private:
    Log* log_;
    std::string error_;
    TextureLibrary textures_;
    FontAtlas font_;
    SceneRenderer scene_;
    UiRenderer ui_;
    FrameStats stats_;
};

} // namespace eng
