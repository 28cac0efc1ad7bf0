#pragma once
#include "engine/gfx/FrameStats.h"
#include "engine/gfx/GlProgram.h"
#include "engine/gfx/GpuMesh.h"
#include "engine/gfx/ParticleSimulator.h"
#include "engine/render/MeshRenderer.h"

#include <glm/mat4x4.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Camera;
class RenderSettings;
class TextureLibrary;
class World;

// Draws the 3D scene from the one view the screen shows (ViewBlend: the top camera, or the
// way to it): the gradient sky, the opaque objects, then the translucent ones (skid marks,
// glass) and the particles. The sun's shadow map is drawn once a frame around that view.
// Everything is drawn at this frame's moment between physics steps (PoseInterpolator).
// A wet scene (RenderSettings::wetness) is lit by the scene program's wet variant.
//
// Objects are batched: every renderer of one shape and texture is one instanced draw,
// whatever its colour, size or place, so a level of a few hundred boxes, ramps and
// cylinders is a few dozen draw calls. A code-built mesh is its own draw and is sent to
// the GPU only when its revision moved.
class SceneRenderer {
public:
    struct Settings {
        int shadow_map_size = 2048;
        // Half the side of the square the shadow map covers, metres, around the camera.
        float shadow_extent = 45.0f;
    };

    SceneRenderer(TextureLibrary& textures, Settings settings);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Draws into the framebuffer `target` (0: the window) of `width` x `height` pixels.
    // `dt` moves the particles.
    void draw(World& world, unsigned target, int width, int height, float dt, FrameStats& stats);

private:
    struct Item {
        GpuMesh* mesh;
        GLuint texture;
        bool blended;
        bool casts;
        int layer;
        glm::vec3 centre;
        float radius;
        glm::mat4 model;
        glm::vec4 color, emission;
    };
    struct View {
        glm::mat4 view_proj;
        glm::vec3 position;
        glm::vec3 right, up, forward;
        glm::mat4 inverse_view_proj;
        const Camera* camera;
    };

    void gather(World& world, FrameStats& stats);
    GpuMesh* shape_mesh(const MeshRenderer& r);
    GpuMesh* custom_mesh(const std::shared_ptr<Mesh>& mesh, bool& translucent, FrameStats& stats);
    glm::mat4 shadow_pass(const View& main, const RenderSettings& look, FrameStats& stats);
    void draw_sky(const View& v, const RenderSettings& look, FrameStats& stats);
    void draw_items(const View& v, std::vector<const Item*>& items, bool blended,
                    FrameStats& stats);
    void draw_particles(const View& v, FrameStats& stats);
    void upload_instances(const std::vector<const Item*>& items);
    void set_lighting(const View& v, const RenderSettings& look, const glm::mat4& light);
    // The program the scene is lit with: the plain one, or in a wet scene the rainy one
    // (built the first time a scene is wet; the plain one if it cannot be built).
    GlProgram& lit_program(const RenderSettings& look);

    TextureLibrary* textures_;
    Settings settings_;
    std::string error_;
    GlProgram scene_, shadow_, sky_, particles_;
    GlProgram wet_scene_;
    bool wet_tried_ = false, wet_built_ = false;
    GlProgram* lit_ = &scene_; // this frame's scene program
    GLuint instance_buffer_ = 0, empty_vao_ = 0, particle_vao_ = 0, particle_buffer_ = 0;
    GLuint shadow_fbo_ = 0, shadow_map_ = 0;
    std::map<std::pair<int, std::uint64_t>, std::unique_ptr<GpuMesh>> shapes_;
    struct Custom {
        std::weak_ptr<Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
        bool translucent = false;
        bool seen = false;
    };
    std::map<const Mesh*, Custom> customs_;
    std::vector<Item> items_;
    std::vector<float> instance_data_, particle_data_;
    ParticleSimulator particle_sim_;
    float sky_time_ = 0.0f; // seconds drawn, for the drifting clouds
};

} // namespace eng
