/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain, so no cached matrix can go stale. World setters convert into the
 * parent's space and store the local result. The links themselves live in the owning objects'
 * parent_ and children_; set_parent() changes both sides together, then lets the world and the
 * activity state catch up.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {

// Rotation that turns about Z, then X, then Y, as the authored angles are meant.
glm::quat quat_from_euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3{1, 0, 0});
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3{0, 1, 0});
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3{0, 0, 1});
    // Quaternion products act from right to left, so qz turns first.
    return qy * qx * qz;
}

// Brings an angle into 0 up to 360: -90 becomes 270. Values within 1e-4 of a full turn read as 0,
// so rounding noise around zero does not show up as nearly 360.
float wrap_degrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d >= 360.0f - 1e-4f ? 0.0f : d;
}

// Inverse of quat_from_euler for R = Ry * Rx * Rz; glm matrices are indexed [column][row].
glm::vec3 euler_from_quat(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // m12 is -sin(x). Near 1 or -1, cos(x) is almost 0, and since it scales both arguments of each
    // atan2 below, Y and Z could no longer be told apart.
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so put it all in Y.
        x = m12 < 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 d = glm::degrees(glm::vec3{x, y, z});
    return {wrap_degrees(d.x), wrap_degrees(d.y), wrap_degrees(d.z)};
}

} // namespace

Transform::Transform(GameObject& owner) : owner_(&owner) {}

void Transform::set_local_position(glm::vec3 p) {
    local_position_ = p;
}
void Transform::set_local_rotation(glm::quat q) {
    local_rotation_ = glm::normalize(q);
}
void Transform::set_local_scale(glm::vec3 s) {
    local_scale_ = s;
}
glm::vec3 Transform::local_euler_angles() const {
    return euler_from_quat(local_rotation_);
}
void Transform::set_local_euler_angles(glm::vec3 degrees) {
    local_rotation_ = quat_from_euler(degrees);
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? glm::vec3(p->local_to_world() * glm::vec4(local_position_, 1.0f)) : local_position_;
}

void Transform::set_position(glm::vec3 position) {
    const Transform* p = parent();
    // Undoes the parent's whole matrix: under an unrotated parent at x = 10 with scale 2, world x
    // = 14 is stored as 2.
    local_position_ =
        p ? glm::vec3(glm::inverse(p->local_to_world()) * glm::vec4(position, 1.0f)) : position;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

void Transform::set_rotation(glm::quat q) {
    const Transform* p = parent();
    // Solves parent * local = q for local; the inverse must stand on the left because the order of
    // rotations matters.
    local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::euler_angles() const {
    return euler_from_quat(rotation());
}
void Transform::set_euler_angles(glm::vec3 degrees) {
    set_rotation(quat_from_euler(degrees));
}

glm::mat4 Transform::local_to_world() const {
    // The rightmost matrix acts first: scale, rotate, then move, so an object's own scale and
    // rotation never shift its position.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) *
                      glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1.0f), local_scale_);
    const Transform* p = parent();
    return p ? p->local_to_world() * local : local;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3{0, 0, 1};
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3{1, 0, 0};
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3{0, 1, 0};
}

void Transform::look_at(glm::vec3 target, glm::vec3 world_up) {
    const glm::vec3 to = target - position();
    // This is a squared length, so a target closer than about 1e-6 units leaves the rotation as it
    // was.
    if (glm::dot(to, to) < 1e-12f) {
        return; // no direction to face
    }
    const glm::vec3 z = glm::normalize(to);
    glm::vec3 x = glm::cross(world_up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Facing along `world_up`: any right vector will do; pick one off the X axis.
        x = glm::cross(std::abs(z.x) < 0.9f ? glm::vec3{1, 0, 0} : glm::vec3{0, 0, 1}, z);
    }
    x = glm::normalize(x);
    // Taken as z cross x, in that order, the three axes form a proper rotation without mirroring,
    // which quat_cast needs.
    const glm::vec3 y = glm::cross(z, x);
    set_rotation(glm::quat_cast(glm::mat3(x, y, z)));
}

void Transform::translate(glm::vec3 delta_world) {
    set_position(position() + delta_world);
}

Transform* Transform::parent() const {
    // Looked up through the handle on every call, so a parent that has been destroyed reads as
    // none.
    GameObject* p = owner_->parent_.get();
    return p ? &p->transform_ : nullptr;
}

glm::vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so it is only approximate for a turned child
    // of an unevenly scaled parent.
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_parent(Transform* new_parent, bool keep_world) {
    // Starts at new_parent itself, so it catches both self-parenting and descendants. It runs
    // before anything changes: a throw leaves the links intact, and a loop would make every walk
    // up the parents endless.
    for (const Transform* t = new_parent; t; t = t->parent()) {
        if (t == this) {
            throw std::invalid_argument("cannot parent \"" + owner_->name +
                                        "\" under itself or one of its own children");
        }
    }
    if (new_parent == parent()) {
        return;
    }
    // Read before relinking, since all of these go through the old parent.
    const glm::vec3 world_position = position();
    const glm::quat world_rotation = rotation();
    const glm::vec3 world_scale = lossy_scale();
    const bool was_active = owner_->active_in_hierarchy();

    if (GameObject* old = owner_->parent_.get()) {
        std::erase(old->children_, Handle<GameObject>(owner_));
    }
    owner_->parent_ = new_parent ? Handle<GameObject>(new_parent->owner_) : Handle<GameObject>();
    if (new_parent) {
        new_parent->owner_->children_.emplace_back(owner_);
    }
    if (keep_world) {
        set_position(world_position);
        set_rotation(world_rotation);
        const glm::vec3 parent_scale = new_parent ? new_parent->lossy_scale() : glm::vec3{1.0f};
        // World scale 6 under a parent scale of 2 is stored as 3. An axis where the parent's scale
        // is 0 cannot be divided, so it takes the world value.
        local_scale_ =
            glm::vec3{parent_scale.x != 0.0f ? world_scale.x / parent_scale.x : world_scale.x,
                      parent_scale.y != 0.0f ? world_scale.y / parent_scale.y : world_scale.y,
                      parent_scale.z != 0.0f ? world_scale.z / parent_scale.z : world_scale.z};
    }
    // Doomed with the new parent, or rescued from the old one (see World::reparented).
    owner_->world().reparented(*owner_);
    // Compared only after the links and the world's state are settled, so an unchanged object is
    // not synced again.
    if (owner_->active_in_hierarchy() != was_active) {
        owner_->sync_activity();
    }
}

std::size_t Transform::child_count() const {
    return owner_->children_.size();
}

Transform& Transform::child(std::size_t index) const {
    // An index past the end throws std::out_of_range.
    return owner_->children_.at(index)->transform_;
}

Transform* Transform::find(std::string_view child_name) const {
    for (const Handle<GameObject>& c : owner_->children_) {
        // Direct children only; the first match in child order wins, and handles that find nothing
        // are skipped.
        if (GameObject* child = c.get(); child && child->name == child_name) {
            return &child->transform_;
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    // Ends because set_parent() refuses loops.
    while (Transform* p = t->parent()) {
        t = p;
    }
    return *t;
}

} // namespace eng
