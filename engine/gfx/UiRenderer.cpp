/*
 * Turns the laid-out interface into triangles in window pixels and hands them to OpenGL in
 * batches. The primitives only append to one shared vertex list, and flush submits it, so at any
 * moment the list holds vertices for a single texture, current_texture_. draw walks the layout's
 * entries in order, adds the focus frame and flushes; the loading screen and the banner begin with
 * begin_overlay and end with their own flush. draw also leaves overlay_size_ behind, which sizes
 * the overlays drawn after it. The public draw functions return at once if the shader program
 * failed to build.
 */
#include "engine/gfx/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Shaders.h"
#include "engine/gfx/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiInput.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

constexpr glm::vec4 kSwitchOn{0.25f, 0.75f, 0.35f, 1.0f};
constexpr glm::vec4 kSwitchOff{0.45f, 0.47f, 0.52f, 1.0f};

// How a widget's state changes its colour: pressed darker, unusable faded.
glm::vec4 widget_tint(const GameObject& object, const UiInput* ui, glm::vec4 color) {
    // An object with both widgets is judged by its Button. One with neither keeps its colour.
    const Component* widget = nullptr;
    bool usable = true;
    if (const auto* b = object.get_component<Button>()) {
        widget = b;
        usable = b->interactable;
    } else if (const auto* t = object.get_component<Toggle>()) {
        widget = t;
        usable = t->interactable;
    }
    if (!widget) {
        return color;
    }
    // Unusable is tested first, so a disabled widget never looks pressed. Fading halves the alpha
    // and leaves the rgb; pressing does the reverse, so opaque white becomes 0.75 grey, still
    // opaque.
    if (!usable) {
        color.a *= 0.5f;
    } else if (ui && ui->is_pressed(*widget)) {
        color = glm::vec4(glm::vec3(color) * 0.75f, color.a);
    }
    return color;
}

} // namespace

// Needs a current GL context. If the program fails to build, the GL names stay 0, which the
// destructor's glDelete calls ignore. The atlas is uploaded once, here, and both references are
// kept as pointers, so the library and the font must outlive the renderer.
UiRenderer::UiRenderer(TextureLibrary& textures, const FontAtlas& font)
    : textures_(&textures), font_(&font) {
    if (!program_.build("interface", shaders::ui_vertex, shaders::ui_fragment, error_)) {
        return;
    }
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are read with no padding between them. This is context state and stays set after the
    // constructor returns.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, FontAtlas::size, FontAtlas::size, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, font.rgba().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The offsets mirror Vertex: position at float 0, uv at float 2, colour at float 4. Changing
    // Vertex's fields means changing these too.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    current_texture_ = atlas_;
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &atlas_);
}

// The corners run round from mn as a, b, d, e and are split along a-d into two triangles. uv_min
// is simply the uv at mn and need not be the smaller one: callers swap the v values to put a
// picture the right way up.
void UiRenderer::quad(glm::vec2 mn, glm::vec2 mx, glm::vec2 uv_min, glm::vec2 uv_max, glm::vec4 c,
                      float turn) {
    Vertex a{mn.x, mn.y, uv_min.x, uv_min.y, c}, b{mx.x, mn.y, uv_max.x, uv_min.y, c};
    Vertex d{mx.x, mx.y, uv_max.x, uv_max.y, c}, e{mn.x, mx.y, uv_min.x, uv_max.y, c};
    // Turned in pixels about the centre, so the shape is kept. A quad from (0,0) to (100,20)
    // turned by a quarter has its centre at (50,10), and its first corner, offset (-50,-10), lands
    // on (60,-40).
    if (turn != 0.0f) {
        const glm::vec2 centre = (mn + mx) * 0.5f;
        const float cs = std::cos(turn), sn = std::sin(turn);
        for (Vertex* v : {&a, &b, &d, &e}) {
            const glm::vec2 p = glm::vec2(v->x, v->y) - centre;
            v->x = centre.x + p.x * cs - p.y * sn;
            v->y = centre.y + p.x * sn + p.y * cs;
        }
    }
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

// Nine pieces: the corners keep their shape at `corner` pixels, the edges stretch along,
// the middle both ways. A rectangle narrower than two corners shares it out.
void UiRenderer::framed(ScreenRect r, float corner, float share, glm::vec4 color) {
    const glm::vec2 size = r.size();
    // A 100 x 20 rectangle asked for 16 pixel corners gets min(16, 50, 10) = 10, so the middle row
    // has no height. The texture is still cut at `share`, so small corners are shrunk whole, not
    // cropped.
    const float c = std::min({corner, size.x * 0.5f, size.y * 0.5f});
    const float xs[4] = {r.min.x, r.min.x + c, r.max.x - c, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + c, r.max.y - c, r.max.y};
    const float us[4] = {0.0f, share, 1.0f - share, 1.0f};
    const float vs[4] = {1.0f, 1.0f - share, share, 0.0f}; // the picture's top row is v 0
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                 color);
        }
    }
}

// Queued vertices carry no texture of their own, so they must be submitted before the current one
// changes. Asking for the texture already in use keeps the batch going.
void UiRenderer::use_texture(unsigned texture, int width, int height, FrameStats& stats) {
    if (texture != current_texture_) {
        flush(width, height, stats);
        current_texture_ = texture;
    }
}

// All four corners share one uv, so the whole quad samples a single point. That point is in the
// atlas, so the atlas must be the current texture here, as it must for text.
void UiRenderer::rect(ScreenRect r, glm::vec4 color) {
    const glm::vec2 w = font_->white_uv();
    quad(r.min, r.max, w, w, color);
}

void UiRenderer::text(ScreenRect r, std::string_view utf8, glm::vec4 color, float max_px) {
    text(TextFit::place(*font_, r, utf8, max_px), color);
}

void UiRenderer::text(const TextFit& fit, glm::vec4 color) {
    const float k = fit.scale;
    if (k <= 0.0f) {
        return;
    }
    const float centre_x = (fit.box.min.x + fit.box.max.x) * 0.5f;
    float baseline = fit.first_baseline;
    for (std::string_view line : fit.lines) {
        float pen = fit.left ? fit.box.min.x : centre_x - font_->line_width(line) * k * 0.5f;
        for (char32_t c : FontAtlas::decode_utf8(line)) {
            const FontAtlas::Glyph& g = font_->glyph(c);
            // A glyph without width, such as a space, queues nothing but still moves the pen.
            if (g.max.x > g.min.x) {
                const glm::vec2 o{pen, baseline};
                // The v values are swapped: the glyph's lower edge takes uv_max.y, because window
                // y runs upwards. For the same reason the next line's baseline is found by
                // subtracting.
                quad(o + g.min * k, o + g.max * k, {g.uv_min.x, g.uv_max.y},
                     {g.uv_max.x, g.uv_min.y}, color);
            }
            pen += g.advance * k;
        }
        baseline -= fit.line_height;
    }
}

// Does nothing on an empty list, so it can be called freely without counting a draw call. Blending
// and depth state are left to the caller.
void UiRenderer::flush(int width, int height, FrameStats& stats) {
    if (vertices_.empty()) {
        return;
    }
    program_.use();
    glUniform2f(program_.uniform("u_screen"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(program_.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, current_texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Gives the buffer new storage each time, so the driver need not wait for an earlier draw
    // still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.draw_calls;
    // The vector keeps its capacity, so later batches seldom allocate.
    vertices_.clear();
    glBindVertexArray(0);
}

void UiRenderer::draw_entry(World& world, const UiLayout::Entry& e, int width, int height,
                            FrameStats& stats) {
    const GameObject& object = *e.object;
    const UiInput* ui = world.system<UiInput>();
    const Image* image = object.get_component<Image>();
    if (image && image->enabled() && image->fill_amount() > 0.0f) {
        const glm::vec4 color = widget_tint(object, ui, image->color);
        ScreenRect r = e.rect;
        // The fill cuts the right edge: a bar 200 wide at 0.25 is drawn 50 wide.
        r.max.x = r.min.x + r.size().x * image->fill_amount();
        // A picture turns with its object about the screen's axis (a steering wheel).
        const glm::quat q = object.transform().local_rotation();
        // A turn about z has z = sin(angle/2) and w = cos(angle/2), hence the doubling. For a
        // quarter turn both are 0.707, atan2 gives pi/4 and the result is pi/2.
        const float turn = 2.0f * std::atan2(q.z, q.w);
        const float frame = textures_->frame(image->sprite);
        // framed has no turn to pass on, so nine pieces are used only for an unturned picture; a
        // turned one is drawn as a single quad.
        if (!image->sprite.empty() && frame > 0.0f && turn == 0.0f) {
            use_texture(textures_->get(image->sprite), width, height, stats);
            // The corner is measured on the full rectangle, not the filled part, so a bar's
            // corners keep their size as it empties. At 200 x 40 with frame 0.25 they are 10
            // pixels until the filled part is narrower than 20.
            framed(r, frame * std::min(e.rect.size().x, e.rect.size().y), frame, color);
            // Back to the atlas at once, since rect and text never choose a texture. Two
            // neighbours with the same sprite therefore still take two draw calls.
            use_texture(atlas_, width, height, stats);
        } else if (!image->sprite.empty()) {
            use_texture(textures_->get(image->sprite), width, height, stats);
            // u stops at the fill amount too, so a partly filled picture is uncovered from the
            // left, not squeezed.
            quad(r.min, r.max, {0.0f, 1.0f}, {image->fill_amount(), 0.0f}, color, turn);
            use_texture(atlas_, width, height, stats);
        } else {
            rect(r, color);
        }
    }
    if (const Toggle* toggle = object.get_component<Toggle>(); toggle && toggle->enabled()) {
        const ScreenRect r = e.rect;
        // The track is two sides wide and one high, against the right edge and centred in height.
        const float side = Toggle::track_height(r.size());
        {
            rect({{r.max.x - side * 2.0f, r.min.y + (r.size().y - side) * 0.5f},
                  {r.max.x, r.min.y + (r.size().y + side) * 0.5f}},
                 widget_tint(object, ui, toggle->is_on() ? kSwitchOn : kSwitchOff));
        }
        // With side 20 and the right edge at 300, the track starts at 260, the knob is 16 and the
        // pad 2: its left edge is at 282 when on and 262 when off.
        const float knob = side * 0.8f, pad = side * 0.1f;
        const float x = toggle->is_on() ? r.max.x - pad - knob : r.max.x - side * 2.0f + pad;
        const float y = r.min.y + (r.size().y - knob) * 0.5f;
        rect({{x, y}, {x + knob, y + knob}}, widget_tint(object, ui, glm::vec4(1.0f)));
    }
    if (const Text* label = object.get_component<Text>();
        label && label->enabled() && !label->text.empty()) {
        text(TextFit::label(*font_, e, label->text, label->align_left), label->color);
    }
}

// A bright frame round the widget the keys or controller have focused.
void UiRenderer::draw_focus(const World& world, const UiLayout& layout) {
    const UiFocus* focus = world.system<UiFocus>();
    // Each step may come up empty: no focus system, nothing focused, or a focused widget the
    // layout does not hold. All of them end in drawing no frame.
    const Component* widget = focus ? focus->focused() : nullptr;
    const UiLayout::Entry* e = widget ? layout.find(widget->game_object()) : nullptr;
    if (e == nullptr) {
        return;
    }
    const glm::vec4 colour{1.0f, 0.85f, 0.2f, 1.0f};
    // The frame is 4 pixels at scale 1 and never thinner than 2. It lies outside the widget's
    // rectangle, so it covers none of it; the strips overlap at the corners, which does not show
    // because the colour is opaque.
    const float t = std::max(2.0f, 4.0f * e->scale);
    const ScreenRect r{e->rect.min - glm::vec2(t), e->rect.max + glm::vec2(t)};
    rect({r.min, {r.max.x, r.min.y + t}}, colour);
    rect({{r.min.x, r.max.y - t}, r.max}, colour);
    rect({r.min, {r.min.x + t, r.max.y}}, colour);
    rect({{r.max.x - t, r.min.y}, r.max}, colour);
}

void UiRenderer::draw(World& world, int width, int height, FrameStats& stats) {
    if (!ok()) {
        return;
    }
    const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    // The banners drawn over this frame grow with the interface, as far as it grows.
    const float fit = std::min(screen.x / 1280.0f, screen.y / 720.0f);
    // Only the ratio to the plain fit is kept, as begin_overlay multiplies by the fit of its own
    // screen. At 1920 x 1080 the fit is 1.5, so a scale of 1.8 is stored as 1.2. A window without
    // area would divide by zero, hence the 1. Set before the empty-layout return, so overlays
    // follow worlds without an interface too.
    overlay_size_ = fit > 0.0f ? InterfaceScale::in_world(world, fit, screen) / fit : 1.0f;
    const UiLayout layout = UiLayout::compute(world, screen);
    if (layout.entries().empty()) {
        return;
    }
    // The quads are flat and ordered by the layout, so depth must not decide what shows. Depth
    // test and culling are still off on return; only blending is switched back.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    current_texture_ = atlas_;
    for (const UiLayout::Entry& e : layout.entries()) {
        draw_entry(world, e, width, height, stats);
    }
    draw_focus(world, layout);
    flush(width, height, stats);
    glDisable(GL_BLEND);
}

float UiRenderer::begin_overlay(glm::vec2 screen) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    current_texture_ = atlas_;
    // The smaller ratio wins, so the 1280 x 720 design fits both ways: a 1280 x 1440 window gives
    // 1, not 2.
    return std::min(screen.x / 1280.0f, screen.y / 720.0f) * overlay_size_;
}

void UiRenderer::draw_loading(int width, int height, float progress, std::string_view line,
                              FrameStats& stats) {
    if (!ok()) {
        return;
    }
    const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    const float s = begin_overlay(screen);
    rect({{0, 0}, screen}, {0.10f, 0.13f, 0.20f, 1.0f});
    const glm::vec2 c = screen * 0.5f;
    text({{c.x - 400 * s, c.y + 40 * s}, {c.x + 400 * s, c.y + 140 * s}}, "ROOFTOP BMX",
         {1.0f, 0.78f, 0.25f, 1.0f}, 72.0f * s);
    const ScreenRect bar{{c.x - 300 * s, c.y - 20 * s}, {c.x + 300 * s, c.y + 4 * s}};
    rect(bar, {0.25f, 0.28f, 0.36f, 1.0f});
    ScreenRect filled = bar;
    // Clamped so the filled part stays inside the bar: at scale 1 the bar is 600 wide, and
    // progress 0.5 or 1.7 fills 300 or 600.
    filled.max.x = bar.min.x + bar.size().x * std::clamp(progress, 0.0f, 1.0f);
    rect(filled, {0.35f, 0.75f, 1.0f, 1.0f});
    text({{c.x - 400 * s, c.y - 90 * s}, {c.x + 400 * s, c.y - 40 * s}}, line,
         {0.85f, 0.88f, 0.95f, 1.0f}, 28.0f * s);
    flush(width, height, stats);
    glDisable(GL_BLEND);
}

void UiRenderer::draw_banner(int width, int height, std::string_view line, bool cover,
                             FrameStats& stats, bool top) {
    if (!ok()) {
        return;
    }
    const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    const float s = begin_overlay(screen);
    const glm::vec2 c = screen * 0.5f;
    if (cover) {
        rect({{0, 0}, screen}, {0.0f, 0.0f, 0.0f, 0.85f});
        text({{c.x - 500 * s, c.y - 50 * s}, {c.x + 500 * s, c.y + 50 * s}}, line, glm::vec4(1.0f),
             56.0f * s);
    } else {
        // Both places leave 40 scaled pixels to the window's edge. On a 720 high window at scale 1
        // the box spans 40 to 100, or 620 to 680 with `top`.
        const float low = top ? screen.y - 100 * s : 40 * s;
        const ScreenRect box{{c.x - 360 * s, low}, {c.x + 360 * s, low + 60 * s}};
        rect(box, {0.05f, 0.07f, 0.12f, 0.85f});
        text(box, line, glm::vec4(1.0f), 30.0f * s);
    }
    flush(width, height, stats);
    glDisable(GL_BLEND);
}

} // namespace eng
