#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace pkg {

// The rider thrown off in a crash: the figure's hips as a point flying on from where the
// bicycle stopped, turning head over heels, until it meets something solid. On the deck it
// slides to a stop lying face down, head the way it was going; against a wall it loses the
// speed into the wall. Stepped with the physics, in world space; drawing only.
class RiderFall {
public:
    struct Hit {
        glm::vec3 point;
        glm::vec3 normal;
    };
    // The first solid surface from..to, if any (the game's ray, which skips triggers and
    // the bicycle the rider came off).
    using Ray = std::function<std::optional<Hit>(glm::vec3 from, glm::vec3 to)>;

    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // How high the hips lie over the deck: half a body's thickness and a little more.
    static constexpr float LyingHeight = 0.14f;
    static constexpr float Gravity = 9.81f;

    // Thrown from `from` at `velocity` (the bicycle's before the crash); `heading`: the way
    // the bicycle faced, the way the figure turns over.
    void Start(const Pose& from, glm::vec3 velocity, glm::vec3 heading);
    void Advance(float dt, const Ray& ray);

    // Where the figure is drawn `alpha` of the way from the last step but one to the last.
    Pose at(float alpha) const;
    bool lying() const { return lying_; }
    // Seconds since the throw.
    float seconds() const { return seconds_; }
    glm::vec3 velocity() const { return velocity_; }

private:
    void Land(const Hit& hit);
    void KeepOutOfWalls(const Ray& ray);

    Pose previous_, last_;
    glm::vec3 velocity_{0.0f};
    glm::vec3 heading_{0.0f, 0.0f, 1.0f};
    glm::vec3 spin_axis_{1.0f, 0.0f, 0.0f};
    float spin_ = 0.0f; // radians a second, head over heels
    float seconds_ = 0.0f;
    float settle_ = 0.0f; // 0..1, from the flying turn to lying flat
    glm::quat flying_{1.0f, 0.0f, 0.0f, 0.0f};
    bool lying_ = false;
};

} // namespace pkg
