/*
 * Draws a whole frame by giving the 3D part to a SceneRenderer and the interface to a UiRenderer,
 * which share one texture library and one set of frame counters. The scene part can be built late:
 * draw() makes it when it first finds an enabled camera, and until then only clears the target. A
 * build error stays in error_, which is all that ok() looks at. capture() sends the same draw() to
 * an offscreen framebuffer and reads the pixels back.
 */
#include "engine/gfx/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace eng {

// ui_ is built from textures_ and *font_, so both must stay declared before it in the class. A bad
// font is only logged and leaves ok() true, unlike a failure of the interface or the scene.
Renderer::Renderer(Log& log, Settings settings)
    : log_(&log), textures_(log),
      font_(settings.font ? std::move(settings.font)
                          : std::make_shared<const FontAtlas>(settings.font_paths)),
      scene_settings_(settings.scene), ui_(textures_, *font_) {
    if (!ui_.ok()) {
        error_ = ui_.error();
    } else if (!settings.scene_later) {
        prepare_scene();
    }
    if (!font_->ok()) {
        log.warning(font_->error());
    }
}

// The SceneRenderer is made once even if its build fails, so later calls return the stored outcome
// without compiling again. An earlier error is not overwritten.
bool Renderer::prepare_scene() {
    if (!scene_) {
        scene_ = std::make_unique<SceneRenderer>(textures_, scene_settings_);
        if (!scene_->ok() && error_.empty()) {
            error_ = scene_->error();
        }
    }
    return ok();
}

std::unique_ptr<Renderer> Renderer::create(Log& log, std::string& error, Settings settings) {
    auto renderer = std::make_unique<Renderer>(log, std::move(settings));
    if (!renderer->ok()) {
        // Copied out before the return destroys the renderer that holds the reason.
        error = "drawing could not start: " + renderer->error();
        return nullptr;
    }
    return renderer;
}

std::unique_ptr<Renderer> Renderer::create(Log& log, std::string& error) {
    return create(log, error, Settings{});
}

void Renderer::draw(World& world, unsigned target, int width, int height, float dt,
                    bool interface) {
    stats_ = {};
    textures_.take_finished();
    // Once built, the scene part goes on drawing even when no camera is left enabled.
    if (scene_ || wants_scene(world)) {
        if (!prepare_scene()) {
            return; // said once, when the programs failed to build
        }
        scene_->draw(world, target, width, height, dt, stats_);
    } else {
        clear(world, target, width, height);
    }
    if (interface) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width, height);
        ui_.draw(world, width, height, stats_);
    }
}

bool Renderer::wants_scene(World& world) {
    for (const Camera* c : world.find_components<Camera>()) {
        if (c->enabled()) {
            return true;
        }
    }
    return false;
}

void Renderer::clear(World& world, unsigned target, int width, int height) {
    // As the scene clears a frame with no camera: the fog's colour behind the interface.
    static const RenderSettings kDefaultLook{};
    const RenderSettings* found = world.system<RenderSettings>();
    const glm::vec4 fog = (found ? *found : kDefaultLook).fog_color;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(fog.r, fog.g, fog.b, 1.0f);
    // glClear obeys the depth mask; with writes off the depth would keep its old values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::draw_loading(unsigned target, int width, int height, float progress,
                            const std::string& line) {
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    ui_.draw_loading(width, height, progress, line, stats_);
}

void Renderer::draw_banner(unsigned target, int width, int height, const std::string& line,
                           bool cover, bool top) {
    // The counters are not reset here, since the banner adds to a frame already counted.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    ui_.draw_banner(width, height, line, cover, stats_, top);
}

std::vector<std::uint8_t> Renderer::capture(World& world, int width, int height, bool interface) {
    Framebuffer target(width, height);
    if (!target.complete()) {
        log_->warning("no offscreen target of " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels on this driver");
        return {};
    }
    // A dt of zero keeps this extra draw from moving the sky's clock. The frame counters do
    // change: they now describe the capture.
    draw(world, target.id(), width, height, 0.0f, interface);
    std::vector<std::uint8_t> pixels = read_pixels(target.id(), width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

} // namespace eng
