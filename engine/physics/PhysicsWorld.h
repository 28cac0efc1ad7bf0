#pragma once
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class Rigidbody;

// The physics of one world: a Bullet dynamics world, stepped once per engine physics step.
// Add it once at start-up with world.add_system<PhysicsWorld>(); Rigidbody and Collider
// components find it through their world.
//
// One step (fixed_step, after the components' fixed_update):
//   1. make the Bullet objects of components enabled or changed since the last step;
//   2. move kinematic bodies, triggers and static colliders to their transforms, and
//      teleport dynamic bodies whose transform a script has set;
//   3. advance Bullet by exactly one internal step of dt (the engine already runs fixed
//      steps, Bullet must not add its own);
//   4. write the dynamic bodies' poses to their transforms;
//   5. collect the touching trigger pairs Bullet found and deliver enter / stay / exit
//      (see TriggerTracker), so every callback sees the state after the step.
//
// Static colliders' bounds are not recomputed each step: Bullet keeps them asleep, and
// step 2 updates the bounds of the ones that moved only. Bullet skips a pair when both
// sides sleep, so a static collider that is made, moved or taken away wakes the bodies
// whose bounds meet its own (old and new): a checkpoint switched on over a rider standing
// still reports the enter, a floor moved away lets what rested on it fall.
//
// The colliders of one body never pair with each other (a bicycle's trigger does not
// hear its own frame).
class PhysicsWorld final : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixed_step(World& world, float dt) override;
    // With no collider left (nothing survives the load that takes part in physics), Bullet's
    // own bookkeeping starts afresh, so a scene loaded again plays exactly as the first time.
    void on_scene_unload(World& world) override;

    // Metres per second squared. Default (0, -9.81, 0).
    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 gravity);

    // The nearest collider along the ray within `max_distance` metres whose object's layer
    // is in `layer_mask` (bit n = layer n). Triggers are skipped unless `hit_triggers`.
    // `direction` need not be unit length; a zero direction hits nothing, and so does a
    // reach that is not above 0 (NaN included). Any reach past the extent of everything in
    // the simulation counts as "no limit", however long (infinity and FLT_MAX included).
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                      std::uint32_t layer_mask = ~0u,
                                      bool hit_triggers = false) const;

    // For vehicle code that needs Bullet itself (raycast vehicles, tick callbacks).
    btDiscreteDynamicsWorld& bullet_world() { return *world_; }
    const btDiscreteDynamicsWorld& bullet_world() const { return *world_; }

    // The collider behind a Bullet object and, for a body's compound shape, its child.
    static Collider* collider_of(const btCollisionObject* object, int child_index);
    // The body a Bullet object moves with: a body's own, or the body a trigger rides on;
    // nullptr for a static collider.
    static const Rigidbody* body_of(const btCollisionObject* object);

private:
    friend class Collider;
    friend class Rigidbody;

    void mark_dirty(Collider& collider);
    void mark_dirty(Rigidbody& body);
    void add_object(Collider& collider, int group);
    void remove_object(Collider& collider);
    void add_body(Rigidbody& body, int group);
    void remove_body(Rigidbody& body);
    // A collider leaves the simulation: its pairs end (see TriggerTracker::forget).
    void collider_leaving(Collider& collider, bool announce);
    // Wakes every sleeping body whose bounds meet the box from `min` to `max`.
    void wake_bodies_in(const glm::vec3& min, const glm::vec3& max);

    // The reach a ray from `origin` needs to pass everything in the simulation.
    float reach_past_everything(glm::vec3 origin) const;
    void rebuild_dirty();
    void sync_before_step();
    void write_after_step();
    void collect_trigger_overlaps();

    // Declared in the order Bullet needs them built; destroyed in reverse.
    std::unique_ptr<btOverlapFilterCallback> pair_filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> objects_; // colliders with their own object in the world
    std::vector<Rigidbody*> bodies_; // bodies in the world
    std::vector<Handle<Collider>> dirty_colliders_;
    std::vector<Handle<Rigidbody>> dirty_bodies_;
    TriggerTracker triggers_;
};

} // namespace eng
