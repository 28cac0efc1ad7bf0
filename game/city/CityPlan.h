#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

// The city as the planner laid it out: plain values, so its rules can be tested without
// drawing anything. Heights are world metres; footprints are upright boxes turned about
// the vertical by `yaw` radians.
struct CityPlan {
    enum class Ring {
        UnderDeck, // carries one of the level's decks on its roof
        Near,      // the blocks around and below the route
        Skyline,   // the far silhouettes, `layer` 0 (nearest) .. 2
    };

    struct Building {
        Ring ring = Ring::Near;
        int layer = 0;
        glm::vec2 centre{0.0f};    // x, z
        glm::vec2 half{5.0f};      // half extents along its own x and z
        float yaw = 0.0f;          // radians
        float base = 0.0f;         // street level
        float top = 10.0f;         // roof level (a deck's underside for UnderDeck)
        glm::vec4 facade{0.7f};    // wall colour
        glm::vec4 roof{0.5f};      // roof colour
        float window_shift = 0.0f; // picks the building's own pattern of lit windows
        bool parapet = true;
    };

    // Roof clutter on the near blocks (boxes, never on the route).
    struct Clutter {
        glm::vec3 centre{0.0f};
        glm::vec3 size{1.0f};
        glm::vec4 color{0.6f};
        bool round = false; // a water tank rather than a box
    };

    std::vector<Building> buildings;
    std::vector<Clutter> clutter;
    std::vector<glm::vec3> street_lights;         // foot of each post, on the pavement
    float street = -40.0f;                        // street level
    bool parapets = true;                         // low walls round the blocks' roofs
    glm::vec2 ground_min{0.0f}, ground_max{0.0f}; // the street plate, x and z
};
