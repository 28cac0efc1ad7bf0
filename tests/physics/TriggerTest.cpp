#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Events of one kind and object, in order; stays are many, the edges one each.
std::vector<std::string> edges(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    std::copy_if(events.begin(), events.end(), std::back_inserter(out),
                 [](const std::string& e) { return e.find(" stay ") == std::string::npos; });
    return out;
}

// Every stay and exit in one listener's log follows an enter it heard for the same pair.
void expect_bracketed_by_enters(const std::vector<std::string>& log) {
    std::map<std::string, int> inside;
    for (const std::string& e : log) {
        const auto first = e.find(' ');
        const auto second = e.find(' ', first + 1);
        const std::string kind = e.substr(first + 1, second - first - 1);
        const std::string pair = e.substr(0, first) + " / " + e.substr(second + 1);
        if (kind == "enter") {
            ++inside[pair];
            continue;
        }
        EXPECT_GT(inside[pair], 0) << "\"" << e << "\" without an enter";
        if (kind == "exit") {
            --inside[pair];
        }
    }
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

// Each listener's enters and exits of one pair alternate, starting with an enter; at the
// end every enter has had its exit.
void expect_enters_and_exits_alternate(const std::vector<std::string>& log) {
    std::map<std::string, bool> inside;
    for (const std::string& e : edges(log)) {
        const auto first = e.find(' ');
        const auto second = e.find(' ', first + 1);
        const bool enter = e.substr(first + 1, second - first - 1) == "enter";
        const std::string pair = e.substr(0, first) + " / " + e.substr(second + 1);
        EXPECT_NE(inside[pair], enter) << "\"" << e << "\" out of turn";
        inside[pair] = enter;
    }
    for (const auto& [pair, in] : inside) {
        EXPECT_FALSE(in) << pair << " entered and never exited";
    }
}

// A ball resting in a zone; then one side leaves the simulation in the way each row names.
struct LeaveCase {
    const char* name;
    bool zone_leaves;      // else the ball leaves
    bool leaver_destroyed; // a side on its way out hears nothing more
    std::function<void(eng::World&, eng::GameObject& leaving)> leave;
};

class LeaveWhileInside : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWhileInside, BothSidesHearTheExitUnlessOnTheirWayOut) {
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

    std::vector<std::string> expected{survivor + " exit " + gone};
    if (!GetParam().leaver_destroyed) {
        expected.push_back(gone + " exit " + survivor);
    }
    EXPECT_EQ(edges(events), expected);
    EXPECT_EQ(count(gone + " stay " + survivor), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, LeaveWhileInside,
    ::testing::Values(LeaveCase{"TriggerDisabled", true, false,
                                [](eng::World&, eng::GameObject& o) {
                                    o.get_component<eng::Collider>()->set_enabled(false);
                                }},
                      LeaveCase{"TriggerDeactivated", true, false,
                                [](eng::World&, eng::GameObject& o) { o.set_active(false); }},
                      LeaveCase{"TriggerDestroyed", true, true,
                                [](eng::World& w, eng::GameObject& o) { w.destroy(o); }},
                      LeaveCase{"BallColliderDisabled", false, false,
                                [](eng::World&, eng::GameObject& o) {
                                    o.get_component<eng::Collider>()->set_enabled(false);
                                }},
                      LeaveCase{"BallBodyDisabled", false, false,
                                [](eng::World&, eng::GameObject& o) {
                                    o.get_component<eng::Rigidbody>()->set_enabled(false);
                                }},
                      LeaveCase{"BallDestroyed", false, true,
                                [](eng::World& w, eng::GameObject& o) { w.destroy(o); }}),
    [](const auto& row) { return std::string(row.param.name); });

// The health kit: its trigger is switched off on pick-up and on again later, and a zone
// that counts who is inside is switched off and on with a rider in it. Each way, both
// sides hear enter, exit, enter: never two enters without the exit between.
TEST_F(PhysicsTest, TriggerSwitchedOffAndOnWithABodyInsideExitsBeforeItEntersAgain) {
    const std::vector<std::pair<const char*, std::function<void(eng::GameObject&, bool)>>> ways = {
        {"collider",
         [](eng::GameObject& o, bool on) { o.get_component<eng::Collider>()->set_enabled(on); }},
        {"object", [](eng::GameObject& o, bool on) { o.set_active(on); }},
    };
    for (const auto& [what, set_on] : ways) {
        SCOPED_TRACE(what);
        events.clear();
        eng::GameObject& kit = make_object("HealthKit", {0, 0, 0});
        add_sphere(kit, 1.0f, true);
        eng::Rigidbody& ball = make_ball("Player", {0, 0, 0});
        listen(kit);
        listen(ball.game_object());
        step(2);
        set_on(kit, false);
        step(2);
        set_on(kit, true);
        step(2);

        EXPECT_THAT(edges(events), ElementsAre("HealthKit enter Player", "Player enter HealthKit",
                                               "Player exit HealthKit", "HealthKit exit Player",
                                               "HealthKit enter Player", "Player enter HealthKit"));
        EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f));
        ball.transform().set_position({10, 0, 0}); // and out again
        step(2);
        expect_enters_and_exits_alternate(events);
        world.destroy(kit);
        world.destroy(ball.game_object());
        step();
    }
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
        // The second listener never heard the enter, so it hears no exit either.
        EXPECT_EQ(count("Zone exit Ball"), 1);
        EXPECT_EQ(count("Zone stay Ball"), 0);
        world.destroy(zone);
        if (!destroy) {
            world.destroy(ball.game_object());
        }
        step();
    }
}

TEST_F(PhysicsTest, NoListenerHearsAStayOrExitWithoutItsEnter) {
    eng::GameObject& zone = make_object("Zone", {0, 0, 0});
    add_box(zone, {10, 10, 10}, true);
    int heard = 0;
    // The zone's first listener takes every third ball it hears of, before the second
    // listener hears that ball's enter.
    listen(zone).on_enter = [&](eng::Collider& other) {
        if (++heard % 3 == 0) {
            world.destroy(other.game_object());
        }
    };
    std::vector<std::string> second;
    zone.add_component<TriggerLog>(second);
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 at{0.6f * static_cast<float>(i % 6) - 1.5f, 0.0f,
                           0.6f * static_cast<float>(i / 6) - 1.5f};
        eng::Rigidbody& ball = make_ball("Ball" + std::to_string(i), at);
        listen(ball.game_object());
        if (i % 4 == 0) {
            world.destroy(ball.game_object()); // doomed before its first overlap
        }
        if (i % 5 == 4) {
            step();
        }
    }
    step(3);
    for (const auto& o : world.objects()) {
        if (o->name.rfind("Ball", 0) == 0) {
            world.destroy(*o);
        }
    }
    step(2);

    expect_bracketed_by_enters(events);
    expect_bracketed_by_enters(second);
    EXPECT_GT(second.size(), 10u);
}

// Takes its target out from under its parent during the frame's update.
class Rescuer : public eng::Component {
public:
    eng::Handle<eng::GameObject> target;
    void update() override {
        if (eng::GameObject* t = target.get()) {
            t->transform().set_parent(nullptr);
            target = nullptr;
        }
    }
};

TEST_F(PhysicsTest, ColliderRescuedFromADoomedParentHearsItsEnterOnceItCan) {
    eng::GameObject& zone = make_object("Zone", {0, 0, 0});
    add_box(zone, {2, 2, 2}, true);
    listen(zone);
    eng::GameObject& crate = make_object("Crate", {0, 0, 0});
    eng::Rigidbody& ball = make_ball("Ball", {0, 0, 0});
    ball.transform().set_parent(&crate.transform());
    listen(ball.game_object());
    world.create("Rescuer").add_component<Rescuer>().target = &ball.game_object();
    world.destroy(crate); // the ball first overlaps the zone while doomed with its parent

    step();
    EXPECT_THAT(events, IsEmpty());
    step();
    EXPECT_THAT(edges(events), ElementsAre("Zone enter Ball", "Ball enter Zone"));
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverPairWithEachOther) {
    // The bicycle: a solid box on the body, a trigger sphere and a trigger box on children.
    eng::GameObject& bike = make_object("Bike", {0, 0, 0});
    add_box(bike, {1, 1, 2});
    bike.add_component<eng::Rigidbody>().set_use_gravity(false);
    eng::GameObject& sensor = make_object("Sensor", {0, 0, 0}, &bike);
    add_sphere(sensor, 0.5f, true);
    eng::GameObject& guard = make_object("Guard", {0, 0, 0.5f}, &bike);
    add_box(guard, {1, 1, 1}, true);
    for (eng::GameObject* o : {&bike, &sensor, &guard}) {
        listen(*o);
    }
    step(5);
    EXPECT_THAT(events, IsEmpty());

    // What the body's colliders meet outside the body is still reported, on every side.
    eng::GameObject& zone = make_object("Zone", {0, 0, 20});
    add_box(zone, {4, 4, 4}, true);
    listen(zone);
    step();
    bike.transform().set_position({0, 0, 20});
    step(2);
    for (const char* e : {"Zone enter Bike", "Zone enter Sensor", "Zone enter Guard",
                          "Sensor enter Zone", "Guard enter Zone", "Bike enter Zone"}) {
        EXPECT_GE(count(e), 1) << e;
    }
    for (const std::string& e : events) {
        EXPECT_THAT(e, HasSubstr("Zone")) << "a pair inside the body";
    }
}

TEST_F(PhysicsTest, TriggerEventsFollowCreationOrderWhateverTableSlotsTheyTake) {
    // More fillers than earlier tests can have left free slots for, so the older coin
    // takes a slot above all of theirs, and the newer coin one of theirs once they go.
    std::vector<eng::GameObject*> fillers;
    for (int i = 0; i < 256; ++i) {
        fillers.push_back(&world.create("Filler"));
    }
    eng::GameObject& older = make_object("Coin1", {0, 0, 0});
    eng::Collider& older_sphere = add_sphere(older, 1.0f, true);
    listen(older);
    for (eng::GameObject* f : fillers) {
        world.destroy(*f);
    }
    step();
    eng::GameObject& newer = make_object("Coin2", {0, 0, 0});
    eng::Collider& newer_sphere = add_sphere(newer, 1.0f, true);
    listen(newer);
    ASSERT_LT(newer_sphere.id().index, older_sphere.id().index);
    make_ball("Player", {0, 0, 0});
    step();
    EXPECT_THAT(edges(events), ElementsAre("Coin1 enter Player", "Coin2 enter Player"));
}

TEST_F(PhysicsTest, SceneLoadTellsNothingToObjectsThatGoWithIt) {
    world.scenes().add("track", [this](eng::World&) {
        eng::GameObject& zone = make_object("Zone", {0, 0, 0});
        add_box(zone, {2, 2, 2}, true);
        listen(zone);
        listen(make_ball("Ball", {0, 0, 0}).game_object());
    });
    world.scenes().add("menu", [](eng::World&) {});
    eng::Rigidbody& keeper = make_ball("Keeper", {0, 0, 0.5f});
    keeper.game_object().dont_destroy_on_load();
    listen(keeper.game_object());
    world.scenes().load("track");
    step(3);
    ASSERT_EQ(count("Ball enter Zone"), 1);
    events.clear();

    world.scenes().load("menu");
    step(2);
    // The survivor hears the zone go; the ball, unloaded with it, hears nothing.
    EXPECT_THAT(edges(events), ElementsAre("Keeper exit Zone"));
}

TEST_F(PhysicsTest, SceneLoadLeavesPairsOfSurvivorsAlone) {
    world.scenes().add("menu", [](eng::World&) {});
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    add_box(floor, {20, 1, 20});
    eng::GameObject& zone = make_object("Zone", {0, 0, 0});
    add_box(zone, {2, 2, 2}, true);
    eng::Rigidbody& ball = make_ball("Ball", {0, 0.25f, 0}, true);
    for (eng::GameObject* o : {&floor, &zone, &ball.game_object()}) {
        o->dont_destroy_on_load();
    }
    listen(zone);
    step(250); // the ball falls asleep in the zone
    ASSERT_FALSE(ball.bullet_body()->isActive());
    ASSERT_EQ(count("Zone enter Ball"), 1);
    events.clear();

    world.scenes().load("menu");
    step(3);
    EXPECT_THAT(edges(events), IsEmpty());
    EXPECT_EQ(count("Zone stay Ball"), 3);
}

TEST_F(PhysicsTest, StaticColliderMovedOntoOrEnabledOverASleepingBodyIsNoticed) {
    eng::GameObject& floor = make_object("Floor", {0, -0.5f, 0});
    add_box(floor, {20, 1, 20});
    for (const char* how : {"trigger moved", "trigger enabled", "wall moved"}) {
        SCOPED_TRACE(how);
        const std::string row = how;
        events.clear();
        eng::Rigidbody& ball = make_ball("Ball", {0, 0.25f, 0}, true);
        const bool starts_away = row != "trigger enabled";
        eng::GameObject& zone =
            make_object("Zone", starts_away ? glm::vec3{8, 0, 0} : glm::vec3{0});
        eng::Collider& box = add_box(zone, {2, 2, 2}, row != "wall moved");
        box.set_enabled(starts_away);
        listen(zone);
        step(250); // long enough for the ball to fall asleep
        ASSERT_FALSE(ball.bullet_body()->isActive());

        if (starts_away) {
            zone.transform().set_position({0, 0.5f, 0});
        } else {
            box.set_enabled(true);
        }
        step(2);
        if (row == "wall moved") {
            EXPECT_TRUE(ball.bullet_body()->isActive()); // woken, so the wall pushes it out
        } else {
            EXPECT_THAT(edges(events), ElementsAre("Zone enter Ball"));
        }
        world.destroy(zone);
        world.destroy(ball.game_object());
        step();
    }
}

class ThrowsOnEnter : public eng::Component {
public:
    bool standard = false;
    void on_trigger_enter(eng::Collider&) override {
        if (standard) {
            throw std::runtime_error("pick-up failed");
        }
        throw 42;
    }
};

TEST_F(PhysicsTest, AnyExceptionFromATriggerCallbackIsLoggedAndTheStepGoesOn) {
    std::vector<std::string> errors;
    world.log().set_sink([&](std::string_view level, std::string_view line) {
        if (level == "error") {
            errors.emplace_back(line);
        }
    });
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "std::exception" : "int");
        events.clear();
        errors.clear();
        eng::GameObject& zone = make_object("Zone", {0, 0, 0});
        add_box(zone, {2, 2, 2}, true);
        zone.add_component<ThrowsOnEnter>().standard = standard;
        listen(zone); // after the one that throws
        eng::Rigidbody& ball = make_ball("Ball", {0, 0, 0});
        EXPECT_NO_THROW(step(2));
        EXPECT_EQ(count("Zone enter Ball"), 1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("\"Zone\""));
        world.destroy(zone);
        world.destroy(ball.game_object());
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
