#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The checkpoint registry of a level scene: what the guide arrow aims at and where a reset
// puts the bicycle back.
class CheckPointController : public eng::Component {
public:
    static eng::Handle<CheckPointController> instance;

    // The target of the checkpoint to reach next.
    eng::Handle<eng::GameObject> targetCheckPoint;
    // Played when a checkpoint is passed.
    eng::Handle<eng::AudioSource> pickAudioSource;
    // The target of the last checkpoint passed, or the start point.
    eng::Handle<eng::GameObject> resetPoint;

    void awake() override;

    void setResetPoint(eng::GameObject* go) { resetPoint = go; }
    void PlayPickSound();
};
