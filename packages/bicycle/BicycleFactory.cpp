/*
 * Builds one bicycle as a tree of game objects and returns pointers to the ones a game may want to
 * extend. BuildBicycle makes an inactive root at the centre of mass, gives it the body, frame
 * collider and controller, then hangs a trigger, the drawn look, the ride's crank and the CoM
 * marker under it. Frame, wheels, a second crank and the rider go under the look, using the shapes
 * of BicycleLook and the jointed figure of build_rider. The tumble and rider components are wired
 * to those transforms before the root takes its requested active state.
 */
#include "packages/bicycle/BicycleFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/bicycle/BicycleLook.h"
#include "packages/bicycle/BicycleTumble.h"
#include "packages/bicycle/RiderAnimation.h"
#include "packages/carcontrol/WheelCollider.h"

#include <algorithm>
#include <array>
#include <string>

namespace pkg {

namespace {

// The garage's default stats of the five bicycles (the save record's defaults).
constexpr std::array<BicycleStats, 5> kDefaultStats{{
    {70.0f, 15.0f, 40.0f},
    {85.0f, 20.0f, 45.0f},
    {100.0f, 24.0f, 50.0f},
    {115.0f, 27.0f, 55.0f},
    {130.0f, 30.0f, 60.0f},
}};

// Forces a bicycle number into 1..5, so the table index made from it stays in range: 0 becomes 1
// and 9 becomes 5.
int clamp_number(int vehicle_number) {
    return std::clamp(vehicle_number, 1, static_cast<int>(kDefaultStats.size()));
}

// Creates an object under the parent and places it in the parent's frame, so the offsets in the
// tree below are local ones and follow the parent when it moves or turns.
eng::GameObject& child(eng::World& world, eng::GameObject& parent, const char* name,
                       glm::vec3 local_position) {
    eng::GameObject& object = world.create(name, &parent);
    object.transform().set_local_position(local_position);
    return object;
}

void add_mesh(eng::GameObject& object, eng::MeshShape shape, glm::vec3 size,
              const eng::MaterialRef& material) {
    auto& mesh = object.add_component<eng::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.set_shared_material(material);
}

// A limb: a pivot object (the joint) with its mesh hanging `length` down from it.
eng::GameObject& limb(eng::World& world, eng::GameObject& parent, const char* name, glm::vec3 pivot,
                      float length, float thickness, const eng::MaterialRef& material) {
    eng::GameObject& joint = child(world, parent, name, pivot);
    // The mesh centre sits half a length below the joint, so the limb's top end is at the pivot
    // and turning the joint swings the whole limb. A limb of 0.4 has its mesh at y -0.2 and its
    // far end at -0.4.
    eng::GameObject& mesh = child(world, joint, "mesh", {0.0f, -length * 0.5f, 0.0f});
    add_mesh(mesh, eng::MeshShape::Capsule, {thickness, length, thickness}, material);
    return joint;
}

// Box parts of the figure that do not bend: a helmet's peak, the feet, the hands.
void part(eng::World& world, eng::GameObject& parent, const char* name, glm::vec3 at,
          glm::vec3 size, const eng::MaterialRef& material) {
    add_mesh(child(world, parent, name, at), eng::MeshShape::Box, size, material);
}

// Builds the figure from the pelvis outwards and stores its joints in the animation. The segment
// lengths are read from the animation component, so they must have their final values before this
// runs; changing them later would leave the meshes and the lower joints at the old lengths.
void build_rider(eng::World& world, eng::GameObject& rider, RiderAnimation& anim,
                 const eng::MaterialRef& helmet_paint) {
    const auto skin = eng::make_material("rider skin", {0.9f, 0.72f, 0.58f, 1.0f});
    const auto shirt = eng::make_material("rider shirt", {0.2f, 0.22f, 0.3f, 1.0f});
    const auto trousers = eng::make_material("rider trousers", {0.15f, 0.15f, 0.18f, 1.0f});
    const auto shoes = eng::make_material("rider shoes", {0.92f, 0.92f, 0.9f, 1.0f});
    const auto gloves = eng::make_material("rider gloves", {0.12f, 0.12f, 0.13f, 1.0f});

    eng::GameObject& pelvis = child(world, rider, "pelvis", {0.0f, 0.0f, 0.0f});
    add_mesh(pelvis, eng::MeshShape::Box, {0.3f, 0.15f, 0.2f}, trousers);
    eng::GameObject& torso = child(world, pelvis, "torso", {0.0f, 0.05f, 0.0f});
    eng::GameObject& chest = child(world, torso, "mesh", {0.0f, 0.28f, 0.0f});
    add_mesh(chest, eng::MeshShape::Box, {0.34f, 0.55f, 0.2f}, shirt);
    eng::GameObject& head = child(world, torso, "head", {0.0f, 0.6f, 0.0f});
    eng::GameObject& skull = child(world, head, "mesh", {0.0f, 0.12f, 0.0f});
    add_mesh(skull, eng::MeshShape::Sphere, {0.22f, 0.22f, 0.22f}, skin);
    // The helmet: a shell over the top of the head with a peak over the eyes.
    eng::GameObject& shell = child(world, head, "helmet", {0.0f, 0.15f, -0.01f});
    add_mesh(shell, eng::MeshShape::Sphere, {0.27f, 0.27f, 0.27f}, helmet_paint);
    part(world, head, "helmet_peak", {0.0f, 0.19f, 0.14f}, {0.2f, 0.025f, 0.1f}, helmet_paint);

    auto& arm_l = limb(world, torso, "upper_arm_left", {-0.2f, 0.5f, 0.0f}, anim.upperArmLength,
                       0.09f, shirt);
    auto& arm_r = limb(world, torso, "upper_arm_right", {0.2f, 0.5f, 0.0f}, anim.upperArmLength,
                       0.09f, shirt);
    // The elbow is placed one upper-arm length below the shoulder, exactly where the upper arm's
    // mesh ends. The knees further down follow the same rule with the thigh length.
    auto& fore_l = limb(world, arm_l, "forearm_left", {0.0f, -anim.upperArmLength, 0.0f},
                        anim.forearmLength, 0.08f, skin);
    auto& fore_r = limb(world, arm_r, "forearm_right", {0.0f, -anim.upperArmLength, 0.0f},
                        anim.forearmLength, 0.08f, skin);
    // Hands are children of the forearm joint at its far end, so they need no joint of their own
    // and follow the forearm's turn.
    part(world, fore_l, "hand", {0.0f, -anim.forearmLength, 0.0f}, {0.07f, 0.09f, 0.07f}, gloves);
    part(world, fore_r, "hand", {0.0f, -anim.forearmLength, 0.0f}, {0.07f, 0.09f, 0.07f}, gloves);
    auto& thigh_l =
        limb(world, pelvis, "thigh_left", {-0.1f, 0.0f, 0.0f}, anim.thighLength, 0.12f, trousers);
    auto& thigh_r =
        limb(world, pelvis, "thigh_right", {0.1f, 0.0f, 0.0f}, anim.thighLength, 0.12f, trousers);
    auto& shin_l = limb(world, thigh_l, "shin_left", {0.0f, -anim.thighLength, 0.0f},
                        anim.shinLength, 0.1f, trousers);
    auto& shin_r = limb(world, thigh_r, "shin_right", {0.0f, -anim.thighLength, 0.0f},
                        anim.shinLength, 0.1f, trousers);
    // Feet: the sole under the ankle, on the pedal, toes forward.
    part(world, shin_l, "foot", {0.0f, -anim.shinLength - 0.02f, 0.04f}, {0.09f, 0.06f, 0.22f},
         shoes);
    part(world, shin_r, "foot", {0.0f, -anim.shinLength - 0.02f, 0.04f}, {0.09f, 0.06f, 0.22f},
         shoes);

    // The limbs handed over are the joints that limb() returned, not their "mesh" children.
    // Turning a mesh child would spin it about its own middle and pull it away from the
    // neighbouring limb.
    anim.pelvis = pelvis.transform();
    anim.torso = torso.transform();
    anim.head = head.transform();
    anim.upperArmLeft = arm_l.transform();
    anim.upperArmRight = arm_r.transform();
    anim.forearmLeft = fore_l.transform();
    anim.forearmRight = fore_r.transform();
    anim.thighLeft = thigh_l.transform();
    anim.thighRight = thigh_r.transform();
    anim.shinLeft = shin_l.transform();
    anim.shinRight = shin_r.transform();
}

} // namespace

BicycleStats DefaultBicycleStats(int vehicleNumber) {
    // Numbers start at 1 and the table at 0, so number 3 reads entry 2, and an out-of-range 7 is
    // clamped to 5 and reads entry 4.
    return kDefaultStats[static_cast<std::size_t>(clamp_number(vehicleNumber) - 1)];
}

// Looks on the root first and under its "look" second, so a name present in both places resolves
// to the root's object. The result is null when neither has it, and callers must check for that.
// BicyclePhysics finds "wheel_front" and "wheel_rear" through this.
eng::Transform* FindBicyclePart(const eng::Transform& root, std::string_view name) {
    if (eng::Transform* part = root.find(name)) {
        return part;
    }
    const eng::Transform* look = root.find("look");
    return look ? look->find(name) : nullptr;
}

BicycleParts BuildBicycle(eng::World& world, const BicycleDef& def) {
    // The number is clamped once here, so the object's name, the stats and the colour scheme agree
    // even for an out-of-range request.
    const int number = clamp_number(def.vehicleNumber);
    const BicycleTuning& tuning = BicycleTuning::current();
    const float r = tuning.wheel_radius;
    const float half_base = tuning.wheelbase * 0.5f;
    // The root sits at the centre of mass; the axles hang below it.
    const float axle_y = r - tuning.centre_of_mass_height;

    BicycleParts parts;
    eng::GameObject& root = world.create("Bicycle_" + std::to_string(number), def.parent);
    root.set_active(false); // wired up first, woken at the end
    root.tag = "Player";
    // The position given is that of the centre of mass, not of the tyres. For an upright bicycle
    // the bottom of the tyres is centre_of_mass_height below it, since axle_y - r =
    // -centre_of_mass_height.
    root.transform().set_position(def.position);
    root.transform().set_rotation(def.rotation);
    parts.root = &root;

    auto& body = root.add_component<eng::Rigidbody>();
    body.set_mass(tuning.mass);
    body.set_damping(tuning.linear_damping, tuning.angular_damping);
    // The suspension and balance act through impulses and velocity changes, which do not wake a
    // sleeping Bullet body, so the body must not fall asleep while standing still.
    body.set_keep_awake(true);
    // Frame and wheels' outline: what hits walls; it stays clear of the ground when upright.
    auto& frame_box = root.add_component<eng::BoxCollider>();
    // The length is the wheelbase plus 1.6 radii, a little short of the tyres' full extent of
    // wheelbase plus 2 radii. With the centre at 0.05 and a height of 0.45 the box spans y -0.175
    // to 0.275 about the root.
    frame_box.set_size({0.2f, 0.45f, tuning.wheelbase + 2.0f * r * 0.8f});
    frame_box.set_center({0.0f, 0.05f, 0.0f});
    auto& controller = root.add_component<BicycleController>();
    controller.SetStats(DefaultBicycleStats(number));

    eng::GameObject& trigger = child(world, root, "PlayerCollider", {0.0f, 0.3f, 0.0f});
    trigger.tag = "PlayerCollider";
    auto& trigger_box = trigger.add_component<eng::BoxCollider>();
    trigger_box.set_trigger(true);
    // Larger than the frame box so that it takes in the rider as well: it covers the full length
    // over both tyres and, centred at 0.3, spans y -0.5 to 1.1. As a trigger it reports overlaps
    // without pushing on anything.
    trigger_box.set_size({0.6f, 1.6f, tuning.wheelbase + 2.0f * r});
    parts.trigger = &trigger;

    const BicycleLook::Scheme scheme = BicycleLook::SchemeOf(number);
    const float half_base_rear = half_base;
    BicycleLook::Points points;
    points.rear_axle = {0.0f, axle_y, -half_base_rear};
    points.front_axle = {0.0f, axle_y, half_base};
    points.bottom_bracket = {0.0f, axle_y + 0.02f, 0.0f};

    // Everything drawn hangs under "look", which tips it (a rock, a crash) about the tyres'
    // line without moving the body the ride simulates.
    eng::GameObject& look = child(world, root, "look", {0.0f, 0.0f, 0.0f});
    auto& tumble = look.add_component<BicycleTumble>();
    // The tyres touch the ground this far below the root, and the look shares the root's origin,
    // so this is the height of the line the look tips about.
    tumble.groundBelow = tuning.centre_of_mass_height;
    parts.look = &look;

    eng::GameObject& frame = child(world, look, "body", {0.0f, 0.0f, 0.0f});
    eng::GameObject& bars = BicycleLook::BuildFrame(world, frame, points, scheme);
    parts.frame = &frame;

    // The names are part of the contract: BicyclePhysics finds the wheels by them and takes their
    // local positions as points in the root's frame. That holds because the look sits on the root
    // with no offset or rotation of its own; moving the look here would shift the suspension too.
    auto wheel = [&](const char* name, float z) -> eng::GameObject& {
        eng::GameObject& w = child(world, look, name, {0.0f, axle_y, z});
        auto& collider = w.add_component<WheelCollider>();
        collider.radius = r;
        collider.suspensionDistance = tuning.suspension_length;
        BicycleLook::BuildWheel(world, w, r, scheme);
        return w;
    };
    parts.frontWheel = &wheel("wheel_front", half_base);
    parts.rearWheel = &wheel("wheel_rear", -half_base);

    // The crank the ride turns, square on the root, and the one drawn, which follows it.
    constexpr glm::vec3 pedal_left_at{-0.13f, -0.17f, 0.0f}, pedal_right_at{0.13f, 0.17f, 0.0f};
    // Both cranks start at the same bracket point with the same pedal offsets, so they coincide
    // while the look is not tipped. The pedals are half a turn apart, the left one starting at the
    // bottom.
    eng::GameObject& crank = child(world, root, "bicycle_pedals", points.bottom_bracket);
    parts.pedalLeft = &child(world, crank, "pedal_left", pedal_left_at);
    parts.pedalRight = &child(world, crank, "pedal_right", pedal_right_at);
    parts.pedals = &crank;
    eng::GameObject& shown = child(world, look, "crank", points.bottom_bracket);
    eng::GameObject& shown_left = child(world, shown, "pedal_left", pedal_left_at);
    eng::GameObject& shown_right = child(world, shown, "pedal_right", pedal_right_at);
    // The pedals must already be placed, because BuildCrank reads their local positions to size
    // the crank arms.
    BicycleLook::BuildCrank(world, shown, shown_left, shown_right, scheme);
    tumble.crank = crank.transform();
    tumble.pedalLeft = parts.pedalLeft->transform();
    tumble.pedalRight = parts.pedalRight->transform();
    tumble.crankShown = shown.transform();
    tumble.pedalLeftShown = shown_left.transform();
    tumble.pedalRightShown = shown_right.transform();

    // The rider sits on the saddle, over the bottom bracket and a little behind it.
    eng::GameObject& rider = child(world, look, "char_anim", {0.0f, axle_y + 0.62f, -0.16f});
    rider.add_component<eng::Animator>();
    auto& anim = rider.add_component<RiderAnimation>();
    build_rider(world, rider, anim, scheme.frame);
    // The feet follow the drawn pedals, not the ride's, because the rider hangs under the look and
    // has to stay on the pedals when the look tips.
    anim.pedalLeft = shown_left.transform();
    anim.pedalRight = shown_right.transform();
    // The grips are found by the names BuildFrame gives them, and a rename there would leave the
    // animation without that hand's target. They have to be set before the Pose call below.
    if (eng::Transform* grip = bars.transform().find("grip_left")) {
        anim.gripLeft = *grip;
    }
    if (eng::Transform* grip = bars.transform().find("grip_right")) {
        anim.gripRight = *grip;
    }
    anim.Pose(0.0f, 0.0f, 0.0f); // seated from the start, also where nothing rides it
    parts.rider = &rider;

    // The marker starts on the root's origin, the point the body turns about, so it has no offset
    // until something moves it.
    parts.com = &child(world, root, "CoM", {0.0f, 0.0f, 0.0f});
    controller.CoM = parts.com->transform();

    // Activation comes last so that components wake to a fully wired tree. A template with active
    // set to false simply stays inactive.
    root.set_active(def.active);
    return parts;
}

} // namespace pkg
