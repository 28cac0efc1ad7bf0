// What the player must hear of: said at once, whatever the log switch says, and on show
// for a few seconds of real time, a paused game included.
#include "engine/app/PlayerNotice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PlayerNotice, SaidAtOnceWithTheLogOffAndShownForAWhile) {
    eng::World world;
    std::vector<std::string> said;
    auto& notice = world.add_system<eng::PlayerNotice>(
        [&](std::string_view line) { said.emplace_back(line); });
    eng::Log::set_enabled(false);
    world.time().set_time_scale(0.0f); // paused: real time still passes
    eng::tell_player(world, "Progress not saved: disk full", "cannot write 'x': No space");
    eng::Log::set_enabled(true);
    EXPECT_EQ(said, std::vector<std::string>{
                        "Progress not saved: disk full (cannot write 'x': No space)"});
    const float frame = 0.25f;
    const int frames = static_cast<int>(eng::PlayerNotice::shown_seconds / frame);
    for (int i = 0; i < frames; ++i) {
        world.tick(frame);
        EXPECT_EQ(notice.showing(), "Progress not saved: disk full") << i;
    }
    world.tick(frame);
    EXPECT_EQ(notice.showing(), "");
    EXPECT_EQ(notice.posted().size(), 1u);
    world.time().set_time_scale(1.0f);
}

} // namespace
