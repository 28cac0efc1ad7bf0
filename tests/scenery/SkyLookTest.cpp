#include "game/scenery/SkyLook.h"

#include "engine/render/RenderSettings.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Dusk's sun and the night's moon stand where the chase camera looks when a level sets
// off: low over the skyline and ahead along the start heading. The lowest quality keeps
// the disc at the light, as it always was; the day's high sun is not moved.
TEST(SkyLookTest, TheSunOrMoonIsDrawnLowAheadOfTheStartAboveTheLowestQuality) {
    struct Case {
        const char* sky;
        Quality quality;
        float heading;
        bool placed; // drawn ahead rather than at the light
    };
    const Case cases[] = {
        {"night", Quality::High, 0.0f, true},      {"night", Quality::Poor, 90.0f, true},
        {"dusk", Quality::Highest, -135.0f, true}, {"night", Quality::Lowest, 0.0f, false},
        {"day", Quality::High, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sky) + " heading " + std::to_string(c.heading));
        eng::RenderSettings look;
        SkyLook::Apply(look, c.sky, c.quality, c.heading);
        if (!c.placed) {
            EXPECT_EQ(look.disc_direction, glm::vec3(0.0f));
            continue;
        }
        const glm::vec3 disc = glm::normalize(look.disc_direction);
        const float h = glm::radians(c.heading);
        const glm::vec3 ahead{std::sin(h), 0.0f, std::cos(h)};
        const float elevation = glm::degrees(std::asin(disc.y));
        EXPECT_GT(elevation, 8.0f);
        EXPECT_LT(elevation, 22.0f); // the chase camera's view reaches about that high
        const glm::vec3 flat = glm::normalize(glm::vec3(disc.x, 0.0f, disc.z));
        EXPECT_GT(glm::dot(flat, ahead), std::cos(glm::radians(30.0f)));
        // The light still comes from where the palette puts it.
        EXPECT_LT(glm::dot(-look.sun_direction, disc), 0.9999f);
    }
}

} // namespace
