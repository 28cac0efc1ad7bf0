/*
 * Fills a table of drawing distances by layer and gives it to the camera, doing nothing if the
 * object has none.
 */
#include "game/scenery/LayerCullingScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <array>

void LayerCullingScript::start() {
    auto* camera = game_object().get_component<eng::Camera>();
    if (!camera) {
        return;
    }
    std::array<float, eng::Camera::kLayerCount> distances{}; // 0: the far clipping plane
    distances[14] = 120.0f;
    distances[16] = 80.0f;
    distances[21] = 60.0f;
    // Replaces the whole table, including distances set earlier.
    camera->layer_cull_distances = distances;
}
