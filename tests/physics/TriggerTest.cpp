#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Events of one kind and object, in order; stays are many, the edges one each.
std::vector<std::string> edges(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    std::copy_if(events.begin(), events.end(), std::back_inserter(out),
                 [](const std::string& e) { return e.find(" stay ") == std::string::npos; });
    return out;
}

TEST_F(PhysicsTest, BodyFallingThroughStaticTriggerEntersStaysAndExitsOnBothObjects) {
    eng::GameObject& zone = make_object("Fall", {0, 0, 0});
    add_box(zone, {4, 1, 4}, true);
    eng::Rigidbody& ball = make_ball("Player", {0, 2, 0}, true);
    listen(zone);
    listen(ball.game_object());

    step(120); // falls about 70 m: through the 1 m zone and out below

    EXPECT_THAT(edges(events), ElementsAre("Fall enter Player", "Player enter Fall",
                                           "Fall exit Player", "Player exit Fall"));
    EXPECT_GT(count("Player stay Fall"), 0);
    EXPECT_EQ(count("Player stay Fall"), count("Fall stay Player"));
    // A trigger does not block: the ball fell through it.
    EXPECT_LT(ball.transform().position().y, -10.0f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByScriptTriggersStaticZone) {
    eng::GameObject& zone = make_object("Checkpoint", {0, 0, 0});
    add_sphere(zone, 1.0f, true);
    eng::Rigidbody& mover = make_ball("Player", {-5, 0, 0});
    mover.set_kinematic(true);
    listen(zone);

    for (int i = 0; i < 50; ++i) { // 0.25 m a step, from x = -5 to x = 7.5
        mover.transform().translate({0.25f, 0, 0});
        step();
    }

    EXPECT_THAT(edges(events), ElementsAre("Checkpoint enter Player", "Checkpoint exit Player"));
    EXPECT_EQ(mover.transform().position().y, 0.0f); // kinematic: no gravity, no push-back
}

TEST_F(PhysicsTest, BodyRootHearsWhatItsChildTriggerTouches) {
    // The bicycle: a root with the body, a child with the trigger collider.
    eng::GameObject& bike = make_object("Player", {0, 5, 0});
    auto& body = bike.add_component<eng::Rigidbody>();
    body.set_use_gravity(false);
    eng::GameObject& sensor = make_object("PlayerCollider", {0, 5, 0}, &bike);
    add_sphere(sensor, 0.5f, true);
    eng::GameObject& zone = make_object("Fall", {0, 0, 0});
    add_box(zone, {10, 2, 10}, true);
    listen(bike);
    listen(zone);

    step();
    body.set_linear_velocity({0, -10, 0});
    step(25);

    EXPECT_EQ(count("Player enter Fall"), 1);
    EXPECT_EQ(count("Fall enter PlayerCollider"), 1); // the zone is told the child collider
}

// A ball resting in a zone; then one side leaves the simulation in the way each row names.
struct LeaveCase {
    const char* name;
    bool zone_leaves; // else the ball leaves
    std::function<void(eng::World&, eng::GameObject& leaving)> leave;
};

class LeaveWhileInside : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWhileInside, SurvivorHearsExitAndLeaverHearsNothing) {
    eng::GameObject& zone = make_object("Zone", {0, 0, 0});
    add_box(zone, {2, 2, 2}, true);
    eng::Rigidbody& ball = make_ball("Ball", {0, 0, 0});
    listen(zone);
    listen(ball.game_object());
    step(2);
    ASSERT_EQ(count("Zone enter Ball"), 1);
    events.clear();

    eng::GameObject& leaving = GetParam().zone_leaves ? zone : ball.game_object();
    const std::string survivor = GetParam().zone_leaves ? "Ball" : "Zone";
    const std::string gone = GetParam().zone_leaves ? "Zone" : "Ball";
    GetParam().leave(world, leaving);
    step(3); // a destroy takes effect at the end of the frame

    EXPECT_THAT(edges(events), ElementsAre(survivor + " exit " + gone));
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [&](const std::string& e) { return e.rfind(gone, 0) == 0; }),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, LeaveWhileInside,
    ::testing::Values(LeaveCase{"TriggerDisabled", true,
                                [](eng::World&, eng::GameObject& o) {
                                    o.get_component<eng::Collider>()->set_enabled(false);
                                }},
                      LeaveCase{"TriggerDeactivated", true,
                                [](eng::World&, eng::GameObject& o) { o.set_active(false); }},
                      LeaveCase{"TriggerDestroyed", true,
                                [](eng::World& w, eng::GameObject& o) { w.destroy(o); }},
                      LeaveCase{"BallColliderDisabled", false,
                                [](eng::World&, eng::GameObject& o) {
                                    o.get_component<eng::Collider>()->set_enabled(false);
                                }},
                      LeaveCase{"BallBodyDisabled", false,
                                [](eng::World&, eng::GameObject& o) {
                                    o.get_component<eng::Rigidbody>()->set_enabled(false);
                                }},
                      LeaveCase{"BallDestroyed", false,
                                [](eng::World& w, eng::GameObject& o) { w.destroy(o); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsTest, ReenabledTriggerEntersAgain) {
    // The health kit: its trigger is switched off on pick-up and on again later.
    eng::GameObject& kit = make_object("HealthKit", {0, 0, 0});
    eng::Collider& trigger = add_sphere(kit, 1.0f, true);
    eng::Rigidbody& ball = make_ball("Player", {0, 0, 0});
    listen(kit);
    listen(ball.game_object());
    step(2);
    trigger.set_enabled(false);
    step(2);
    trigger.set_enabled(true);
    step(2);

    // The switched-off kit hears nothing of its own leaving; the rider hears the exit.
    EXPECT_THAT(edges(events), ElementsAre("HealthKit enter Player", "Player enter HealthKit",
                                           "Player exit HealthKit", "HealthKit enter Player",
                                           "Player enter HealthKit"));
    EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, CallbackThatDestroysOrDisablesTheOtherMidDeliveryIsSafe) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        events.clear();
        eng::GameObject& zone = make_object("Zone", {0, 0, 0});
        add_box(zone, {2, 2, 2}, true);
        eng::Rigidbody& ball = make_ball("Ball", {0, 0, 0});
        // The zone hears first (it was made first) and removes the ball before the ball's
        // own enter is delivered.
        listen(zone).on_enter = [&, destroy](eng::Collider& other) {
            if (destroy) {
                world.destroy(other.game_object());
            } else {
                other.game_object().set_active(false);
            }
        };
        listen(zone); // a second listener on the same object, after the first one acted
        listen(ball.game_object());

        step(3);

        EXPECT_EQ(count("Zone enter Ball"), 1);
        EXPECT_EQ(count("Ball enter Zone"), 0);
        EXPECT_EQ(count("Zone exit Ball"), 2); // once for each listener
        EXPECT_EQ(count("Zone stay Ball"), 0);
        world.destroy(zone);
        if (!destroy) {
            world.destroy(ball.game_object());
        }
        step();
    }
}

TEST_F(PhysicsTest, TwoBodiesWithoutTriggersReportNothing) {
    make_ball("A", {0, 0, 0});
    make_ball("B", {0, 0.3f, 0});
    listen(*world.find("A"));
    step(5);
    EXPECT_THAT(events, IsEmpty());
}

} // namespace
} // namespace physics_test
