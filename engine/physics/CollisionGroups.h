#pragma once

namespace eng::collision_groups {

// Broadphase filter bits. Bullet's own defaults never pair kinematic bodies with static
// objects, but a kinematic body moved through a static trigger must be reported, so every
// collision object gets one of these groups and the mask of what it may meet.
//
// Solid pairs that need a response: dynamic with anything solid. Trigger pairs: a trigger
// with anything, as long as at least one side is on a rigid body (two objects without a
// body never move into each other in a way worth reporting).
constexpr int dynamic = 1 << 8;         // solid collider of a non-kinematic body
constexpr int kinematic = 1 << 9;       // solid collider of a kinematic body
constexpr int fixed = 1 << 10;          // solid collider without a body
constexpr int body_trigger = 1 << 11;   // trigger collider on a body
constexpr int static_trigger = 1 << 12; // trigger collider without a body

constexpr int all = dynamic | kinematic | fixed | body_trigger | static_trigger;

constexpr int mask_of(int group) {
    switch (group) {
    case dynamic:
        return all;
    case kinematic:
        return dynamic | body_trigger | static_trigger;
    case fixed:
        return dynamic | body_trigger;
    case body_trigger:
        return all;
    case static_trigger:
        return dynamic | kinematic | body_trigger;
    default:
        return 0;
    }
}

} // namespace eng::collision_groups

namespace eng::collision_owner {

// What a Bullet object's user pointer points at, stored in its user index.
constexpr int collider = 1;  // a Collider: a static collider or a trigger
constexpr int rigidbody = 2; // a Rigidbody: child i of its shape is part(i)

} // namespace eng::collision_owner
