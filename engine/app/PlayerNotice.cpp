/*
 * Sends each notice to the sink at once and keeps the newest on show for a limited time. post()
 * sets the line and its time, and end_frame() counts that time down in unscaled seconds.
 */
#include "engine/app/PlayerNotice.h"

#include "engine/core/World.h"

#include <iostream>
#include <utility>

namespace eng {
namespace {

void to_standard_error(std::string_view line) {
    std::cerr << "rooftop-bmx: " << line << '\n' << std::flush;
}

std::string with_detail(const std::string& line, const std::string& detail) {
    return detail.empty() ? line : line + " (" + detail + ")";
}

} // namespace

PlayerNotice::PlayerNotice(Sink sink) : sink_(sink ? std::move(sink) : to_standard_error) {}

void PlayerNotice::post(std::string line, const std::string& detail) {
    sink_(with_detail(line, detail));
    // The history and the line on show leave out the detail, which goes only to the sink.
    posted_.push_back(line);
    showing_ = std::move(line);
    left_ = shown_seconds;
    fresh_ = true;
}

void PlayerNotice::end_frame(World& world) {
    // Reading the flag also clears it, so the frame of the post costs no time. With frames of 0.5
    // seconds, left_ is still 6 after the first and 5.5 after the second.
    if (std::exchange(fresh_, false) || showing_.empty()) {
        return;
    }
    left_ -= world.time().unscaled_delta_time();
    if (left_ <= 0.0f) {
        showing_.clear();
    }
}

void tell_player(World& world, std::string line, const std::string& detail) {
    if (auto* notice = world.system<PlayerNotice>()) {
        notice->post(std::move(line), detail);
    } else {
        to_standard_error(with_detail(line, detail));
    }
}

} // namespace eng
