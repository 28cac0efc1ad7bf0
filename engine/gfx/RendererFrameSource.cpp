/*
 * Answers a request for a screenshot by having the renderer draw the world again at a multiple of
 * the current screen size.
 */
#include "engine/gfx/RendererFrameSource.h"

#include "engine/gfx/Renderer.h"

#include <algorithm>

namespace eng {

std::optional<PixelImage> RendererFrameSource::read_frame(int super_size) {
    const glm::ivec2 screen = screen_();
    // Factors outside 1 to 8 are clamped, so 0 gives the plain screen size.
    const int k = std::clamp(super_size, 1, 8);
    PixelImage image;
    image.width = screen.x * k;
    image.height = screen.y * k;
    if (image.width <= 0 || image.height <= 0) {
        return std::nullopt;
    }
    image.rgba = renderer_->capture(*world_, image.width, image.height);
    if (!image.is_valid()) {
        return std::nullopt;
    }
    return image;
}

} // namespace eng
