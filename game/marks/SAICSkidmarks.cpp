#include "game/marks/SAICSkidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/geometric.hpp>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

// The unit vector along v, or zero for a vector too short to have a direction.
glm::vec3 normalised_or_zero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

// Writes one quad's changing values, its edges, normals, tangents and fading colours,
// straight from the two sections into the mesh. Nothing is built on the way: values put
// together in memory first are stored in pieces and read back whole, which stalls.
struct QuadWriter {
    glm::vec3* positions;
    glm::vec3* normals;
    glm::vec4* tangents;
    glm::vec4* colors;

#if defined(__SSE__)
    // Four floats from `offset` bytes into a section: the load may run past the field it
    // starts at, never past the section.
    static __m128 load4(const markSection& s, std::size_t offset) {
        return _mm_loadu_ps(
            reinterpret_cast<const float*>(reinterpret_cast<const unsigned char*>(&s) + offset));
    }
    static_assert(offsetof(markSection, posr) == offsetof(markSection, posl) + sizeof(glm::vec3));
    static_assert(offsetof(markSection, posr) + sizeof(glm::vec3) <= sizeof(markSection));
    static_assert(offsetof(markSection, normal) + 16 <= sizeof(markSection));

    // Every block of four vertices in 16-byte stores; a vec3 block is three of them.
    void put(std::size_t k, const markSection& a, const markSection& b) const {
        auto* p = reinterpret_cast<float*>(positions + 4 * k);
        const std::size_t edges = offsetof(markSection, posl);
        const std::size_t right = offsetof(markSection, posr) - 4; // from posl.z on
        _mm_storeu_ps(p, load4(a, edges));
        _mm_storeu_ps(p + 4,
                      _mm_shuffle_ps(load4(a, right), load4(b, edges), _MM_SHUFFLE(1, 0, 3, 2)));
        _mm_storeu_ps(p + 8, load4(b, right));
        auto* n = reinterpret_cast<float*>(normals + 4 * k);
        const __m128 na = load4(a, offsetof(markSection, normal));
        const __m128 nb = load4(b, offsetof(markSection, normal));
        _mm_storeu_ps(n, _mm_shuffle_ps(na, na, _MM_SHUFFLE(0, 2, 1, 0)));
        _mm_storeu_ps(n + 4, _mm_shuffle_ps(na, nb, _MM_SHUFFLE(1, 0, 2, 1)));
        _mm_storeu_ps(n + 8, _mm_shuffle_ps(nb, nb, _MM_SHUFFLE(2, 1, 0, 2)));
        auto* t = reinterpret_cast<float*>(tangents + 4 * k);
        const __m128 ta = load4(a, offsetof(markSection, tangent));
        const __m128 tb = load4(b, offsetof(markSection, tangent));
        _mm_storeu_ps(t, ta);
        _mm_storeu_ps(t + 4, ta);
        _mm_storeu_ps(t + 8, tb);
        _mm_storeu_ps(t + 12, tb);
        auto* c = reinterpret_cast<float*>(colors + 4 * k);
        const __m128 zero = _mm_setzero_ps();
        const __m128 ca = _mm_shuffle_ps(zero, _mm_load_ss(&a.intensity), _MM_SHUFFLE(0, 1, 0, 0));
        const __m128 cb = _mm_shuffle_ps(zero, _mm_load_ss(&b.intensity), _MM_SHUFFLE(0, 1, 0, 0));
        _mm_storeu_ps(c, ca);
        _mm_storeu_ps(c + 4, ca);
        _mm_storeu_ps(c + 8, cb);
        _mm_storeu_ps(c + 12, cb);
    }
#else
    template <class T> static void copy(T* to, const T& from) {
        std::memcpy(to, &from, sizeof from);
    }

    void put(std::size_t k, const markSection& a, const markSection& b) const {
        glm::vec3* p = positions + 4 * k;
        std::memcpy(p, &a.posl, 2 * sizeof(glm::vec3)); // posl and posr, side by side
        std::memcpy(p + 2, &b.posl, 2 * sizeof(glm::vec3));
        glm::vec3* n = normals + 4 * k;
        copy(n, a.normal);
        copy(n + 1, a.normal);
        copy(n + 2, b.normal);
        copy(n + 3, b.normal);
        glm::vec4* t = tangents + 4 * k;
        copy(t, a.tangent);
        copy(t + 1, a.tangent);
        copy(t + 2, b.tangent);
        copy(t + 3, b.tangent);
        const glm::vec4 from(0.0f, 0.0f, 0.0f, a.intensity), to(0.0f, 0.0f, 0.0f, b.intensity);
        glm::vec4* c = colors + 4 * k;
        copy(c, from);
        copy(c + 1, from);
        copy(c + 2, to);
        copy(c + 3, to);
    }
#endif
};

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
    const int held = std::min(numMarks, maxMarks);
    std::size_t quads = 0;
    for (int i = 0; i < held; ++i) {
        quads += draws_quad(skidmarks[static_cast<std::size_t>(i)]) ? 1 : 0;
    }

    // Every entry is written below, so the arrays are only sized, never cleared first:
    // with an unchanged quad count (a full ring) this costs no allocation and no zeroing.
    eng::Mesh& mesh = *mesh_;
    mesh.positions.resize(4 * quads);
    mesh.normals.resize(4 * quads);
    mesh.tangents.resize(4 * quads);
    mesh.colors.resize(4 * quads);
    write_fixed_parts(mesh, quads);

    // The slot a section's predecessor lives in, without a division per quad: slot i holds
    // index i + offset, where the offset steps once, at the slot of the oldest held section.
    const int oldest = numMarks - held;
    const int oldest_slot = oldest % maxMarks;
    QuadWriter out{mesh.positions.data(), mesh.normals.data(), mesh.tangents.data(),
                   mesh.colors.data()};
    std::size_t k = 0;
    for (int i = 0; i < held; ++i) {
        const markSection& curr = skidmarks[static_cast<std::size_t>(i)];
        if (!draws_quad(curr)) {
            continue;
        }
        const int index =
            i + (i < oldest_slot ? oldest + maxMarks - oldest_slot : oldest - oldest_slot);
        const int back = index - curr.lastIndex;
        int from = i - back;
        from += from < 0 ? maxMarks : 0;
        // A predecessor index from outside the past (never given out) is looked up plainly.
        const markSection& last =
            back > 0 ? skidmarks[static_cast<std::size_t>(from)] : slot_of(curr.lastIndex);
        out.put(k++, last, curr);
    }
    mesh.mark_changed();
}

void SAICSkidmarks::write_fixed_parts(eng::Mesh& mesh, std::size_t quads) {
    // Texture coordinates and triangle indices depend on nothing but a quad's place, so
    // they are written once for each place, not on every rebuild. What the arrays lost
    // (fewer quads, or a mesh cleared from outside) is written again.
    fixed_quads_ = std::min({fixed_quads_, quads, mesh.uvs.size() / 4, mesh.triangles.size() / 6});
    mesh.uvs.resize(4 * quads);
    mesh.triangles.resize(6 * quads);
    for (std::size_t k = fixed_quads_; k < quads; ++k) {
        const auto v = static_cast<std::uint32_t>(4 * k);
        glm::vec2* uv = mesh.uvs.data() + 4 * k;
        uv[0] = {0.0f, 0.0f};
        uv[1] = {1.0f, 0.0f};
        uv[2] = {0.0f, 1.0f};
        uv[3] = {1.0f, 1.0f};
        std::uint32_t* t = mesh.triangles.data() + 6 * k;
        t[0] = v;
        t[1] = v + 2;
        t[2] = v + 1;
        t[3] = v + 2;
        t[4] = v + 3;
        t[5] = v + 1;
    }
    fixed_quads_ = quads;
}
