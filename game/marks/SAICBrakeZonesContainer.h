#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

// The brake zones of an AI route. It only shows them in a scene viewer: the running game
// draws nothing of it.
class SAICBrakeZonesContainer : public eng::Component {
public:
    // The zone objects (each with a box collider); empty at creation, set by the scene.
    std::vector<eng::Handle<eng::GameObject>> brakeZones;

    // One translucent red box a viewer draws for a zone.
    struct Overlay {
        glm::mat4 placement{1.0f}; // the zone's transform (position, rotation, scale)
        glm::vec3 size{1.0f};      // the zone's box collider size, before that scale
        glm::vec4 color{1.0f, 0.0f, 0.0f, 0.25f};
    };
    // A box per zone that still exists, sized by its box collider (1 x 1 x 1 without one).
    std::vector<Overlay> OnDrawGizmos() const;
};
