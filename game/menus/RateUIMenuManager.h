#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The rate popup. Its buttons do nothing; rating is not offered.
class RateUIMenuManager : public eng::Component {
public:
    eng::Handle<eng::GameObject> UI1; // unused; default none
    eng::Handle<eng::GameObject> UI2; // unused; default none

    void enjoyingGame() {}
    void closeRateUs() {}
    void RateUSURL() {}
    void NeverShoRateUS() {}
};
