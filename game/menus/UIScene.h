#pragma once
namespace eng {
class World;
}

// The menu scene: the main, mode, level and garage pages, the twelve popups, the garage's
// bicycles and cameras, and the objects that live for the whole run (the player data and
// promotion stores, the ad host bridge), which it creates only when they do not exist yet.
namespace UIScene {

inline constexpr const char* Name = "UIScene";
// The ad host bridge's scene object: the host addresses its messages to this name.
inline constexpr const char* BridgeObject = "AdEmpty";

void Build(eng::World& world);

} // namespace UIScene
