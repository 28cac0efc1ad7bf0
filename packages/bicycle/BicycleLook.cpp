/*
 * Builds the visible parts of a bicycle from shared primitive meshes: frame, fork and bars,
 * wheels, and crank with pedals. SchemeOf turns a bicycle number into a set of materials and frame
 * options, which the three Build functions then apply to objects the caller has already created.
 * Most shapes go through Tube, which stretches a cylinder between two points. The functions keep
 * no state and add no physics; proportions that must match across them, such as chain and
 * chainring or hub and fork, are plain numbers repeated in each.
 */
#include "packages/bicycle/BicycleLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>

namespace pkg::BicycleLook {
namespace {

eng::GameObject& Child(eng::World& world, eng::GameObject& parent, const char* name, glm::vec3 at) {
    eng::GameObject& object = world.create(name, &parent);
    object.transform().set_local_position(at);
    return object;
}

// Returns the renderer so that callers can change it further, which is how small parts switch off
// their shadows.
eng::MeshRenderer& Mesh(eng::GameObject& object, eng::MeshShape shape, glm::vec3 size,
                        const eng::MaterialRef& material) {
    auto& mesh = object.add_component<eng::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.set_shared_material(material);
    return mesh;
}

eng::MaterialRef Paint(const char* name, glm::vec3 rgb) {
    return eng::make_material(name, glm::vec4(rgb, 1.0f));
}

// One row of the table below. The rows are filled by position, so the order of these fields must
// match them: six colours, then the brace flag and the drop. Tyre colour is missing because
// SchemeOf uses the same one for all five.
struct Colours {
    glm::vec3 frame, fork, parts, rim, saddle, grips;
    bool double_top;
    float drop;
};

// Five schemes a rider tells apart at a glance: frame paint, fork and bars, rims.
constexpr std::array<Colours, 5> kSchemes{{
    {{0.85f, 0.15f, 0.12f},
     {0.85f, 0.15f, 0.12f},
     {0.75f, 0.76f, 0.78f},
     {0.72f, 0.73f, 0.75f},
     {0.1f, 0.1f, 0.1f},
     {0.1f, 0.1f, 0.1f},
     false,
     0.0f},
    {{0.12f, 0.45f, 0.85f},
     {0.9f, 0.9f, 0.92f},
     {0.9f, 0.9f, 0.92f},
     {0.12f, 0.12f, 0.14f},
     {0.9f, 0.9f, 0.92f},
     {0.12f, 0.45f, 0.85f},
     false,
     0.06f},
    {{0.15f, 0.7f, 0.25f},
     {0.1f, 0.1f, 0.12f},
     {0.1f, 0.1f, 0.12f},
     {0.15f, 0.7f, 0.25f},
     {0.1f, 0.1f, 0.12f},
     {0.95f, 0.85f, 0.1f},
     true,
     0.0f},
    {{0.95f, 0.75f, 0.1f},
     {0.1f, 0.1f, 0.12f},
     {0.75f, 0.76f, 0.78f},
     {0.1f, 0.1f, 0.12f},
     {0.85f, 0.2f, 0.1f},
     {0.1f, 0.1f, 0.12f},
     false,
     0.1f},
    {{0.6f, 0.2f, 0.75f},
     {0.6f, 0.2f, 0.75f},
     {0.95f, 0.55f, 0.1f},
     {0.95f, 0.55f, 0.1f},
     {0.1f, 0.1f, 0.12f},
     {0.95f, 0.55f, 0.1f},
     true,
     0.05f},
}};

} // namespace

Scheme SchemeOf(int number) {
    // Clamped before indexing, so 0 takes the first row and 8 the fifth.
    const Colours& c = kSchemes[static_cast<std::size_t>(std::clamp(number, 1, 5) - 1)];
    Scheme s;
    s.frame = Paint(("bicycle frame " + std::to_string(number)).c_str(), c.frame);
    s.fork = Paint("bicycle fork", c.fork);
    s.parts = Paint("bicycle bars", c.parts);
    s.tyre = Paint("tyre", {0.08f, 0.08f, 0.08f});
    s.rim = Paint("rim", c.rim);
    s.saddle = Paint("saddle", c.saddle);
    s.grips = Paint("grips", c.grips);
    s.double_top_tube = c.double_top;
    s.top_tube_drop = c.drop;
    return s;
}

eng::GameObject& Tube(eng::World& world, eng::GameObject& parent, const char* name, glm::vec3 a,
                      glm::vec3 b, float thickness, const eng::MaterialRef& material) {
    // An object's origin is the middle of its mesh, so the tube is placed halfway between its
    // ends.
    eng::GameObject& tube = Child(world, parent, name, (a + b) * 0.5f);
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    // The cylinder's long axis is y, and this quaternion turns y onto the direction from a to b.
    // For a at the origin and b at (0, 0, 2), the centre is (0, 0, 1) and y turns onto z. Ends
    // that coincide have no direction, and dividing by their length would give NaN, so the
    // rotation is left alone.
    if (length > 1e-5f) {
        tube.transform().set_local_rotation(glm::quat(glm::vec3(0, 1, 0), d / length));
    }
    Mesh(tube, eng::MeshShape::Cylinder, {thickness, length, thickness}, material).cast_shadows =
        false;
    return tube;
}

// Derives the main joints from the axles and bottom bracket, then joins them with tubes, so a
// changed wheelbase stretches the frame. The heights above the bracket are fixed and do not scale.
eng::GameObject& BuildFrame(eng::World& world, eng::GameObject& frame, const Points& at,
                            const Scheme& scheme) {
    const glm::vec3 bb = at.bottom_bracket, rear = at.rear_axle, front = at.front_axle;
    const glm::vec3 seat = bb + glm::vec3(0.0f, 0.40f, -0.12f);
    // The head tube's top is 6 cm further back than its foot and 16 cm higher, which leans the
    // steering axis back about 21 degrees.
    const glm::vec3 head_top = glm::vec3(0.0f, bb.y + 0.46f, front.z - 0.13f);
    const glm::vec3 head_low = glm::vec3(0.0f, bb.y + 0.30f, front.z - 0.07f);
    const float t = 0.045f;
    // Only the seat end drops; the head end stays at 0.46 above the bracket. With no drop the seat
    // end is at 0.42, and with a drop of 0.1 it is at 0.32, giving a steeper tube.
    Tube(world, frame, "top_tube", seat + glm::vec3(0, 0.02f - scheme.top_tube_drop, 0), head_top,
         t, scheme.frame);
    Tube(world, frame, "down_tube", bb, head_low, t * 1.15f, scheme.frame);
    Tube(world, frame, "seat_tube", bb, seat + glm::vec3(0, 0.03f, 0), t, scheme.frame);
    Tube(world, frame, "head_tube", head_low, head_top, t * 1.3f, scheme.frame);
    if (scheme.double_top_tube) {
        // The brace starts 55% of the way from the bracket to the seat and ends 30% of the way up
        // the head tube, which puts it between the top and down tubes.
        Tube(world, frame, "brace", glm::mix(bb, seat, 0.55f), glm::mix(head_low, head_top, 0.3f),
             t * 0.7f, scheme.frame);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The stays and fork legs end 5.5 cm either side of the wheel's centre plane. This matches
        // the ends of the 0.11 wide hub from BuildWheel and clears the 0.055 wide tyre.
        const glm::vec3 axle = rear + glm::vec3(side * 0.055f, 0, 0);
        Tube(world, frame, "chain_stay", bb + glm::vec3(side * 0.03f, 0, 0), axle, t * 0.7f,
             scheme.frame);
        Tube(world, frame, "seat_stay", seat + glm::vec3(side * 0.025f, 0, 0), axle, t * 0.6f,
             scheme.frame);
        Tube(world, frame, "fork_leg", head_low + glm::vec3(side * 0.05f, 0.02f, 0),
             front + glm::vec3(side * 0.055f, 0, 0), t * 0.8f, scheme.fork);
    }
    Tube(world, frame, "fork_crown", head_low + glm::vec3(-0.06f, 0.02f, 0),
         head_low + glm::vec3(0.06f, 0.02f, 0), 0.04f, scheme.fork);
    // The chain's two runs, from the chainring to the rear sprocket on the right.
    const auto chain = eng::make_material("chain", {0.2f, 0.2f, 0.22f, 1.0f});
    // The runs start 0.095 above and below the bracket, half the chainring's 0.19 diameter in
    // BuildCrank, so the two sizes must change together. The chain belongs to the frame and does
    // not turn with the crank.
    Tube(world, frame, "chain_top", bb + glm::vec3(0.07f, 0.095f, 0),
         rear + glm::vec3(0.07f, 0.04f, 0), 0.012f, chain);
    Tube(world, frame, "chain_low", bb + glm::vec3(0.07f, -0.095f, 0),
         rear + glm::vec3(0.07f, -0.04f, 0), 0.012f, chain);
    // Seat post and saddle.
    const glm::vec3 post_top = seat + glm::vec3(0.0f, 0.1f, -0.02f);
    Tube(world, frame, "seat_post", seat, post_top, 0.03f, scheme.parts);
    // Raised by half its own 0.05 height, the saddle rests on top of the post. The 0.02 forward
    // cancels the post's lean and puts it back over the seat point.
    eng::GameObject& saddle = Child(world, frame, "saddle", post_top + glm::vec3(0, 0.025f, 0.02f));
    Mesh(saddle, eng::MeshShape::Box, {0.13f, 0.05f, 0.26f}, scheme.saddle).cast_shadows = false;
    // Stem up from the head tube, riser bars with a cross brace, grips at the ends.
    const glm::vec3 stem = head_top + glm::vec3(0.0f, 0.05f, 0.03f);
    Tube(world, frame, "stem", head_top, stem, 0.05f, scheme.parts);
    // The bars get their own object at the top of the stem, and their tubes are laid out in its
    // frame, so turning this one object would carry risers and grips together.
    eng::GameObject& bars = Child(world, frame, "handlebar", stem);
    const float rise = 0.17f, half = 0.32f;
    Tube(world, bars, "bar_cross", {-0.12f, 0.08f, -0.02f}, {0.12f, 0.08f, -0.02f}, 0.018f,
         scheme.parts);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 top{side * 0.2f, rise, -0.05f}, end{side * half, rise + 0.01f, -0.07f};
        Tube(world, bars, "bar_riser", {side * 0.03f, 0.0f, 0.0f}, top, 0.022f, scheme.parts);
        Tube(world, bars, "bar_top", top, end, 0.022f, scheme.parts);
        // The grip covers the last 5 cm of the bar and sticks out 2 cm beyond it. Its origin,
        // which the rider's hand uses, is therefore the middle at x 0.305, not the bar's end at
        // 0.32. The names must stay as they are, since BuildBicycle looks them up.
        eng::GameObject& grip = Tube(world, bars, side < 0 ? "grip_left" : "grip_right",
                                     end + glm::vec3(side * -0.05f, 0, 0),
                                     end + glm::vec3(side * 0.02f, 0, 0), 0.036f, scheme.grips);
        (void)grip;
    }
    return bars;
}

void BuildWheel(eng::World& world, eng::GameObject& wheel, float radius, const Scheme& scheme) {
    eng::GameObject& tyre = Child(world, wheel, "tyre", {0.0f, 0.0f, 0.0f});
    // Turns the cylinder's y axis onto the axle's x. The rim, hub and spokes are children of the
    // tyre and inherit this, so in their own frames y is the wheel's width.
    tyre.transform().set_local_euler_angles({0.0f, 0.0f, 90.0f});
    // The tyre is a fat ring of the shared cylinder: a black disc with the rim in front
    // of it on both faces and a dark gap, spokes between rim and hub.
    Mesh(tyre, eng::MeshShape::Cylinder, {2.0f * radius, 0.055f, 2.0f * radius}, scheme.tyre);
    eng::GameObject& rim = Child(world, tyre, "rim", {0.0f, 0.0f, 0.0f});
    // Each smaller disc is 3 mm thicker than the one it covers, so its faces stand 1.5 mm proud
    // and are not hidden or flickering. What remains visible of the rim is a ring from 0.79 to
    // 0.86 of the radius.
    Mesh(rim, eng::MeshShape::Cylinder, {1.72f * radius, 0.058f, 1.72f * radius}, scheme.rim);
    eng::GameObject& inner = Child(world, tyre, "rim_inner", {0.0f, 0.0f, 0.0f});
    Mesh(inner, eng::MeshShape::Cylinder, {1.58f * radius, 0.061f, 1.58f * radius}, scheme.tyre);
    eng::GameObject& hub = Child(world, tyre, "hub", {0.0f, 0.0f, 0.0f});
    Mesh(hub, eng::MeshShape::Cylinder, {0.22f * radius, 0.11f, 0.22f * radius}, scheme.parts);
    // Spokes in the wheel's plane (the tyre's local x-z, its axis being y).
    constexpr int spokes = 9;
    const auto spoke = eng::make_material("spoke", {0.82f, 0.83f, 0.85f, 1.0f});
    for (int i = 0; i < spokes; ++i) {
        // The angles cover only half a turn because each tube crosses the full diameter: nine
        // tubes at 20 degree steps give eighteen spoke ends.
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(spokes);
        const glm::vec3 out{std::cos(a) * radius * 0.8f, 0.0f, std::sin(a) * radius * 0.8f};
        // Odd and even spokes go to opposite faces of the wheel. At 0.032 from the centre plane
        // they show above the dark disc, whose face is at 0.0305.
        Tube(world, tyre, "spoke", -out + glm::vec3(0, 0.032f * (i % 2 ? 1.0f : -1.0f), 0),
             out + glm::vec3(0, 0.032f * (i % 2 ? 1.0f : -1.0f), 0), 0.008f, spoke);
    }
}

void BuildCrank(eng::World& world, eng::GameObject& crank, eng::GameObject& left,
                eng::GameObject& right, const Scheme& scheme) {
    // The arms are sized from the pedals' positions in the crank's frame, so both pedals must be
    // children of the crank and already placed.
    const glm::vec3 l = left.transform().local_position(), r = right.transform().local_position();
    // The arm runs at 0.6 of the pedal's sideways offset. For a pedal at x -0.13 that is -0.078,
    // right beside the inner edge of the 0.1 wide platform at -0.08.
    Tube(world, crank, "crank_left", {l.x * 0.6f, 0.0f, 0.0f}, {l.x * 0.6f, l.y, l.z}, 0.03f,
         scheme.parts);
    Tube(world, crank, "crank_right", {r.x * 0.6f, 0.0f, 0.0f}, {r.x * 0.6f, r.y, r.z}, 0.03f,
         scheme.parts);
    Tube(world, crank, "axle", {l.x * 0.6f, 0.0f, 0.0f}, {r.x * 0.6f, 0.0f, 0.0f}, 0.035f,
         scheme.parts);
    // Set on the right, the chain's side, and inside the right arm: 0.45 of 0.13 is about 0.059,
    // against the arm's 0.078.
    eng::GameObject& ring = Child(world, crank, "chainring", {r.x * 0.45f, 0.0f, 0.0f});
    ring.transform().set_local_euler_angles({0.0f, 0.0f, 90.0f});
    Mesh(ring, eng::MeshShape::Cylinder, {0.19f, 0.008f, 0.19f}, scheme.frame).cast_shadows = false;
    const auto pedal = eng::make_material("pedal", {0.12f, 0.12f, 0.13f, 1.0f});
    for (eng::GameObject* p : {&left, &right}) {
        // The platform mesh goes directly on the pedal object, so whatever turns that object turns
        // the platform about its centre.
        Mesh(*p, eng::MeshShape::Box, {0.1f, 0.025f, 0.09f}, pedal).cast_shadows = false;
    }
}

} // namespace pkg::BicycleLook
