/*
 * Chooses the camera that has the screen and works out the view to draw, easing from the old view
 * when another camera takes over. end_frame() notices the change and stores the start view, the
 * length and the elapsed time of the blend; view() mixes the pose from that state whenever asked,
 * without advancing it. The camera lookup behind both is cached.
 */
#include "engine/render/ViewBlend.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace eng {

const Camera* ViewBlend::top_camera(const World& world) {
    const Camera* top = nullptr;
    for (const Camera* c : world.find_components<Camera>()) {
        if (c->enabled() && (top == nullptr || c->depth > top->depth)) {
            top = c;
        }
    }
    return top;
}

const Camera* ViewBlend::top_of_scene(const World& world) const {
    // Only the list of cameras is cached. Depth and on/off state are read again on each call, so
    // changing those needs no rebuild, and handles whose camera is gone are skipped.
    if (cameras_version_ != world.objects_version()) {
        cameras_.clear();
        for (Camera* c : world.find_components<Camera>(true)) {
            cameras_.emplace_back(c);
        }
        cameras_version_ = world.objects_version();
    }
    const Camera* top = nullptr;
    for (const Handle<Camera>& handle : cameras_) {
        const Camera* c = handle.get();
        if (c != nullptr && c->is_active_and_enabled() &&
            (top == nullptr || c->depth > top->depth)) {
            top = c;
        }
    }
    return top;
}

ViewBlend::View ViewBlend::view_of(const World& world, const Camera& camera) {
    const DrawnPose pose = drawn_pose(world, camera.transform());
    return {&camera, pose.position, pose.rotation, camera.field_of_view};
}

ViewBlend::View ViewBlend::screen(const World& world) {
    if (const ViewBlend* blend = world.system<ViewBlend>()) {
        return blend->view(world);
    }
    const Camera* top = top_camera(world);
    return top ? view_of(world, *top) : View{};
}

ViewBlend::View ViewBlend::view(const World& world) const {
    const Camera* shown = shown_.get();
    // Covers the time before the first end_frame(), and a shown camera that vanished or was turned
    // off since: the top camera stands in at once.
    if (shown == nullptr || !shown->enabled()) {
        shown = top_of_scene(world);
    }
    if (shown == nullptr) {
        return {};
    }
    View live = view_of(world, *shown);
    // This also guards the division below: with a duration of 0, elapsed_ is not less than it, so
    // the cut returns here.
    if (!blending()) {
        return live;
    }
    // The eased share s starts and ends slowly: t = 0.25 gives about 0.16, t = 0.5 gives 0.5 and t
    // = 0.75 gives about 0.84.
    const float t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    const float s = t * t * (3.0f - 2.0f * t); // eases out of the old view and into the new
    live.position = glm::mix(from_.position, live.position, s);
    live.rotation = glm::slerp(from_.rotation, live.rotation, s);
    live.field_of_view = glm::mix(from_.field_of_view, live.field_of_view, s);
    return live;
}

void ViewBlend::end_frame(World& world) {
    const Camera* top = top_of_scene(world);
    const Camera* before = shown_.get();
    if (top != before) {
        // The camera that had the screen may be gone (its level closed): only the new
        // one's wish counts then, and with nothing shown before there is nothing to leave.
        const float wish =
            std::max(top ? top->blend_seconds : 0.0f, before ? before->blend_seconds : 0.0f);
        duration_ = (top != nullptr && showed_) ? wish : 0.0f;
        elapsed_ = 0.0f;
        // last_ still holds the previous frame's view, part-way through a blend if one was
        // running, so it must be copied before it is refreshed below.
        from_ = last_;
        shown_ = top;
    } else {
        elapsed_ += world.time().unscaled_delta_time();
    }
    // Must come after shown_, from_ and the times are updated, since view() reads them all.
    last_ = view(world);
    showed_ = last_.camera != nullptr;
}

} // namespace eng
