#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Placement of a scene object relative to its parent. Every GameObject has exactly one.
// Angles are degrees (Euler order: Z, then X, then Y, as scene tools usually apply them).
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }

    // Local placement (relative to the parent; the world when there is none).
    glm::vec3 local_position() const { return local_position_; }
    void set_local_position(glm::vec3 p);
    glm::quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(glm::quat q);
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_scale(glm::vec3 s);
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);

    // World placement.
    glm::vec3 position() const;
    void set_position(glm::vec3 p);
    glm::quat rotation() const;
    void set_rotation(glm::quat q);
    glm::vec3 euler_angles() const;
    void set_euler_angles(glm::vec3 degrees);
    glm::mat4 local_to_world() const;
    // World scale as far as a scale vector can tell (exact without skewed parents).
    glm::vec3 lossy_scale() const;

    glm::vec3 forward() const; // +Z
    glm::vec3 right() const;   // +X
    glm::vec3 up() const;      // +Y
    void look_at(glm::vec3 target, glm::vec3 world_up = {0, 1, 0});
    void translate(glm::vec3 delta_world);

    // Hierarchy. set_parent keeps the world placement when keep_world is true.
    Transform* parent() const;
    void set_parent(Transform* parent, bool keep_world = true);
    std::size_t child_count() const;
    Transform& child(std::size_t index) const;
    Transform* find(std::string_view child_name) const; // direct children only
    Transform& root();

private:
    friend class GameObject;
    GameObject* owner_; // the object this transform belongs to; never null
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
};

} // namespace eng

// Its checked handle, Handle<Transform>, comes with it.
#include "engine/core/TransformHandle.h"
