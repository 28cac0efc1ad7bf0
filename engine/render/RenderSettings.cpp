#include "engine/render/RenderSettings.h"

namespace eng {

void RenderSettings::on_scene_unload(World& /*world*/) {
    *this = RenderSettings{};
}

} // namespace eng
