#pragma once
#include "game/scenery/Quality.h"
#include "packages/rain/RainQualitySource.h"

// Holds the program-wide graphics quality level. The rain effect reads it when it builds
// its drops (half of them below 211, that is Medium and lower); it finds it through this
// component, so a scene with rain places one. Nothing in the game changes the level.
// What each level draws is listed with the levels (Quality.h).
class QualityManager : public pkg::RainQualitySource {
public:
    // The program-wide level. High from the start of the run: the richest look (linear
    // light, the city with its skyline, shadows) a software renderer still draws at 60
    // frames a second on a busy level; Highest adds roof clutter, parapets and a wider
    // city. --quality picks another.
    static inline Quality quality = Quality::High;
    // The component's own setting and its automatic choice; read by nothing.
    Quality currentQuality = Quality::Highest;
    bool autoChoseQualityOnStart = true;

    int quality_level() const override { return static_cast<int>(quality); }
};
