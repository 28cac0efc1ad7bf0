#pragma once
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace eng {

class Camera;

// What the screen shows: the enabled camera of the highest depth (the first of equals),
// seen from where it is drawn this frame. When another camera takes the screen and either
// of the two asks for it (Camera::blend_seconds, the longer wins), the view does not cut:
// it travels from where the screen was to the new camera over that time, easing in and
// out, turning and zooming on the way. A blend counts real time, so a slowed game (a pause)
// does not hold it, and a change in the middle of one starts from where the screen is.
//
// A world system: it follows the cameras at the end of each frame, after every camera has
// been placed. Without it, the screen shows the top camera as it is.
class ViewBlend final : public WorldSystem {
public:
    struct View {
        // Whose clipping and culling apply; none: nothing is drawn. Valid for this frame.
        const Camera* camera = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float field_of_view = 60.0f; // degrees
    };

    void end_frame(World& world) override;
    void on_scene_unload(World& /*world*/) override { *this = ViewBlend(); }

    // The view this frame; `world` gives the cameras' drawn poses.
    View view(const World& world) const;
    bool blending() const { return elapsed_ < duration_; }

    // The camera the screen shows, blend or not; nullptr when none is on.
    static const Camera* top_camera(const World& world);
    // A camera's own view at its drawn pose.
    static View view_of(const World& world, const Camera& camera);
    // What to draw: the system's view where the world has one, else the top camera's.
    static View screen(const World& world);

private:
    // The top camera from the scene's cameras, which are looked up again only when objects
    // or components came or went: walking every object each frame cost more than the race.
    const Camera* top_of_scene(const World& world) const;

    mutable std::vector<Handle<Camera>> cameras_;
    mutable std::uint64_t cameras_version_ = ~std::uint64_t{0};
    Handle<Camera> shown_;
    View from_;
    View last_; // what the screen showed at the end of the last frame
    bool showed_ = false;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
};

} // namespace eng
