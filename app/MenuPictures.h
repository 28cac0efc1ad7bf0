#pragma once
#include "app/SpritePaint.h"

// The pictures on the menu's choices: one per mode tile of the mode page and one per
// environment of the level page, each a small rooftop scene that says what the tile opens.
namespace menu_pictures {

constexpr int kModeSize = 192;        // pixels across a mode tile's picture
constexpr int kEnvironmentSize = 128; // pixels across an environment's picture

// A jump off a kicker under an open dusk sky: ride where you like.
sprite::Paint free_ride();
// Roofs climbing like steps to a chequered flag, three stars above: the levels to win.
sprite::Paint levels();
// A track looping on itself over the night roofs: the mode that does not end.
sprite::Paint endless();
// Environment `id` (1..3): the rooftops by day, at dusk and by night.
sprite::Paint environment(int id);

} // namespace menu_pictures
