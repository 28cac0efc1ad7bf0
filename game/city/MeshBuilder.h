#pragma once
#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Appends flat-shaded faces with a colour per corner (for baked shading) to one mesh, so
// a whole district becomes one buffer and one draw.
class MeshBuilder {
public:
    explicit MeshBuilder(eng::Mesh& mesh) : mesh_(mesh) {}

    struct Corner {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 uv;
    };

    // One four-cornered face, seen from the side `outward` points to (the winding is
    // fixed to match, whichever order the corners come in).
    void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d,
              glm::vec3 outward);

    // An upright box turned by `yaw` radians about the vertical: four walls and a top
    // (and a bottom when `bottom`). Walls shade from `foot` (times the colour) at the base
    // up to full colour at the top; `uv_scale` maps wall metres to texture repeats, and
    // the top takes the single texel `roof_uv`.
    struct Box {
        glm::vec2 centre{0.0f};
        glm::vec2 half{0.5f};
        float yaw = 0.0f;
        float base = 0.0f, top = 1.0f;
        glm::vec4 wall{1.0f}, roof{1.0f};
        float foot = 1.0f;
        glm::vec2 uv_scale{0.0f};
        glm::vec2 uv_offset{0.0f};
        glm::vec2 roof_uv{0.0f};
        bool bottom = false;
    };
    void AddBox(const Box& box);

    // A flat rectangle facing up at height `y`, turned by `yaw`, in one colour.
    void Flat(glm::vec2 centre, glm::vec2 half, float yaw, float y, glm::vec4 color, glm::vec2 uv);

    std::size_t vertices() const { return mesh_.positions.size(); }

private:
    eng::Mesh& mesh_;
};
