#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "game/marks/markSection.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

// Every tyre mark of a level in one mesh. Wheels add one section per physics step while
// they mark, passing back the index they got last time so the sections join into a strip.
// The sections live in a ring of `maxMarks`, so the oldest marks vanish once it is full.
// After the frame's updates the mesh is rebuilt from the ring if anything was added.
//
// The wheels are drawn between their last two physics steps (eng::PoseInterpolator), so
// the marks are too: the quads that end at a section added in the last step end at the
// frame's blend between that section and the one before, which is where the drawn wheel
// touches the ground. Without that the mark would run ahead of its tyre by up to a step.
//
// The object should carry a MeshRenderer: it is given the marks' mesh (when it has none)
// and its material decides how the black, alpha-faded vertex colours are drawn.
class SAICSkidmarks : public eng::Component {
public:
    // Sections in the ring; read when the component wakes. Default 1024 (at least 1 is used).
    int maxMarks = 1024;
    // Width of a mark, scene units. Default 0.275.
    float markWidth = 0.275f;
    // How far a section is lifted off the ground along the ground normal, units. Default 0.02.
    float groundOffset = 0.02f;
    // Sections ever added; also the index the next one gets. Only grows.
    int numMarks = 0;
    // The ring: section index n lives in slot n mod maxMarks.
    std::vector<markSection> skidmarks;
    // A section was added since the last rebuild.
    bool updated = false;

    // Adds a section at `pos` (the wheel's contact point) on ground with `normal`, joined to
    // section `lastIndex` (what this returned for the same wheel last time; -1 starts a new
    // mark). Returns the new section's index, or -1 when nothing was added (intensity < 0).
    int AddSkidMark(glm::vec3 pos, glm::vec3 normal, float intensity, int lastIndex);

    // The marks' mesh, shared with the object's MeshRenderer when it has one.
    const std::shared_ptr<eng::Mesh>& mesh() const { return mesh_; }

    void awake() override;
    void start() override;
    void late_update() override;

private:
    void rebuild();
    // Ends the last step's quads at this frame's blend (see above).
    void draw_heads_at_blend();
    // The section index held in ring slot `slot` (the newest one there).
    int index_in(std::size_t slot) const;
    markSection& slot_of(int index);
    // A held section that continues an earlier one still held: it draws a quad.
    bool draws_quad(const markSection& section) const;
    void write_fixed_parts(eng::Mesh& mesh, std::size_t quads);

    std::shared_ptr<eng::Mesh> mesh_;
    double head_step_ = -1.0;  // physics time of the step that added the newest sections
    int head_first_ = 0;       // the first section that step added
    bool heads_moved_ = false; // the mesh holds blended heads that a rebuild must undo
    // Leading quads of the mesh whose texture coordinates and indices are already written.
    std::size_t fixed_quads_ = 0;
};
