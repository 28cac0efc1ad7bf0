#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

// The main page's backdrop: the player's chosen bicycle, its rider seated, on a rooftop
// at dusk, seen by the page's own camera. While the page shows, the chosen one of
// `bicycles` (1..5 in order) and the camera are on; when it goes, both go off.
class MenuShowcase : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> bicycles; // default none
    eng::Handle<eng::GameObject> camera;                // default none

    void on_enable() override;
    void on_disable() override;

private:
    void Show(bool shown);
};
