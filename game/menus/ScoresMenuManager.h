#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

// The scores popup: a row per level with its stars on record and its best time. Filled
// each time it opens, from the save record and the best-times store.
class ScoresMenuManager : public eng::Component {
public:
    // One label per level, level 1 first.
    std::vector<eng::Handle<eng::Text>> rows;

    void on_enable() override;

    // A row's text: "Level  3     2 / 3 stars     41.24 s", or "--" for a level never won.
    static std::string Row(int level, int stars, const std::string& best);
};
