#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

// The dust and water a riding bicycle throws up, as particle effects on the bicycle: a puff
// when it lands from a jump, a stream while it skids sideways, and in rain a spray from the
// wheels at speed. Sits on the bicycle (any object under its rigidbody) and reads only the
// body's speed, each frame. Each effect has its quality level (QualityManager) below which
// it stays off, so the lowest levels draw no more particles than before.
class BicycleDust : public eng::Component {
public:
    // The particle effects, each on its own object under the bicycle; set by the scene.
    eng::Handle<eng::ParticleSystem> landingDust;
    eng::Handle<eng::ParticleSystem> skidDust;
    eng::Handle<eng::ParticleSystem> rainSpray;
    // The vertical speed taken away in one frame that throws up a puff, m/s. Default 3.
    float landingSpeed = 3.0f;
    // The sideways speed on the ground that counts as a skid, m/s. Default 2.5.
    float skidSpeed = 2.5f;
    // The forward speed above which the wheels spray in rain, m/s. Default 4.
    float sprayAbove = 4.0f;

    // The quality levels from which each effect shows.
    static constexpr int DustFrom = 200;  // Low
    static constexpr int SprayFrom = 210; // Medium

    void update() override;

private:
    void stream(eng::ParticleSystem* effect, bool on);

    float vertical_ = 0.0f;
    bool seen_ = false;
};
