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
        // The interface's font baked already (on a worker thread while the window opened);
        // null: baked here from font_paths.
        std::shared_ptr<const FontAtlas> font;
        // Build the 3D scene's programs at prepare_scene() or the first draw() with an
        // enabled camera, not at once: the loading screen and a menu with no 3D view then
        // show before they are compiled (until then a frame is cleared to the fog's colour).
        bool scene_later = false;
    };

    Renderer(Log& log, Settings settings);
    // Null with the reason in `error` when the programs do not build on this driver.
    static std::unique_ptr<Renderer> create(Log& log, std::string& error, Settings settings);
    static std::unique_ptr<Renderer> create(Log& log, std::string& error);

    bool ok() const { return error_.empty(); }
    // Builds the 3D scene's programs if they are not yet; false (see error()) when they do
    // not build on this driver.
    bool prepare_scene();
    const std::string& error() const { return error_; }

    // Draws the world into framebuffer `target` (0: the window) of `width` x `height`.
    // `dt` is the frame's scaled time (particles move by it). Each frame first uploads the
    // textures finished since the last (TextureLibrary::add_later); the loading screen
    // does not, so it shows at once.
    void draw(World& world, unsigned target, int width, int height, float dt,
              bool interface = true);
    void draw_loading(unsigned target, int width, int height, float progress,
                      const std::string& line);

    // A message over the frame already drawn into `target` (see UiRenderer::draw_banner).
    void draw_banner(unsigned target, int width, int height, const std::string& line, bool cover,
                     bool top = false);

    // Draws the world offscreen at `width` x `height` and returns its RGBA8 pixels, top
    // row first (empty when the driver refuses a target of that size). Without
    // `interface`, the 3D scene alone: what the interface hides of it shows too.
    std::vector<std::uint8_t> capture(World& world, int width, int height, bool interface = true);

    const FrameStats& stats() const { return stats_; }
    TextureLibrary& textures() { return textures_; }
    // The interface's font, for pictures that carry a line of text (a title on a poster).
    const FontAtlas& font() const { return *font_; }

private:
    static bool wants_scene(World& world);
    static void clear(World& world, unsigned target, int width, int height);

    Log* log_;
    std::string error_;
    TextureLibrary textures_;
    std::shared_ptr<const FontAtlas> font_;
    SceneRenderer::Settings scene_settings_;
    std::unique_ptr<SceneRenderer> scene_; // null until prepared
    UiRenderer ui_;
    FrameStats stats_;
};

} // namespace eng
