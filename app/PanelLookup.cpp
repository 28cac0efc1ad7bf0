#include "app/PanelLookup.h"

#include "engine/core/World.h"

bool PanelLookup::shown(const eng::World& world, std::string_view name) {
    const eng::GameObject* panel = find(world, name);
    return panel != nullptr && panel->active_in_hierarchy();
}

eng::GameObject* PanelLookup::find(const eng::World& world, std::string_view name) {
    auto it = found_.find(name);
    if (it != found_.end()) {
        eng::GameObject* panel = it->second.get();
        if (panel != nullptr && !panel->is_destroy_pending()) {
            return panel;
        }
    }
    // Gone with its scene, or not looked up yet: the scene now running may have its own.
    for (const auto& object : world.objects()) {
        if (object->name == name && !object->is_destroy_pending()) {
            found_[std::string(name)] = *object;
            return object.get();
        }
    }
    return nullptr;
}
