/*
 * Copies vectors, quaternions and poses between the two libraries component by component, with no
 * change of axes or units.
 */
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the engine's glm types and Bullet's. Header-only, physics internals.
namespace eng::bt {

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(glm::quat q) {
    // Bullet's constructor takes w last.
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
    // glm's constructor takes w first; mixing up the two orders still compiles but gives a wrong
    // rotation.
    return {q.w(), q.x(), q.y(), q.z()};
}
// Carries no scale, so shapes must have it applied already.
inline btTransform to_bt(glm::vec3 position, glm::quat rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

} // namespace eng::bt
