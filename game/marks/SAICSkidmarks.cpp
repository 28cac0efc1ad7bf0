#include "game/marks/SAICSkidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>

namespace {

// The unit vector along v, or zero for a vector too short to have a direction.
glm::vec3 normalised_or_zero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

} // namespace

void SAICSkidmarks::awake() {
    // A ring of no slots could hold nothing and every slot lookup would divide by zero.
    maxMarks = std::max(maxMarks, 1);
    skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
    auto* renderer = game_object().get_component<eng::MeshRenderer>();
    if (renderer && renderer->mesh) {
        mesh_ = renderer->mesh;
        return;
    }
    mesh_ = std::make_shared<eng::Mesh>();
    if (renderer) {
        renderer->shape = eng::MeshShape::Custom;
        renderer->mesh = mesh_;
    }
}

void SAICSkidmarks::start() {
    // The mesh holds world positions, so the object must sit at the origin to draw them.
    if (transform().position() != glm::vec3(0.0f)) {
        transform().set_position(glm::vec3(0.0f));
    }
}

markSection& SAICSkidmarks::slot_of(int index) {
    return skidmarks[static_cast<std::size_t>(index % maxMarks)];
}

int SAICSkidmarks::AddSkidMark(glm::vec3 pos, glm::vec3 normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0.0f) {
        return -1;
    }
    // Only -1 is meant to start a mark, but any negative index would name no slot at all.
    lastIndex = std::max(lastIndex, -1);

    if (const double step = time().fixed_time(); step != head_step_) {
        head_step_ = step;
        head_first_ = numMarks;
    }
    markSection& curr = slot_of(numMarks);
    curr.pos = pos + normal * groundOffset;
    curr.normal = normal;
    curr.intensity = intensity;
    curr.lastIndex = lastIndex;

    if (lastIndex != -1) {
        markSection& last = slot_of(lastIndex);
        const glm::vec3 across = normalised_or_zero(glm::cross(curr.pos - last.pos, normal));
        const glm::vec3 half = across * markWidth * 0.5f;
        curr.posl = curr.pos + half;
        curr.posr = curr.pos - half;
        curr.tangent = glm::vec4(across, 1.0f);
        // A mark's first section gets its edges only now that its direction is known.
        if (last.lastIndex == -1) {
            last.tangent = curr.tangent;
            last.posl = last.pos + half;
            last.posr = last.pos - half;
        }
    }
    updated = true;
    return numMarks++;
}

bool SAICSkidmarks::draws_quad(const markSection& section) const {
    // The oldest held section (index numMarks - maxMarks) is about to be overwritten and
    // never serves as the start of a quad.
    return section.lastIndex != -1 && section.lastIndex > numMarks - maxMarks;
}

void SAICSkidmarks::late_update() {
    // A step that left no section ends the last heads' blend: they are drawn whole again.
    if (heads_moved_ && head_step_ != time().fixed_time()) {
        updated = true;
    }
    if (updated) {
        rebuild();
        heads_moved_ = false;
    }
    draw_heads_at_blend();
}

int SAICSkidmarks::index_in(std::size_t slot) const {
    const int s = static_cast<int>(slot);
    return s + maxMarks * ((numMarks - 1 - s) / maxMarks);
}

void SAICSkidmarks::draw_heads_at_blend() {
    const auto* poses = world().system<eng::PoseInterpolator>();
    if (poses == nullptr || head_step_ != time().fixed_time() || numMarks == head_first_) {
        return;
    }
    const float a = poses->alpha();
    const std::size_t held = static_cast<std::size_t>(std::min(numMarks, maxMarks));
    glm::vec3* positions = mesh_->positions.data();
    std::size_t k = 0; // quads come in slot order, four corners each, the newer end last
    for (std::size_t i = 0; i < held; ++i) {
        const markSection& curr = skidmarks[i];
        if (!draws_quad(curr)) {
            continue;
        }
        if (index_in(i) >= head_first_ && 4 * k + 3 < mesh_->positions.size()) {
            const markSection& last = slot_of(curr.lastIndex);
            positions[4 * k + 2] = glm::mix(last.posl, curr.posl, a);
            positions[4 * k + 3] = glm::mix(last.posr, curr.posr, a);
            heads_moved_ = true;
        }
        ++k;
    }
    mesh_->mark_changed();
}

void SAICSkidmarks::rebuild() {
    updated = false;
    const std::size_t held = static_cast<std::size_t>(std::min(numMarks, maxMarks));
    std::size_t quads = 0;
    for (std::size_t i = 0; i < held; ++i) {
        quads += draws_quad(skidmarks[i]) ? 1 : 0;
    }

    // Every entry is written below, so the arrays are only sized, never cleared first:
    // with an unchanged quad count (a full ring) this costs no allocation and no zeroing.
    eng::Mesh& mesh = *mesh_;
    mesh.positions.resize(4 * quads);
    mesh.normals.resize(4 * quads);
    mesh.tangents.resize(4 * quads);
    mesh.colors.resize(4 * quads);
    mesh.uvs.resize(4 * quads);
    mesh.triangles.resize(6 * quads);
    glm::vec3* positions = mesh.positions.data();
    glm::vec3* normals = mesh.normals.data();
    glm::vec4* tangents = mesh.tangents.data();
    glm::vec4* colors = mesh.colors.data();
    glm::vec2* uvs = mesh.uvs.data();
    std::uint32_t* triangles = mesh.triangles.data();

    std::uint32_t k = 0;
    for (std::size_t i = 0; i < held; ++i) {
        const markSection& curr = skidmarks[i];
        if (!draws_quad(curr)) {
            continue;
        }
        const markSection& last = slot_of(curr.lastIndex);
        const std::uint32_t v = 4 * k;
        positions[v] = last.posl;
        positions[v + 1] = last.posr;
        positions[v + 2] = curr.posl;
        positions[v + 3] = curr.posr;
        // Each value is built once and stored from a register: a chained `a = b = x` would
        // read `b` back from memory right after its store, which stalls the loop.
        const glm::vec3 last_normal = last.normal;
        const glm::vec3 curr_normal = curr.normal;
        normals[v] = last_normal;
        normals[v + 1] = last_normal;
        normals[v + 2] = curr_normal;
        normals[v + 3] = curr_normal;
        const glm::vec4 last_tangent = last.tangent;
        const glm::vec4 curr_tangent = curr.tangent;
        tangents[v] = last_tangent;
        tangents[v + 1] = last_tangent;
        tangents[v + 2] = curr_tangent;
        tangents[v + 3] = curr_tangent;
        const glm::vec4 fade_from(0.0f, 0.0f, 0.0f, last.intensity);
        const glm::vec4 fade_to(0.0f, 0.0f, 0.0f, curr.intensity);
        colors[v] = fade_from;
        colors[v + 1] = fade_from;
        colors[v + 2] = fade_to;
        colors[v + 3] = fade_to;
        uvs[v] = {0.0f, 0.0f};
        uvs[v + 1] = {1.0f, 0.0f};
        uvs[v + 2] = {0.0f, 1.0f};
        uvs[v + 3] = {1.0f, 1.0f};
        std::uint32_t* t = triangles + 6 * k;
        t[0] = v;
        t[1] = v + 2;
        t[2] = v + 1;
        t[3] = v + 2;
        t[4] = v + 3;
        t[5] = v + 1;
        ++k;
    }
    mesh.mark_changed();
}
