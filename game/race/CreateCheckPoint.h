#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// An authoring aid: places a copy of a checkpoint template. Nothing calls it during play.
class CreateCheckPoint : public eng::Component {
public:
    // Where the copy goes in the hierarchy, what is copied, and the object whose
    // position it takes.
    eng::Handle<eng::GameObject> parent;
    eng::Handle<eng::GameObject> clone;
    eng::Handle<eng::GameObject> transformPos;

    // The copy, or nullptr when no template is set.
    eng::GameObject* createObject();
};
