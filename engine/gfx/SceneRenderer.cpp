/*
 * Draws the 3D world for one view with OpenGL, joining neighbouring items of the same mesh into
 * instanced calls. Each frame draw() steps the particles, gathers the enabled mesh renderers into
 * items_, fills the shadow map, culls, then draws opaque items, sky, blended items and particles
 * in that order. gather() must run before shadow_pass() and the culling read items_, and
 * set_lighting() must choose lit_ before draw_items() uses it. The shadow and colour passes share
 * one instance buffer, so each upload replaces the one before.
 */
#include "engine/gfx/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/PrimitiveMeshes.h"
#include "engine/gfx/Shaders.h"
#include "engine/gfx/TextureLibrary.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewBlend.h"

#include <glm/exponential.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

// The bounding radius of what is never culled.
constexpr float kEverywhere = 1e6f;
constexpr glm::vec3 kDefaultZenith{0.33f, 0.55f, 0.86f};
constexpr glm::vec3 kDefaultHorizon{0.80f, 0.87f, 0.94f};

// The sky's two colours, the default ones without a sky material.
glm::vec3 zenith(const RenderSettings& look) {
    return look.skybox ? glm::vec3(look.skybox->color) : kDefaultZenith;
}
glm::vec3 horizon(const RenderSettings& look) {
    return look.skybox ? glm::vec3(look.skybox->horizon_color) : kDefaultHorizon;
}

// Packs diameter and height into one number: 1.0 by 1.8 gives 100 in the upper 32 bits and 180 in
// the lower. A diameter of 1.004 rounds to the same key and shares the mesh of whichever size came
// first. Negative sizes count as zero, so the unsigned casts cannot wrap.
std::uint64_t capsule_key(glm::vec3 size) {
    // Capsules are built for their size; centimetre steps keep the cache small.
    const auto d = static_cast<std::uint64_t>(std::lround(std::max(size.x, 0.0f) * 100.0f));
    const auto h = static_cast<std::uint64_t>(std::lround(std::max(size.y, 0.0f) * 100.0f));
    return (d << 32) | h;
}

// Stretches the unit meshes to the renderer's size. A cylinder takes x for both horizontal axes
// and a sphere x for all three, which keeps them round; their other sizes are ignored. A capsule
// is already built at its size and gets no scale.
glm::vec3 shape_scale(const MeshRenderer& r) {
    switch (r.shape) {
    case MeshShape::Box:
    case MeshShape::Ramp:
        return r.size;
    case MeshShape::Cylinder:
        return {r.size.x, r.size.y, r.size.x};
    case MeshShape::Sphere:
        return glm::vec3(r.size.x);
    default:
        return glm::vec3(1.0f);
    }
}

// The camera's view in GL's right-handed eye space. The engine's world is left-handed
// (x right, y up, z forward), so this is a mirror: front faces turn clockwise on screen,
// which is why the scene is drawn with glFrontFace(GL_CW).
glm::mat4 view_matrix(const DrawnPose& t) {
    // glm indexes the column first, so each line below fills one row: a camera axis, then minus
    // its dot product with the position. The forward row is negated because GL looks along -z:
    // from (0, 0, -5) facing +z, the origin lands at z = -5, five units ahead.
    const glm::vec3 p = t.position, r = t.right(), u = t.up(), f = t.forward();
    glm::mat4 v(1.0f);
    v[0][0] = r.x, v[1][0] = r.y, v[2][0] = r.z, v[3][0] = -glm::dot(r, p);
    v[0][1] = u.x, v[1][1] = u.y, v[2][1] = u.z, v[3][1] = -glm::dot(u, p);
    v[0][2] = -f.x, v[1][2] = -f.y, v[2][2] = -f.z, v[3][2] = glm::dot(f, p);
    return v;
}

using Planes = std::array<glm::vec4, 6>;

// Takes the planes of the view volume straight from the view-projection matrix. A point is inside
// when -w <= x <= w in clip space, and likewise for y and z; -w <= x is the same as (r3 + r0) . p
// >= 0. The order is left, right, bottom, top, near, far, and the normals point inward.
Planes frustum_planes(const glm::mat4& m) {
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& plane : p) {
        // With a normal of unit length, the plane equation gives a distance in world units, which
        // outside() can compare with a radius.
        plane /= glm::length(glm::vec3(plane));
    }
    return p;
}

// True only when the sphere lies wholly behind one plane. With radius 1, a centre 0.5 behind a
// plane is kept and one 1.5 behind is not. A sphere beyond a corner of the volume may pass all six
// tests and be drawn for nothing.
bool outside(const Planes& planes, glm::vec3 centre, float radius) {
    return std::any_of(planes.begin(), planes.end(), [&](const glm::vec4& pl) {
        return glm::dot(glm::vec3(pl), centre) + pl.w < -radius;
    });
}

// glUniform calls write to the program in use, so p.use() must come before either of these
// helpers.
void uniform(GlProgram& p, const char* name, glm::vec3 v) {
    glUniform3fv(p.uniform(name), 1, glm::value_ptr(v));
}
void uniform(GlProgram& p, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(p.uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace

// Needs a current GL context. The chain of builds stops at the first program that fails, so error_
// tells of that one, and none of the buffers or textures below are then made.
SceneRenderer::SceneRenderer(TextureLibrary& textures, Settings settings)
    : textures_(&textures), settings_(settings) {
    std::string error;
    if (!scene_.build("scene", shaders::scene_vertex, shaders::scene_fragment, error) ||
        !shadow_.build("shadow", shaders::shadow_vertex, shaders::shadow_fragment, error) ||
        !sky_.build("sky", shaders::sky_vertex, shaders::sky_fragment, error) ||
        !particles_.build("particles", shaders::particle_vertex, shaders::particle_fragment,
                          error)) {
        error_ = error;
        return;
    }
    glGenBuffers(1, &instance_buffer_);
    // A core context draws nothing without a bound vertex array, even when the shader reads no
    // attributes; the sky uses this one.
    glGenVertexArrays(1, &empty_vao_);

    glGenVertexArrays(1, &particle_vao_);
    glGenBuffers(1, &particle_buffer_);
    glBindVertexArray(particle_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    // A particle is 8 floats, read as two vec4 attributes at byte offsets 0 and 16 with a stride
    // of 32. The divisor of 1 moves on once per particle, not per corner. The pointers remember
    // the buffer bound just above, so draw_particles can refill it without setting them up again.
    for (GLuint i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);

    const int s = settings_.shadow_map_size;
    glGenTextures(1, &shadow_map_);
    glBindTexture(GL_TEXTURE_2D, shadow_map_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of comparing a reference depth with the stored one, not the depth
    // itself. With linear filtering, neighbouring results can be blended, which softens the
    // shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
    // There is no colour attachment, so both buffers must be off for the framebuffer to count as
    // complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "the shadow map's framebuffer is incomplete";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The GL context must still be current here.
SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &shadow_fbo_);
    glDeleteTextures(1, &shadow_map_);
    glDeleteBuffers(1, &particle_buffer_);
    glDeleteVertexArrays(1, &particle_vao_);
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteBuffers(1, &instance_buffer_);
}

// Finds or builds the GPU mesh for a shape. Renderers of one shape share it whatever their size,
// since the detail key is 0 for all but capsules, which get one per rounded size. Custom meshes go
// through custom_mesh instead.
GpuMesh* SceneRenderer::shape_mesh(const MeshRenderer& r) {
    const std::uint64_t detail = r.shape == MeshShape::Capsule ? capsule_key(r.size) : 0;
    auto& slot = shapes_[{static_cast<int>(r.shape), detail}];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        switch (r.shape) {
        case MeshShape::Box:
            slot->upload(make_box_mesh());
            break;
        case MeshShape::Ramp:
            slot->upload(make_ramp_mesh());
            break;
        case MeshShape::Cylinder:
            slot->upload(make_cylinder_mesh());
            break;
        case MeshShape::Sphere:
            slot->upload(make_sphere_mesh());
            break;
        case MeshShape::Capsule:
            slot->upload(make_capsule_mesh(r.size.x, r.size.y));
            break;
        case MeshShape::Custom:
            break;
        }
    }
    return slot.get();
}

GpuMesh* SceneRenderer::custom_mesh(const std::shared_ptr<Mesh>& mesh, bool& translucent,
                                    FrameStats& stats) {
    Custom& c = customs_[mesh.get()];
    // The key is a bare address, and a new mesh may be allocated where a dead one was. The weak
    // reference tells them apart: it no longer locks to the same mesh, so the entry starts afresh.
    if (!c.gpu || c.mesh.lock() != mesh) {
        c.mesh = mesh;
        c.gpu = std::make_unique<GpuMesh>();
    }
    c.seen = true;
    // Vertices are sent again only when the mesh's revision differs from the one uploaded. The
    // translucent flag found then is kept for the frames between.
    if (c.gpu->uploaded_revision != mesh->revision()) {
        c.translucent = c.gpu->upload(*mesh);
        ++stats.mesh_uploads;
    }
    translucent = c.translucent;
    return c.gpu.get();
}

void SceneRenderer::gather(World& world, FrameStats& stats) {
    items_.clear();
    // Every entry starts unseen, custom_mesh marks those in use, and the rest are erased at the
    // end. A mesh whose only renderer is disabled is therefore dropped too, and uploaded again
    // when the renderer comes back.
    for (auto& [key, c] : customs_) {
        c.seen = false;
    }
    for (MeshRenderer* r : world.find_components<MeshRenderer>()) {
        if (!r->enabled() ||
            (r->shape == MeshShape::Custom && (!r->mesh || r->mesh->triangles.empty()))) {
            continue;
        }
        static const Material kPlain{};
        const Material& m = r->shared_material() ? *r->shared_material() : kPlain;
        Item item{};
        bool translucent = false;
        // Bodies at this frame's blend, and what rides on them with them.
        const glm::mat4 placed = drawn_matrix(world, r->transform());
        if (r->shape == MeshShape::Custom) {
            item.mesh = custom_mesh(r->mesh, translucent, stats);
            item.model = placed;
            // Code-built meshes (skid marks, the city) may spread anywhere: never culled by view.
            item.radius = kEverywhere;
        } else {
            item.mesh = shape_mesh(*r);
            item.model = glm::scale(placed, shape_scale(*r));
            const glm::vec3 a = item.model[0], b = item.model[1], c = item.model[2];
            // Half the diagonal of the scaled box: axes of length 2, 1 and 2 give 0.5 * sqrt(4 + 1
            // + 4) = 1.5.
            item.radius = 0.5f * std::sqrt(glm::dot(a, a) + glm::dot(b, b) + glm::dot(c, c));
        }
        item.centre = glm::vec3(item.model[3]);
        item.texture = textures_->get(m.texture);
        // Either the mesh's own flag or a material alpha below 1 sends the item to the blended
        // pass, and such items cast no shadow.
        item.blended = translucent || m.color.a < 1.0f;
        item.casts = r->cast_shadows && !item.blended;
        item.layer = r->game_object().layer;
        item.color = m.color;
        item.emission = {glm::vec3(m.emission), m.wet}; // alpha: how much rain it takes
        items_.push_back(item);
    }
    // Meshes whose renderers are gone free their buffers.
    std::erase_if(customs_, [](const auto& e) { return !e.second.seen; });
}

// Writes 36 floats per item: 16 for the model matrix, 12 for the normal matrix as three padded
// columns, 4 for colour and 4 for emission. GpuMesh::instance_floats and its attribute layout must
// agree with this. The order of items is kept, since callers draw ranges by index.
void SceneRenderer::upload_instances(const std::vector<const Item*>& items) {
    instance_data_.resize(items.size() * GpuMesh::instance_floats);
    float* out = instance_data_.data();
    for (const Item* it : items) {
        // The inverse transpose keeps normals at right angles to their surface under uneven scale:
        // stretching x by 2 must multiply a normal's x by 0.5, not by 2.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(it->model));
        out = std::copy_n(glm::value_ptr(it->model), 16, out);
        for (int c = 0; c < 3; ++c) {
            *out++ = normal[c].x, *out++ = normal[c].y, *out++ = normal[c].z, *out++ = 0.0f;
        }
        out = std::copy_n(glm::value_ptr(it->color), 4, out);
        out = std::copy_n(glm::value_ptr(it->emission), 4, out);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
                 instance_data_.data(), GL_STREAM_DRAW);
}

// Renders the casters' depth as seen from the sun and returns the matrix that set_lighting passes
// on for the lookup. It leaves the shadow framebuffer and its viewport bound, so the caller must
// bind its own target again.
glm::mat4 SceneRenderer::shadow_pass(const View& main, const RenderSettings& look,
                                     FrameStats& stats) {
    const glm::vec3 to_sun = -glm::normalize(look.sun_direction);
    const float e = settings_.shadow_extent;
    // Centred a little ahead of the camera, where most of what is seen stands.
    const glm::vec3 centre = main.position + main.forward * (e * 0.5f);
    // lookAt needs an up vector that is not parallel to the view, so a sun almost straight
    // overhead switches from y to z.
    const glm::vec3 up = std::abs(to_sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depth = 4.0f * e;
    // The light's eye stands 4 * e from the centre and sees 8 * e deep. With e = 50 that is 200
    // units towards the sun and 200 beyond the centre, so tall casters outside the camera's view
    // still count.
    const glm::mat4 light = glm::ortho(-e, e, -e, e, 0.1f, 2.0f * depth) *
                            glm::lookAt(centre + to_sun * depth, centre, up);
    std::vector<const Item*> casters;
    for (const Item& it : items_) {
        // A coarse test by distance: the corners of the lit square lie about 1.41 * e from the
        // centre, within the 2 * e allowed here.
        if (it.casts && glm::distance(it.centre, centre) < e * 2.0f + it.radius) {
            casters.push_back(&it);
        }
    }
    // Sorting by address only brings equal meshes together, so each run below becomes one
    // instanced call.
    std::sort(casters.begin(), casters.end(),
              [](const Item* a, const Item* b) { return a->mesh < b->mesh; });
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glViewport(0, 0, settings_.shadow_map_size, settings_.shadow_map_size);
    glEnable(GL_DEPTH_TEST); // without the test GL writes no depth at all
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Cleared even when nothing casts, or the shadows of an earlier frame would stay in the map.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, so that lit surfaces do not shadow
    // themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    if (!casters.empty()) {
        upload_instances(casters);
        shadow_.use();
        uniform(shadow_, "u_light_view_proj", light);
        for (std::size_t i = 0; i < casters.size();) {
            std::size_t j = i;
            while (j < casters.size() && casters[j]->mesh == casters[i]->mesh) {
                ++j;
            }
            casters[i]->mesh->bind_instances(instance_buffer_, i);
            casters[i]->mesh->draw(static_cast<int>(j - i));
            ++stats.draw_calls;
            i = j;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Bias from the texture's [-1, 1] to [0, 1] is applied in the shader.
    return light;
}

// The wet variant is compiled the first time a look has wetness above zero. The attempt is made
// once: if it fails, wet looks keep using the dry program instead of compiling again every frame.
GlProgram& SceneRenderer::lit_program(const RenderSettings& look) {
    if (look.wetness <= 0.0f) {
        return scene_;
    }
    if (!wet_tried_) {
        wet_tried_ = true;
        std::string error;
        wet_built_ = wet_scene_.build("wet scene", shaders::wet(shaders::scene_vertex).c_str(),
                                      shaders::wet(shaders::scene_fragment).c_str(), error);
    }
    return wet_built_ ? wet_scene_ : scene_;
}

// Chooses the program for this frame and loads all that is the same for every item. Texture unit 0
// is left for each item's own texture, 1 holds the shadow map and 2 the puddles, which only the
// wet program gets.
void SceneRenderer::set_lighting(const View& v, const RenderSettings& look,
                                 const glm::mat4& light) {
    lit_ = &lit_program(look);
    GlProgram& p = *lit_;
    p.use();
    uniform(p, "u_view_proj", v.view_proj);
    uniform(p, "u_light_view_proj", light);
    uniform(p, "u_to_sun", -glm::normalize(look.sun_direction));
    uniform(p, "u_sun_color", glm::vec3(look.sun_color) * look.sun_intensity);
    uniform(p, "u_ambient", glm::vec3(look.ambient_light));
    uniform(p, "u_camera", v.position);
    uniform(p, "u_fog_color", glm::vec3(look.fog_color));
    uniform(p, "u_fog", glm::vec3(look.fog_start, look.fog_end, look.fog ? 1.0f : 0.0f));
    uniform(p, "u_height_fog",
            glm::vec3(look.fog_floor, std::max(look.fog_thickness, 0.1f), look.height_fog));
    uniform(p, "u_glow", glm::vec3(look.glow_color));
    glUniform1f(p.uniform("u_linear"), look.linear_light ? 1.0f : 0.0f);
    glUniform1f(p.uniform("u_shadows"), look.shadows ? 1.0f : 0.0f);
    glUniform1f(p.uniform("u_shadow_texel"), 1.0f / static_cast<float>(settings_.shadow_map_size));
    glUniform1i(p.uniform("u_texture"), 0);
    glUniform1i(p.uniform("u_shadow_map"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_map_);
    if (lit_ == &wet_scene_) {
        glUniform1f(p.uniform("u_wetness"), std::min(look.wetness, 1.0f));
        // Turned to linear light here, once, rather than for every pixel.
        const float power = look.linear_light ? 2.0f : 1.0f;
        // Squaring stands for the conversion: 0.5 becomes 0.25 with linear light and stays 0.5
        // without.
        uniform(p, "u_zenith", glm::pow(zenith(look), glm::vec3(power)));
        uniform(p, "u_horizon", glm::pow(horizon(look), glm::vec3(power)));
        const bool puddles = !look.puddles.empty();
        // The shader gets repeats per unit: a tile of 4 gives 0.25. The floor of 0.1 keeps a tile
        // of zero from dividing by zero.
        glUniform2f(p.uniform("u_puddle"), 1.0f / std::max(look.puddle_tile, 0.1f),
                    puddles ? 1.0f : 0.0f);
        glUniform1i(p.uniform("u_puddles"), 2);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, puddles ? textures_->get(look.puddles) : textures_->white());
    }
    // draw_items binds to whichever unit is active, so unit 0 must be selected again.
    glActiveTexture(GL_TEXTURE0);
}

// Draws three vertices without any vertex data, so the shader has to place them by index. Face
// culling must be off, as draw() arranges.
void SceneRenderer::draw_sky(const View& v, const RenderSettings& look, FrameStats& stats) {
    sky_.use();
    uniform(sky_, "u_inverse_view_proj", v.inverse_view_proj);
    uniform(sky_, "u_camera", v.position);
    uniform(sky_, "u_zenith", zenith(look));
    uniform(sky_, "u_horizon", horizon(look));
    uniform(sky_, "u_to_sun", -glm::normalize(look.sun_direction));
    uniform(sky_, "u_sun_color", glm::vec3(look.sun_color) * look.sun_intensity);
    glUniform4f(sky_.uniform("u_clouds"), look.cloud_color.r, look.cloud_color.g,
                look.cloud_color.b, look.clouds);
    glUniform1f(sky_.uniform("u_disc"), look.sun_disc);
    glUniform1f(sky_.uniform("u_time"), sky_time_);
    glDepthMask(GL_FALSE);
    // The sky lies exactly at the cleared depth, so a strict GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.draw_calls;
    glDepthMask(GL_TRUE);
}

// Sorts items in place, uploads them in that order and draws each run of equal mesh and texture
// with one call. Blended items are joined only where they are already neighbours, so their order
// from back to front holds.
void SceneRenderer::draw_items(const View& v, std::vector<const Item*>& items, bool blended,
                               FrameStats& stats) {
    if (items.empty()) {
        return;
    }
    if (blended) {
        // Back to front, so nearer glass and marks blend over farther ones.
        std::sort(items.begin(), items.end(), [&](const Item* a, const Item* b) {
            return glm::distance(a->centre, v.position) > glm::distance(b->centre, v.position);
        });
    } else {
        // Meshes that spread everywhere (the city round a level) go last: most of them
        // lies behind and under the level, and what the level covers is then never shaded.
        std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
            const bool wide_a = a->radius >= kEverywhere, wide_b = b->radius >= kEverywhere;
            if (wide_a != wide_b) {
                // When just one of the two is wide, a comes first exactly if b is the wide one.
                return wide_b;
            }
            return a->mesh != b->mesh ? a->mesh < b->mesh : a->texture < b->texture;
        });
    }
    upload_instances(items);
    // The sky pass has switched programs before the blended call. The values set by set_lighting
    // stay with the program, so selecting it is enough.
    lit_->use();
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i;
        // Items i up to but not including j share mesh and texture. For meshes A, A, B with one
        // texture the runs are 0 to 2 and 2 to 3: two calls, three instances.
        while (j < items.size() && items[j]->mesh == items[i]->mesh &&
               items[j]->texture == items[i]->texture) {
            ++j;
        }
        glBindTexture(GL_TEXTURE_2D, items[i]->texture);
        items[i]->mesh->bind_instances(instance_buffer_, i);
        items[i]->mesh->draw(static_cast<int>(j - i));
        ++stats.draw_calls;
        stats.instances += static_cast<int>(j - i);
        i = j;
    }
}

// Draws each particle as a strip of four corners, with the camera's right and up vectors supplied
// so the quads can face the view. Blending on and depth writes off are the caller's to set.
void SceneRenderer::draw_particles(const View& v, FrameStats& stats) {
    particle_sim_.collect(particle_data_);
    if (particle_data_.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particle_data_.size() * sizeof(float)),
                 particle_data_.data(), GL_STREAM_DRAW);
    particles_.use();
    uniform(particles_, "u_view_proj", v.view_proj);
    uniform(particles_, "u_right", v.right);
    uniform(particles_, "u_up", v.up);
    glBindVertexArray(particle_vao_);
    // Eight floats make one particle, as laid out in the constructor.
    const auto count = static_cast<GLsizei>(particle_data_.size() / 8);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.draw_calls;
    stats.particles = count;
}

void SceneRenderer::draw(World& world, unsigned target, int width, int height, float dt,
                         FrameStats& stats) {
    // The size test also protects the aspect ratio below from a height of zero.
    if (!ok() || width <= 0 || height <= 0) {
        return;
    }
    static const RenderSettings kDefaultLook{};
    const RenderSettings* found = world.system<RenderSettings>();
    const RenderSettings& look = found ? *found : kDefaultLook;

    // One view fills the screen: the top camera, or the blend on the way to it.
    const ViewBlend::View shown = ViewBlend::screen(world);
    stats.cameras = shown.camera ? 1 : 0;
    particle_sim_.step(world, dt);
    // Wrapping every 3600 seconds keeps the number small enough for a float to hold fine steps of
    // time. It runs on even when no camera is shown, as do the particles.
    sky_time_ = std::fmod(sky_time_ + dt, 3600.0f);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(look.fog_color.r, look.fog_color.g, look.fog_color.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!shown.camera) {
        return;
    }
    gather(world, stats);

    const Camera& cam = *shown.camera;
    const DrawnPose t{shown.position, shown.rotation};
    View v;
    v.camera = &cam;
    v.position = t.position;
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A field of view of 0 or 180 degrees has no usable projection. In the same way the near plane
    // stays in front of the eye and the far plane at least 0.01 beyond it, so the depth range is
    // never empty.
    const float fov = glm::radians(std::clamp(shown.field_of_view, 1.0f, 179.0f));
    const float near = std::max(cam.near_clip, 0.01f);
    const float far = std::max(cam.far_clip, near + 0.01f);
    v.view_proj = glm::perspective(fov, aspect, near, far) * view_matrix(t);
    v.inverse_view_proj = glm::inverse(v.view_proj);
    // Stays the identity when shadows are off; u_shadows is then 0.
    glm::mat4 light(1.0f);
    if (look.shadows) {
        light = shadow_pass(v, look, stats);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const Planes planes = frustum_planes(v.view_proj);
    // These point into items_, which must not change until both lists are drawn.
    std::vector<const Item*> opaque, blended;
    for (const Item& it : items_) {
        // Measured to the item's near edge: a layer distance of 100 and a radius of 2 keep it up
        // to 102 from the camera.
        const float reach = cam.cull_distance(it.layer) + it.radius;
        if (glm::distance(it.centre, v.position) > reach || outside(planes, it.centre, it.radius)) {
            ++stats.culled;
            continue;
        }
        (it.blended ? blended : opaque).push_back(&it);
    }
    set_lighting(v, look, light);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    draw_items(v, opaque, false, stats);
    // Off from here on: the sky's triangle, glass and particles are drawn whichever way they are
    // wound.
    glDisable(GL_CULL_FACE);
    // The sky goes in after the opaque scene, only where nothing was drawn (its depth is
    // the far plane's): the software renderer then shades the sky's gradient and clouds
    // for the pixels that show it, not for every pixel.
    draw_sky(v, look, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they
    // cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f); // marks lie on the ground without flicker
    draw_items(v, blended, true, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    draw_particles(v, stats);
    // Put back for what is drawn next, such as the interface and the next clear, which needs depth
    // writes on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace eng
