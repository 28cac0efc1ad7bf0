#pragma once
#include "engine/core/Component.h"

// Quits the program on the back key; starts the two stand-alone track scenes.
class MenuManager : public eng::Component {
public:
    void update() override;
    void playCarScene();  // loads "Race_Track_01"
    void playBikeScene(); // loads "Race_Track_02-2"
};
