#pragma once
namespace eng {
class World;
}

// The menu scene: the main, mode, level and garage pages, the twelve popups, the garage's
// bicycles and cameras, and the objects that live for the whole run (the player data and
// promotion stores, the analytics relay), which it creates only when they do not exist
// yet, the scene's advertising facade, and the ad host bridge (a copy in a later visit
// removes itself).
namespace UIScene {

// Add it as the first scene (build index 0), where the bridge's loop dialog never shows.
inline constexpr const char* Name = "UIScene";
// The ad host bridge's scene object: the host addresses its messages to this name.
inline constexpr const char* BridgeObject = "AdEmpty";

void Build(eng::World& world);

} // namespace UIScene
