/*
 * Finds which checkpoint the rider's reset point belongs to, and later replays the chain up to
 * that checkpoint in a new world. The two halves share only the id taken from the object's name,
 * so it survives the objects themselves. Replaying fires each checkpoint's own trigger with the
 * rider's collider, then places the bicycle.
 */
#include "app/CheckpointMemory.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/race/CheckPoint.h"
#include "game/race/CheckPointController.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceTags.h"

#include <algorithm>
#include <vector>

namespace CheckpointMemory {
namespace {

// The level builder names each checkpoint's object after its id.
const std::string Prefix = "Checkpoint ";

// "Checkpoint 7" gives "7"; a name without the prefix gives an empty id, which ReturnTo() treats
// as the start.
std::string IdOf(const CheckPoint& point) {
    const std::string& name = point.game_object().name;
    return name.rfind(Prefix, 0) == 0 ? name.substr(Prefix.size()) : std::string();
}

// The live level's chain from its start point, in riding order, without the finish.
std::vector<CheckPoint*> Chain(eng::World& world) {
    std::vector<CheckPoint*> chain;
    for (CheckPoint* point : world.find_components<CheckPoint>()) {
        if (point->isStartPoint && !point->isFinishPoint) {
            chain.push_back(point);
            break;
        }
    }
    // Ends at a missing link, at the finish or at a checkpoint already in the chain, since a ring
    // of links would otherwise be followed round and round. The size limit is a second stop.
    while (!chain.empty() && chain.size() < 10000) {
        const eng::GameObject* next = chain.back()->nextPoint.get();
        CheckPoint* following = next ? next->get_component<CheckPoint>() : nullptr;
        if (following == nullptr || following->isFinishPoint ||
            std::find(chain.begin(), chain.end(), following) != chain.end()) {
            break;
        }
        chain.push_back(following);
    }
    return chain;
}

// Null before the bicycle exists, and also when none of its colliders counts as the player's.
eng::Collider* RiderCollider(const PlayerSpawner& spawner) {
    eng::Transform* bicycle = spawner.player();
    if (bicycle == nullptr) {
        return nullptr;
    }
    for (eng::Collider* collider :
         bicycle->game_object().get_components_in_children<eng::Collider>()) {
        if (RaceTags::IsPlayer(*collider)) {
            return collider;
        }
    }
    return nullptr;
}

} // namespace

std::string LastPassed(eng::World& world) {
    const CheckPointController* registry = CheckPointController::instance.get();
    const eng::GameObject* reset = registry ? registry->resetPoint.get() : nullptr;
    if (reset == nullptr) {
        return {};
    }
    // A passed checkpoint is switched off, so the inactive ones are looked at too.
    for (const CheckPoint* point : world.find_components<CheckPoint>(true)) {
        if (!point->isFinishPoint && point->target.get() == reset) {
            return IdOf(*point);
        }
    }
    return {};
}

bool ReturnTo(eng::World& world, const std::string& id) {
    PlayerSpawner* spawner = PlayerSpawner::instance.get();
    eng::Collider* rider = spawner ? RiderCollider(*spawner) : nullptr;
    if (rider == nullptr) {
        return false;
    }
    if (id.empty()) {
        return true;
    }
    const std::vector<CheckPoint*> chain = Chain(world);
    const auto last = std::find_if(chain.begin(), chain.end(),
                                   [&](const CheckPoint* point) { return IdOf(*point) == id; });
    if (last == chain.end()) {
        return true; // the edit took that checkpoint away: the rider starts over
    }
    // Runs from the start through `last` itself, hence the + 1, in riding order. The chain was
    // collected beforehand because passed checkpoints are switched off.
    for (auto point = chain.begin(); point != last + 1; ++point) {
        (*point)->on_trigger_enter(*rider);
    }
    spawner->PlaceAtResetPoint();
    return true;
}

} // namespace CheckpointMemory
