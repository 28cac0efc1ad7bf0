#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace pkg {

// The bicycle's drawn parts (frame, wheels, crank, rider) hang under one "look" object of
// the bicycle, and this component, on it, tips them about the line the tyres stand on:
// a slight rock from side to side while the rider stands on the pedals, and in a crash a
// topple onto its side, which the picture holds until the bicycle is righted or put back.
// The body, its collider and its wheel rays are the root's, so the ride never feels this.
//
// The crank the ride reads (turned by a game's pedal component, its angle swaying the
// centre of mass) stays square on the root, out of the tipping; the crank drawn under the
// look follows its turn each step.
class BicycleTumble : public eng::Component {
public:
    // The ride's crank and pedals, and the ones drawn; the factory sets them.
    eng::Handle<eng::Transform> crank, pedalLeft, pedalRight;
    eng::Handle<eng::Transform> crankShown, pedalLeftShown, pedalRightShown;
    // How far the tyres' line is below the root when upright, metres (the factory sets it
    // to the centre of mass's height).
    float groundBelow = 0.25f;
    // How far over a bicycle lies on the deck: on a bar end and a pedal.
    static constexpr float LyingDegrees = 72.0f;
    // The topple takes this long, then it bounces once on the deck.
    static constexpr float ToppleSeconds = 0.45f;
    static constexpr float BounceSeconds = 0.2f;

    // Each step: lying crashed or riding, the frame's own lean (degrees, positive to the
    // right) and, riding, the rock to show.
    void Step(bool crashed, float lean_degrees, float rock_degrees, float dt);
    // Turns the drawn crank and pedals as the ride's are turned.
    void FollowCrank();
    // How far the picture is tipped beyond the frame now, degrees, positive to the right.
    float rollDegrees() const { return roll_; }

private:
    void Tip(float degrees);

    float crashed_for_ = -1.0f; // seconds lying crashed; negative while riding
    float side_ = 1.0f;         // which way it falls
    float roll_ = 0.0f;
};

} // namespace pkg
