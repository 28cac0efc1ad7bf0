#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <limits>

namespace physics_test {
namespace {

glm::vec3 proxy_min(const eng::Collider& c) {
    const btVector3& v = c.bullet_object()->getBroadphaseHandle()->m_aabbMin;
    return {v.x(), v.y(), v.z()};
}

TEST_F(PhysicsTest, StaticBoundsAreLeftAloneUnlessTheTransformMoves) {
    eng::GameObject& wall = make_object("Wall", {0, 0, 0});
    eng::BoxCollider& box = add_box(wall, {2, 2, 2});
    make_ball("Ball", {5, 0, 0}, true); // something awake, so the steps do work
    step();
    ASSERT_FALSE(physics.bullet_world().getForceUpdateAllAabbs());
    const glm::vec3 before = proxy_min(box);

    // Moving the Bullet object behind the engine's back: a step that recomputed every
    // static bound would notice.
    const_cast<btCollisionObject*>(box.bullet_object())
        ->getWorldTransform()
        .setOrigin(btVector3(100, 0, 0));
    step(3);
    EXPECT_EQ(proxy_min(box), before);

    // Moving the transform is seen, and that one bound is brought up to date (Bullet pads
    // a recomputed bound by its 0.02 m contact threshold).
    wall.transform().set_position({0, 7, 0});
    step();
    EXPECT_NEAR(proxy_min(box).y, before.y + 7.0f, 0.03f);
    EXPECT_NEAR(proxy_min(box).x, before.x, 0.03f);
}

TEST_F(PhysicsTest, RaycastFindsNearestColliderWithinFilters) {
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    eng::Collider& floor_box = add_box(floor, {20, 1, 20});
    floor.layer = 3;
    eng::GameObject& zone = make_object("Zone", {0, 2, 0});
    eng::Collider& zone_box = add_box(zone, {2, 2, 2}, true);
    // A body of two child colliders: the hit names the child that was struck.
    eng::GameObject& bike = make_object("Bike", {5, 0.5f, 0});
    bike.add_component<eng::Rigidbody>().set_kinematic(true);
    eng::GameObject& front = make_object("Front", {6, 0.5f, 0}, &bike);
    eng::GameObject& back = make_object("Back", {4, 0.5f, 0}, &bike);
    add_sphere(front, 0.5f);
    eng::Collider& back_ball = add_sphere(back, 0.5f);
    step();

    const auto down = physics.raycast({0, 10, 0}, {0, -2, 0}, 100.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider.get(), &floor_box); // the trigger above it is skipped
    EXPECT_NEAR(down->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(down->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);

    const auto with_triggers = physics.raycast({0, 10, 0}, {0, -1, 0}, 100.0f, ~0u, true);
    ASSERT_TRUE(with_triggers);
    EXPECT_EQ(with_triggers->collider.get(), &zone_box);

    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 100.0f, ~(1u << 3)));
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 5.0f)); // too short
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, 0, 0}, 100.0f));

    const auto side = physics.raycast({-10, 0.5f, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider.get(), &back_ball);
    EXPECT_NEAR(side->point.x, 3.5f, 1e-3f);
}

// A level's floor is a box a few hundred metres long, and a wheel or a camera needs its
// hit to the millimetre; Bullet's general ray test against a convex shape is only as
// precise as the shape is small. Boxes, alone or as parts of a body, turned or not, are hit
// exactly.
TEST_F(PhysicsTest, RaycastHitsLargeBoxesExactly) {
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    eng::Collider& floor_box = add_box(floor, {2000, 1, 2000});
    // A long ramp tilted 10 degrees about z, a part of a kinematic body.
    eng::GameObject& deck = make_object("Deck", {0, 0, 300});
    deck.add_component<eng::Rigidbody>().set_kinematic(true);
    eng::GameObject& ramp = make_object("Ramp", {0, 100, 300}, &deck);
    const float tilt = glm::radians(10.0f);
    ramp.transform().set_rotation(glm::angleAxis(tilt, glm::vec3(0, 0, 1)));
    eng::Collider& ramp_box = add_box(ramp, {800, 2, 20});
    step();

    for (const float x : {-950.0f, -512.3f, -40.0f, 0.0f, 7.25f, 333.3f, 871.9f}) {
        SCOPED_TRACE(x);
        const auto hit = physics.raycast({x, 10, 0}, {0, -1, 0}, 50.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider.get(), &floor_box);
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    }
    // The ramp's top face: y = 100 + x tan(tilt) + 1 / cos(tilt).
    for (const float x : {-300.0f, -12.5f, 150.0f, 377.0f}) {
        SCOPED_TRACE(x);
        const auto hit = physics.raycast({x, 300, 300}, {0, -1, 0}, 400.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider.get(), &ramp_box);
        EXPECT_NEAR(hit->point.y, 100.0f + x * std::tan(tilt) + 1.0f / std::cos(tilt), 1e-3f);
        EXPECT_NEAR(hit->normal.x, -std::sin(tilt), 1e-4f);
        EXPECT_NEAR(hit->normal.y, std::cos(tilt), 1e-4f);
    }
}

// "As far as it goes" is often written as a huge reach; past the world's extent every reach
// must find what a reach of exactly that extent finds, with the same distance.
TEST_F(PhysicsTest, RaycastWithUnlimitedReachHitsAsALongOneDoes) {
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    eng::Collider& floor_box = add_box(floor, {400, 1, 400});
    eng::GameObject& post = make_object("Post", {150, 2, 0});
    eng::Collider& ball = add_sphere(post, 1.0f); // a round shape goes to Bullet's own test
    step();

    const float inf = std::numeric_limits<float>::infinity();
    const float max = std::numeric_limits<float>::max();
    // 1e20 is about where the squared length of the ray stops being finite in floats.
    for (const float reach : {1e6f, 1e19f, 1e20f, 1e30f, max, inf}) {
        SCOPED_TRACE(reach);
        const auto down = physics.raycast({10, 50, 10}, {0, -1, 0}, reach);
        ASSERT_TRUE(down);
        EXPECT_EQ(down->collider.get(), &floor_box);
        EXPECT_NEAR(down->distance, 50.0f, 1e-3f);
        EXPECT_NEAR(down->point.y, 0.0f, 1e-3f);
        const auto across = physics.raycast({-100, 2, 0}, {1, 0, 0}, reach);
        ASSERT_TRUE(across);
        EXPECT_EQ(across->collider.get(), &ball);
        EXPECT_NEAR(across->distance, 249.0f, 1e-2f);
        EXPECT_FALSE(physics.raycast({10, 50, 10}, {0, 1, 0}, reach)) << "nothing above";
    }
    EXPECT_FALSE(physics.raycast({10, 50, 10}, {0, -1, 0}, std::nanf(""))) << "no reach at all";
}

// `stacks` stacks of eight crates on a floor.
std::vector<eng::Rigidbody*> build_pile(eng::World& world, int stacks) {
    eng::GameObject& floor = world.create("Floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<eng::BoxCollider>().set_size({20, 1, 20});
    std::vector<eng::Rigidbody*> bodies;
    for (int i = 0; i < 8 * stacks; ++i) {
        const auto level = static_cast<float>(i % 8);
        const auto stack = static_cast<float>(i / 8);
        eng::GameObject& o = world.create("Crate");
        o.transform().set_position(
            {0.1f * level + 2.0f * stack, 0.6f + 1.1f * level, 0.3f * stack});
        o.add_component<eng::BoxCollider>();
        bodies.push_back(&o.add_component<eng::Rigidbody>());
    }
    return bodies;
}

// Lets the pile settle, blows it up, and returns where the crates ended.
std::vector<glm::vec3> topple(eng::World& world, const std::vector<eng::Rigidbody*>& bodies) {
    eng::HeadlessRunner runner(world, 1.0f / 60.0f);
    runner.run_frames(30);
    bodies[0]->add_explosion_force(200.0f, {0, 0, -1}, 10.0f, 1.0f);
    runner.run_frames(120);
    std::vector<glm::vec3> out;
    for (const eng::Rigidbody* b : bodies) {
        out.push_back(b->transform().position());
    }
    return out;
}

// Same scene, same inputs: the same poses, to the bit.
std::vector<glm::vec3> run_pile() {
    eng::World world;
    world.add_system<eng::PhysicsWorld>();
    return topple(world, build_pile(world, 1));
}

TEST(PhysicsDeterminism, SameSceneAndInputsGiveTheSamePoses) {
    EXPECT_EQ(run_pile(), run_pile());
}

TEST(PhysicsDeterminism, SceneLoadedAgainInTheSameWorldGivesTheSamePoses) {
    eng::World world;
    world.add_system<eng::PhysicsWorld>();
    // A body kept across loads, far off: the world is never empty between the loads.
    eng::GameObject& keeper = world.create("Keeper");
    keeper.transform().set_position({60, 0, 0});
    keeper.add_component<eng::BoxCollider>();
    keeper.add_component<eng::Rigidbody>().set_use_gravity(false);
    keeper.dont_destroy_on_load();
    std::vector<eng::Rigidbody*> bodies;
    world.scenes().add("pile", [&bodies](eng::World& w) { bodies = build_pile(w, 5); });
    std::vector<std::vector<glm::vec3>> runs;
    for (int run = 0; run < 3; ++run) {
        world.scenes().load("pile");
        world.tick(1.0f / 60.0f);
        runs.push_back(topple(world, bodies));
    }
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(runs[2], runs[0]);
}

// A short course: balls roll through a row of coins and a zone; the middle coin picks up
// the first ball it meets.
void build_course(eng::World& world, std::vector<std::string>& log) {
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& coin = world.create("Coin" + std::to_string(i));
        coin.tag = coin.name;
        coin.transform().set_position({2.0f + 2.0f * static_cast<float>(i), 0, 0});
        auto& sphere = coin.add_component<eng::SphereCollider>();
        sphere.set_trigger(true);
        sphere.set_radius(1.5f);
        auto& listener = coin.add_component<TriggerLog>(log);
        if (i == 1) {
            listener.on_enter = [&world, taken = false](eng::Collider& other) mutable {
                if (!taken) {
                    taken = true;
                    world.destroy(other.game_object());
                }
            };
        }
    }
    eng::GameObject& zone = world.create("Zone");
    zone.tag = zone.name;
    zone.transform().set_position({5, 0, 0});
    auto& box = zone.add_component<eng::BoxCollider>();
    box.set_trigger(true);
    box.set_size({8, 4, 1});
    zone.add_component<TriggerLog>(log);
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& ball = world.create("Ball" + std::to_string(i));
        ball.tag = ball.name;
        ball.transform().set_position(
            {-1.0f - static_cast<float>(i), 0, 0.4f * static_cast<float>(i)});
        ball.add_component<eng::SphereCollider>().set_radius(0.2f);
        auto& body = ball.add_component<eng::Rigidbody>();
        body.set_use_gravity(false);
        body.set_linear_velocity({4.0f + static_cast<float>(i), 0, 0});
        ball.add_component<TriggerLog>(log);
    }
}

// Runs the course as a scene of `world`, then unloads it; returns what its listeners heard.
class CourseRun {
public:
    explicit CourseRun(eng::World& world) : world_(world) {
        world_.scenes().add("course", [this](eng::World& w) { build_course(w, log_); });
        world_.scenes().add("empty", [](eng::World&) {});
    }
    std::vector<std::string> run() {
        log_.clear();
        world_.scenes().load("course");
        eng::HeadlessRunner runner(world_, 1.0f / 60.0f);
        runner.run_frames(150);
        world_.scenes().load("empty");
        runner.run_frames(1);
        return log_;
    }

private:
    eng::World& world_;
    std::vector<std::string> log_;
};

TEST(PhysicsDeterminism, SameTriggerSceneGivesTheSameEventTraceEveryRun) {
    std::vector<std::string> first;
    {
        eng::World world;
        world.add_system<eng::PhysicsWorld>();
        CourseRun course(world);
        first = course.run();
    }
    ASSERT_GT(first.size(), 20u);
    // A second world in the same process takes the table slots the first one freed, in
    // another order; loading the scene again reuses them once more.
    eng::World world;
    world.add_system<eng::PhysicsWorld>();
    CourseRun course(world);
    EXPECT_EQ(course.run(), first);
    EXPECT_EQ(course.run(), first) << "the same scene loaded again in the same world";
}

} // namespace
} // namespace physics_test
