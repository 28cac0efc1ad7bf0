#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A ridden race as the ghost replays it: the bicycle's pose after every physics step from
// the start, and its crank, which is all the see-through rider needs to be drawn. Kept in
// a small binary file per level ("ghosts/level_NN.ghost" in the data folder), quantised:
// positions to the millimetre as steps from the pose before, rotations as the three
// smallest parts of the quaternion, the crank to 1/256 of a turn. About 14 bytes a step,
// 42 KB a minute of riding.
class GhostRun {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float crank = 0.0f; // degrees, 0..360

        bool operator==(const Pose&) const = default;
    };

    // The longest race a ghost keeps (at 50 steps a second), and so the largest file read.
    static constexpr std::size_t MaxPoses = 15 * 60 * 50;
    static constexpr std::size_t MaxFileBytes = 16 + 14 * MaxPoses + 12 * MaxPoses;

    float step = 0.02f; // seconds between poses
    std::vector<Pose> poses;

    // Adds a pose as the file will keep it, so what is drawn from a recording in memory is
    // what the file gives back.
    void Add(const Pose& pose);

    static constexpr std::size_t HeaderBytes = 16;
    // The length of the run a file's first HeaderBytes describe; nullopt when they are
    // not a ghost's header.
    static std::optional<float> SecondsOf(std::span<const std::uint8_t> header);

    std::vector<std::uint8_t> Encode() const;
    struct Decoded;
    static Decoded Decode(std::span<const std::uint8_t> bytes);

    // The pose at `index` steps from the first, blended between the two poses around it
    // (clamped to the first and the last); nullopt for an empty run.
    std::optional<Pose> Sample(float index) const;
    float Seconds() const { return step * static_cast<float>(poses.size()); }
};

struct GhostRun::Decoded {
    std::optional<GhostRun> run;
    std::string error; // empty when run is set
};
