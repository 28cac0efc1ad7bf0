/*
 * Keeps a fixed table of district looks and finds them by exact, case-sensitive name. The table is
 * built on first use and not changed afterwards, so the references Named hands out stay valid
 * while the program runs; the planner holds on to one.
 */
#include "game/city/CityStyle.h"

#include <vector>

namespace {

// The later styles start as copies of downtown, so a field not set again keeps its value: harbour
// keeps the 10 m street. Downtown must stay first in the returned list, because Named falls back
// to the front.
std::vector<CityStyle> MakeStyles() {
    CityStyle downtown;
    downtown.name = "downtown";
    downtown.facades = {{{0.78f, 0.74f, 0.68f, 1},
                         {0.55f, 0.58f, 0.63f, 1},
                         {0.70f, 0.52f, 0.42f, 1},
                         {0.86f, 0.84f, 0.80f, 1},
                         {0.46f, 0.50f, 0.56f, 1}}};
    downtown.roofs = {
        {{0.42f, 0.42f, 0.44f, 1}, {0.35f, 0.36f, 0.38f, 1}, {0.5f, 0.48f, 0.45f, 1}}};

    CityStyle harbour = downtown;
    harbour.name = "harbour";
    harbour.facades = {{{0.62f, 0.30f, 0.24f, 1},
                        {0.82f, 0.78f, 0.66f, 1},
                        {0.30f, 0.42f, 0.52f, 1},
                        {0.72f, 0.62f, 0.45f, 1},
                        {0.55f, 0.57f, 0.55f, 1}}};
    harbour.roofs = {{{0.30f, 0.32f, 0.33f, 1}, {0.45f, 0.30f, 0.25f, 1}, {0.4f, 0.42f, 0.4f, 1}}};
    harbour.min_height = 8.0f;
    harbour.max_height = 35.0f;
    harbour.lot = 26.0f;
    harbour.skyline = {0.32f, 0.36f, 0.40f, 1.0f};

    CityStyle old_town = downtown;
    old_town.name = "old_town";
    old_town.facades = {{{0.85f, 0.72f, 0.52f, 1},
                         {0.78f, 0.55f, 0.42f, 1},
                         {0.88f, 0.82f, 0.70f, 1},
                         {0.66f, 0.48f, 0.38f, 1},
                         {0.74f, 0.70f, 0.62f, 1}}};
    old_town.roofs = {
        {{0.55f, 0.32f, 0.25f, 1}, {0.48f, 0.40f, 0.35f, 1}, {0.42f, 0.42f, 0.40f, 1}}};
    // Lot plus street is 26 m here against downtown's 32, so about one and a half times as many
    // lots fit the same ground.
    old_town.min_height = 10.0f;
    old_town.max_height = 30.0f;
    old_town.lot = 18.0f;
    old_town.street_width = 8.0f;
    return {downtown, harbour, old_town};
}

const std::vector<CityStyle>& Styles() {
    static const std::vector<CityStyle> styles = MakeStyles();
    return styles;
}

} // namespace

const CityStyle& CityStyle::Named(const std::string& name) {
    for (const CityStyle& style : Styles()) {
        if (style.name == name) {
            return style;
        }
    }
    return Styles().front();
}

// Tells a real "downtown" from the fallback, which Named's result cannot.
bool CityStyle::Known(const std::string& name) {
    for (const CityStyle& style : Styles()) {
        if (style.name == name) {
            return true;
        }
    }
    return false;
}
