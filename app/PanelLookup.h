#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <map>
#include <string>
#include <string_view>

namespace eng {
class World;
}

// Whether the screen shows a panel, by the panel's object name. A panel is made hidden and
// shown when needed, so it is found among all objects once and then followed by its handle,
// rather than searched for among the active objects every frame.
class PanelLookup {
public:
    bool shown(const eng::World& world, std::string_view name);
    eng::GameObject* find(const eng::World& world, std::string_view name);

private:
    std::map<std::string, eng::Handle<eng::GameObject>, std::less<>> found_;
};
