#pragma once
#include <glm/vec4.hpp>

#include <array>
#include <string>

// A district's look: the colours its buildings are drawn from and how tall they grow.
struct CityStyle {
    std::string name;
    std::array<glm::vec4, 5> facades; // wall colours, picked by the seed
    std::array<glm::vec4, 3> roofs;   // roof colours
    glm::vec4 street{0.18f, 0.18f, 0.2f, 1.0f};
    glm::vec4 pavement{0.45f, 0.45f, 0.46f, 1.0f};
    glm::vec4 skyline{0.35f, 0.38f, 0.45f, 1.0f};
    // Heights of the free-standing blocks above the street, metres.
    float min_height = 12.0f;
    float max_height = 70.0f;
    // The side of one lot, metres, and the street between lots.
    float lot = 22.0f;
    float street_width = 10.0f;

    // The named style; an unknown name gives "downtown".
    static const CityStyle& Named(const std::string& name);
    static bool Known(const std::string& name);
};
