#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

// What a level file describes (see docs/LEVELS.md): plain values with the defaults the
// reader gives a key left out. Positions are world metres, angles degrees, times seconds.
namespace LevelData {

// A solid piece of the static world.
struct Piece {
    enum class Kind { Box, Ramp, Deck };
    Kind kind = Kind::Box;
    // Full extents; for a ramp: width, end height, length (it rises along its +z).
    glm::vec3 size{1.0f};
    glm::vec3 position{0.0f};
    // Euler angles, degrees.
    glm::vec3 rotation{0.0f};
    glm::vec4 color{0.6f, 0.6f, 0.62f, 1.0f};
    // A box drawn as roof furniture ("water_tank", ...; see RoofFurniture); empty: a box.
    std::string furniture;
};

// A trigger volume: a ball of `radius`, or a box of `size` when one is given.
struct Volume {
    glm::vec3 position{0.0f};
    float radius = 3.0f;
    std::optional<glm::vec3> size;
};

// A placement on the ground: where a reset puts the bicycle and the way it then faces.
struct Spot {
    glm::vec3 position{0.0f};
    float heading = 0.0f; // degrees about the vertical; 0 faces +z
};

struct Checkpoint {
    std::string id;
    Volume volume;
    // Where a reset after this checkpoint puts the bicycle; by default the volume's
    // position, facing the next checkpoint.
    Spot target;
    // The id of the next checkpoint or of the finish ("finish").
    std::string next;
    int line = 0; // where the checkpoint starts in its file, for messages
    int column = 0;
};

struct HealthKit {
    glm::vec3 position{0.0f};
    float amount = 30.0f;
};

// A ramp with a camera that shows the jump for 4 s when the rider rolls in.
struct RampCamera {
    Piece ramp;
    glm::vec3 camera{0.0f};
    // The trigger in front of the ramp's foot.
    Volume trigger;
};

struct Box {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

// A lap line: the checker in front validates the crossing and removes the hurdle, the
// guard behind it explodes on an invalid crossing, the line counts the lap.
struct Laps {
    int count = 2;
    Box checker;
    Box guard;
    Box line;
    std::optional<Box> hurdle;
    // The crates the guard's explosion throws, around `explosion`.
    glm::vec3 explosion{0.0f};
    int crates = 4;
};

enum class Mission { Race, Timed, Survival };

// A camera placed at `position` looking at `look_at`: the story camera and the intro cameras.
struct StoryCamera {
    glm::vec3 position{0.0f};
    glm::vec3 look_at{0.0f};
};

// An opponents' loop: driven point after point, back to the first after the last.
struct Route {
    std::string id;
    std::vector<glm::vec3> points;
};

// An AI opponent car. The save record's mode switches opponents off.
struct Opponent {
    std::string route;        // the id of the route it drives
    Spot start;               // where it stands (on the ground) and the way it faces
    float max_speed = 100.0f; // km/h
    glm::vec4 color{0.9f, 0.9f, 0.92f, 1.0f};
};

// A stretch of the opponents' route where they keep to `target_speed` (km/h).
struct BrakeZone {
    Box box;
    float heading = 0.0f; // degrees about the vertical
    float target_speed = 50.0f;
};

struct Level {
    std::string file; // the file it came from
    int number = 0;   // 1.. for a numbered level, 0 for the free ride
    bool free_ride = false;
    std::string name;
    Mission mission = Mission::Race;
    float time = 120.0f; // allowance, also the reference of the star rating
    std::string story;   // mission text shown before the race; empty: none
    std::optional<StoryCamera> story_camera;
    std::vector<std::string> skies;
    Spot start;
    std::vector<Piece> pieces;
    std::vector<Checkpoint> checkpoints; // in file order; the first one is live at the start
    std::optional<Checkpoint> finish;
    std::vector<HealthKit> health_kits;
    std::vector<RampCamera> ramps;
    std::vector<Box> fall_zones;
    std::optional<Laps> laps;
    std::vector<Route> routes;
    std::vector<Opponent> opponents;
    std::vector<BrakeZone> brake_zones;
    // Shown in turn with the story camera while the race waits for the mission panel.
    std::vector<StoryCamera> intro_cameras;
    // A start may be rainy (one in four); false keeps the level clear.
    bool rain = true;
    // The city round the level (docs/LEVELS.md, "The city").
    struct City {
        std::string style = "downtown"; // one of CityStyleNames()
        float height = 40.0f;           // street below the lowest deck top, metres
        std::optional<int> seed;        // none: the level's number picks the city
    };
    City city;
};

// The district looks a level may ask for.
inline const std::vector<std::string>& CityStyleNames() {
    static const std::vector<std::string> names{"downtown", "harbour", "old_town"};
    return names;
}

// The sky names a level may draw from.
inline const std::vector<std::string>& SkyNames() {
    static const std::vector<std::string> names{"day", "dusk", "overcast", "night"};
    return names;
}

} // namespace LevelData
