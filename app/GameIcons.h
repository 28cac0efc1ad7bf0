#pragma once
#include "app/SpritePaint.h"

// The icons of the race screen and the menu, white on the button they sit on, each under
// the name its screen gives the picture.
namespace icons {

// The race screen's buttons.
sprite::Paint pause();
sprite::Paint reset();
sprite::Paint view(); // the camera switch
sprite::Paint arrow(bool right);

// The main page's bottom row.
sprite::Paint settings();    // a cog
sprite::Paint leaderboard(); // a podium under a star
sprite::Paint rate();        // a star
sprite::Paint more_games();  // a grid of tiles, one of them a plus
sprite::Paint page();        // a sheet with lines
sprite::Paint share();       // three linked dots

} // namespace icons
