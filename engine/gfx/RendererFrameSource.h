#pragma once
#include "engine/render/ScreenCapture.h"

#include <glm/vec2.hpp>

#include <functional>

namespace eng {

class Renderer;
class World;

// The screen capture's picture from the renderer: the world drawn again offscreen at the
// asked multiple of the window's drawable size (a 4x screenshot of a 1280 x 720 window is
// 5120 x 2880), so an enlarged shot is sharp rather than stretched. Sizes the driver
// cannot hold give nothing (the capture then logs its failure).
class RendererFrameSource final : public FrameSource {
public:
    using ScreenSize = std::function<glm::ivec2()>;
    RendererFrameSource(Renderer& renderer, World& world, ScreenSize screen)
        : renderer_(&renderer), world_(&world), screen_(std::move(screen)) {}

    std::optional<PixelImage> read_frame(int super_size) override;

private:
    Renderer* renderer_; // not owned; outlives the capture's use of it
    World* world_;       // not owned
    ScreenSize screen_;
};

} // namespace eng
