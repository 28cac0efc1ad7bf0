#pragma once
// The game's world as the windowed game makes it (its services, scenes, save and pictures)
// behind a hidden window on the private X server, drawn offscreen by the renderer.
#include "app/GameOptions.h"
#include "app/GameSprites.h"
#include "app/GameWorld.h"
#include "engine/core/World.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "tests/runtime/VirtualDisplay.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rbtest {

struct GameScreen {
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;

    // Opens the window and the renderer over a fresh save in `data`; false with the
    // reason when there is no display or the driver refuses.
    bool open(const std::filesystem::path& data, std::string& why) {
        if (!ensure_virtual_display(why)) {
            return false;
        }
        std::filesystem::remove_all(data);
        GameOptions options;
        options.data_dir = data.string();
        options.host.noHost = true;
        add_game_services(*world, options, false);
        eng::Window::Def def;
        def.hidden = true;
        window = eng::Window::open(def, world->log(), why);
        if (!window) {
            return false;
        }
        renderer = eng::Renderer::create(world->log(), why);
        if (!renderer) {
            return false;
        }
        add_game_sprites(renderer->textures(), renderer->font());
        add_game_scenes(*world);
        start_progress(*world);
        return true;
    }
    ~GameScreen() {
        renderer.reset(); // GL objects go while the context still exists
        window.reset();
        world.reset(); // the race's statics go with their scene
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->tick(1.0f / 60);
        }
    }
};

// A captured picture, top row first, and where the interface covers it.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<bool> interface; // a widget that draws something covers the point

    // With `interface` false, the 3D scene alone (`interface` still says where the
    // widgets would cover it).
    static Picture of(GameScreen& screen, int w, int h, bool interface = true) {
        Picture p{w, h, screen.renderer->capture(*screen.world, w, h, interface), {}};
        p.interface.assign(static_cast<std::size_t>(w * h), false);
        const auto layout = eng::UiLayout::compute(*screen.world, glm::vec2(w, h));
        for (const eng::UiLayout::Entry& e : layout.entries()) {
            const auto* image = e.object->get_component<eng::Image>();
            const auto* text = e.object->get_component<eng::Text>();
            if (!(image && image->enabled() && image->color.a > 0.0f) &&
                !(text && text->enabled() && !text->text.empty())) {
                continue;
            }
            // Window rows run up from the bottom.
            const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::floor(e.rect.min)), 0, w);
            const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::ceil(e.rect.max)), 0, w);
            for (int y = std::min(lo.y, h); y < std::min(hi.y, h); ++y) {
                for (int x = lo.x; x < hi.x; ++x) {
                    p.interface[static_cast<std::size_t>((h - 1 - y) * w + x)] = true;
                }
            }
        }
        return p;
    }
    bool ok() const { return rgba.size() == static_cast<std::size_t>(width * height * 4); }
    glm::ivec3 at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool under_interface(int x, int y) const {
        return interface[static_cast<std::size_t>(y * width + x)];
    }
    // Distinct colours, 16 steps a channel, over every other point.
    int colours() const {
        std::set<int> seen;
        for (int y = 0; y < height; y += 2) {
            for (int x = 0; x < width; x += 2) {
                const glm::ivec3 c = at(x, y) / 16;
                seen.insert(c.r << 8 | c.g << 4 | c.b);
            }
        }
        return static_cast<int>(seen.size());
    }
    void save(const std::string& name) const {
        eng::write_png(std::string(RB_BINARY_DIR) + "/" + name, width, height, rgba);
    }
};

} // namespace rbtest
