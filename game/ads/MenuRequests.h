#pragma once

// Requests the race scene leaves for the main menu, kept across scene loads (never saved).
// The main menu acts on each the next time it is enabled and clears it.
struct MenuRequests {
    // Open on the environment-selection page; set by the results screen's next-level and
    // level-skip actions.
    static inline bool isGoToGrage = false;
    // Show the level-up popup; nothing sets it yet.
    static inline bool isRankUp = false;
};
