#pragma once
#include "engine/core/Component.h"

#include <ctime>
#include <functional>
#include <string>

// Developer keys, one acting per frame in this order: "P" slows the game nearly to a stop
// (time scale 0.0001), "R" resumes it, "S" saves a screenshot at 4 times the screen size
// in each direction to the data folder, named by the local date and time.
class ScreenShotTaker : public eng::Component {
public:
    // Reads the local date and time; the computer's clock unless a test sets another.
    using LocalClock = std::function<std::tm()>;
    static std::tm local_time_now();
    void set_clock(LocalClock clock) { clock_ = std::move(clock); }

    // The path of the next screenshot: the data folder, then "yyyy-MM-dd_HH-mm-ss.png".
    std::string ScreenShotName() const;

    void update() override;

private:
    LocalClock clock_ = &ScreenShotTaker::local_time_now;
};
