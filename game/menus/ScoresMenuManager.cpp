/*
 * Rebuilds the text of each score row whenever the popup opens. Stars come from the save record,
 * best times from their store and ghost times from files, and each source may be absent without
 * affecting the others. Row does the formatting alone, from plain values, and touches no game
 * state.
 */
#include "game/menus/ScoresMenuManager.h"

#include "game/menus/MenuRecord.h"
#include "game/progress/BestTimesController.h"
#include "game/progress/GhostFile.h"

#include <algorithm>

std::string ScoresMenuManager::Row(int level, int stars, const std::string& best,
                                   const std::string& ghost) {
    // Keeps the "/ 3" text sensible for odd saved values: 5 shows as 3 and -1 as 0.
    stars = std::clamp(stars, 0, 3);
    std::string number = std::to_string(level);
    // Pads to two characters, so level 3 takes the same width as level 12.
    if (number.size() < 2) {
        number = " " + number;
    }
    return "Level " + number + "     " + std::to_string(stars) + " / 3 stars     best " +
           (best.empty() ? "--" : best) + "     ghost " + (ghost.empty() ? "--" : ghost);
}

void ScoresMenuManager::on_enable() {
    const PlayerDataSerializeable* record = MenuRecord::Record();
    const BestTimesController* times = BestTimesController::Instance.get();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::Text* text = rows[i].get();
        if (text == nullptr) {
            continue;
        }
        const int level = static_cast<int>(i) + 1;
        int stars = 0;
        // Index i holds level i + 1; a list shorter than the rows leaves the remaining levels at 0
        // stars.
        if (record != nullptr && record->StarsList && i < record->StarsList->Count()) {
            stars = (*record->StarsList)[i];
        }
        std::string best;
        if (times != nullptr) {
            if (const std::optional<double> seconds = times->Times().Best(level)) {
                best = BestTimesController::Format(*seconds);
            }
        }
        // An empty optional becomes an empty string, which Row prints as "--".
        const std::optional<float> ghost = GhostFile::Seconds(world(), level);
        text->text =
            Row(level, stars, best, ghost ? BestTimesController::Format(*ghost) : std::string());
    }
}
