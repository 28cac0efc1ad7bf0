#pragma once

namespace pkg {

// How the rider carries himself on the bicycle, step by step: the soak of a landing (hips
// down, knees and elbows bent, for a moment as long and deep as the drop was hard) and
// standing on the pedals to push hard from low speed. Both come and go smoothly; nothing
// here touches the ride.
class RiderPosture {
public:
    // The bicycle as the last physics step left it.
    struct Step {
        bool airborne = false;      // no tyre on the ground
        float verticalSpeed = 0.0f; // m/s, up positive
        float pedal = 0.0f;         // 0..1, how hard the pedal is held
        float speed = 0.0f;         // m/s along the heading
        float topSpeed = 1.0f;      // m/s
        float dt = 0.02f;
    };

    // A landing soaks up `absorb` of the drop: the deepest crouch at this sink speed.
    static constexpr float FullSoakSpeed = 6.0f;
    // Shorter flights (a bump, a kerb) land without a soak.
    static constexpr float MinFlightSeconds = 0.12f;
    // The soak goes down in this long and comes back up in this long.
    static constexpr float SoakDownSeconds = 0.08f;
    static constexpr float SoakUpSeconds = 0.4f;
    // Standing: the pedal held at least this hard below this share of the top speed; seated
    // again above the higher share or with the pedal let go (the gap keeps it from flicking).
    static constexpr float StandPedal = 0.8f;
    static constexpr float StandBelow = 0.45f;
    static constexpr float SitAbove = 0.55f;
    // Seconds to rise out of the saddle and to sit back down.
    static constexpr float RiseSeconds = 0.35f;
    static constexpr float SitSeconds = 0.5f;

    void Advance(const Step& step);
    // Back to seated, nothing to soak (the bicycle righted or put back on the route).
    void Reset() { *this = RiderPosture{}; }

    // The landing's crouch now, 0 (none) .. 1 (the deepest).
    float absorb() const;
    // Out of the saddle, 0 (seated) .. 1 (standing), eased.
    float stand() const;

private:
    float flight_ = 0.0f; // seconds in the air so far
    float sink_ = 0.0f;   // the last downward speed in the air, m/s
    float soak_depth_ = 0.0f;
    float soak_time_ = -1.0f; // seconds since the landing; negative: no soak going on
    bool standing_ = false;
    float stand_ = 0.0f; // linear 0..1, eased when read
};

} // namespace pkg
