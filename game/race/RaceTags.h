#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <string_view>

// The tags race triggers tell colliders apart by.
namespace RaceTags {

inline constexpr std::string_view Player = "Player";                 // the bicycle's root
inline constexpr std::string_view PlayerCollider = "PlayerCollider"; // its trigger collider
inline constexpr std::string_view AICarCollider = "AICarCollider";   // an opponent's collider
inline constexpr std::string_view Fall = "Fall";                     // a fall zone

inline bool Is(const eng::Collider& collider, std::string_view tag) {
    return collider.game_object().tag == tag;
}
// Either of the bicycle's tags.
inline bool IsPlayer(const eng::Collider& collider) {
    return Is(collider, Player) || Is(collider, PlayerCollider);
}

} // namespace RaceTags
