#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

// The scores popup: a row per level with its stars on record, its best time and how long
// its ghost rides. Filled each time it opens, from the save record, the best-times store
// and the ghosts' files.
class ScoresMenuManager : public eng::Component {
public:
    // One label per level, level 1 first.
    std::vector<eng::Handle<eng::Text>> rows;

    void on_enable() override;

    // A row's text: "Level  3     2 / 3 stars     best 41.24 s     ghost 41.24 s", with
    // "--" for a level never won or without a ghost.
    static std::string Row(int level, int stars, const std::string& best, const std::string& ghost);
};
