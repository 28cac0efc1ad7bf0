#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

// What the city is built around: the level's solid pieces and the way the route runs.
// The race fills it from a level file; the menu's rooftop scene makes its own.
struct CitySite {
    // A solid piece of the level, as the city sees it: an upright box turned about the
    // vertical. Decks get a building of their own underneath.
    struct Footprint {
        enum class Shape { Box, Deck, Ramp };
        Shape shape = Shape::Box;
        glm::vec3 centre{0.0f};
        glm::vec3 size{1.0f}; // full extents, metres (a ramp rises along its z)
        float yaw_degrees = 0.0f;
        bool upright = true; // turned about the vertical only
        glm::vec4 color{0.6f, 0.6f, 0.62f, 1.0f};
        bool deck() const { return shape == Shape::Deck; }
    };

    std::vector<Footprint> pieces;
    // The route in riding order: start, checkpoints, finish. Nothing tall is put beside it.
    std::vector<glm::vec3> route;
    // The district's look ("downtown", "harbour", "old_town"; unknown names are downtown).
    std::string style = "downtown";
    // How far the street lies below the lowest deck top, metres.
    float height = 40.0f;
    // Same seed, same city.
    std::uint32_t seed = 1;
};
