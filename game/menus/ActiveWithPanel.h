#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Keeps `follower` active exactly while this component's object is: a garage panel brings
// its 3D set's camera with it, so a camera draws only while its page is on screen.
class ActiveWithPanel : public eng::Component {
public:
    eng::Handle<eng::GameObject> follower; // default none

    void on_enable() override;
    void on_disable() override;
};
