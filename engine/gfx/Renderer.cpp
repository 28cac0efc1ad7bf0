#include "engine/gfx/Renderer.h"

#include "engine/core/Log.h"
#include "engine/gfx/Framebuffer.h"

namespace eng {

Renderer::Renderer(Log& log, Settings settings)
    : log_(&log), textures_(log), font_(settings.font_paths), scene_(textures_, settings.scene),
      ui_(textures_, font_) {
    if (!scene_.ok()) {
        error_ = scene_.error();
    } else if (!ui_.ok()) {
        error_ = ui_.error();
    }
    if (!font_.ok()) {
        log.warning(font_.error());
    }
}

std::unique_ptr<Renderer> Renderer::create(Log& log, std::string& error, Settings settings) {
    auto renderer = std::make_unique<Renderer>(log, std::move(settings));
    if (!renderer->ok()) {
        error = "drawing could not start: " + renderer->error();
        return nullptr;
    }
    return renderer;
}

void Renderer::draw(World& world, unsigned target, int width, int height, float dt) {
    stats_ = {};
    scene_.draw(world, target, width, height, dt, stats_);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    ui_.draw(world, width, height, stats_);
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
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    ui_.draw_banner(width, height, line, cover, stats_, top);
}

std::vector<std::uint8_t> Renderer::capture(World& world, int width, int height) {
    Framebuffer target(width, height);
    if (!target.complete()) {
        log_->warning("no offscreen target of " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels on this driver");
        return {};
    }
    draw(world, target.id(), width, height, 0.0f);
    std::vector<std::uint8_t> pixels = read_pixels(target.id(), width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

} // namespace eng
