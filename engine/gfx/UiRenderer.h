#pragma once
#include "engine/gfx/FontAtlas.h"
#include "engine/gfx/FrameStats.h"
#include "engine/gfx/GlProgram.h"
#include "engine/gfx/TextFit.h"
#include "engine/ui/UiLayout.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TextureLibrary;
class World;

// Draws the interface over the scene, in the layout's order (later on top):
//   Image   its rectangle in its colour (and sprite texture, if one is named); a fill
//           amount below 1 shows the left part only, as health and loading bars do
//   Button  darker while pressed, faded while not interactable (it tints its Image)
//   Toggle  a switch at the right end of its rectangle: a track with a knob at the
//           right (on, green) or left (off), over its Image if it has one
//   Text    centred in its rectangle, as large as fits (up to 40 reference pixels a
//           line), lines split at '\n'
// Everything drawn from the font atlas (its white corner for plain rectangles) is one
// batch; a sprite texture starts a new one.
class UiRenderer {
public:
    UiRenderer(TextureLibrary& textures, const FontAtlas& font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The world's canvases over whatever the target holds.
    void draw(World& world, int width, int height, FrameStats& stats);
    // A loading screen: the game's name, a bar filled to `progress` (0..1) and a line.
    void draw_loading(int width, int height, float progress, std::string_view line,
                      FrameStats& stats);

    // A message over everything: `cover` dims the whole screen under a large line (a video
    // playing), otherwise a small box near the bottom (a passing notice), or with `top`
    // near the top (what the player must hear of, clear of the notices below). Drawn at
    // the interface size of the world last drawn.
    void draw_banner(int width, int height, std::string_view line, bool cover, FrameStats& stats,
                     bool top = false);

    // Queue primitives in window pixels (origin bottom-left), then flush.
    void rect(ScreenRect r, glm::vec4 color);
    void text(ScreenRect r, std::string_view utf8, glm::vec4 color, float max_px);
    void text(const TextFit& fit, glm::vec4 color);
    void flush(int width, int height, FrameStats& stats);

private:
    // Blended, depth-less drawing from the atlas for a full-window overlay; returns its scale
    // against the 1280 x 720 layout the overlays are written for.
    float begin_overlay(glm::vec2 screen);
    struct Vertex {
        float x, y, u, v;
        glm::vec4 color;
    };
    // `turn`: radians anticlockwise about the quad's centre (a widget whose object is turned).
    void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uv_min, glm::vec2 uv_max, glm::vec4 color,
              float turn = 0.0f);
    void framed(ScreenRect r, float corner, float share, glm::vec4 color);
    void use_texture(unsigned texture, int width, int height, FrameStats& stats);
    void draw_focus(const World& world, const UiLayout& layout);
    void draw_entry(World& world, const UiLayout::Entry& e, int width, int height,
                    FrameStats& stats);

    TextureLibrary* textures_;
    const FontAtlas* font_;
    std::string error_;
    GlProgram program_;
    unsigned atlas_ = 0, vao_ = 0, vbo_ = 0;
    unsigned current_texture_ = 0;
    std::vector<Vertex> vertices_;
    float overlay_size_ = 1.0f; // the last drawn world's interface size over the plain fit
};

} // namespace eng
