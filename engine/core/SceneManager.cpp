/*
 * Keeps scenes in registration order and queues loads by index. Requests only join pending_; once
 * a frame take_due_load() counts the asynchronous ones down and names the scene to build, and
 * set_active() records which scene is current.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

namespace eng {

void SceneManager::add(std::string name, Builder builder) {
    if (has(name)) {
        throw std::invalid_argument("scene \"" + name +
                                    "\" is added twice; give each scene one add()");
    }
    scenes_.push_back(Entry{std::move(name), std::move(builder)});
}

bool SceneManager::has(const std::string& name) const {
    return index_of(name) >= 0;
}

int SceneManager::index_of(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {
int checked_index(int index, const std::string& name) {
    if (index < 0) {
        throw std::invalid_argument("unknown scene \"" + name +
                                    "\": register it with scenes().add(\"" + name +
                                    "\", builder) before loading it");
    }
    return index;
}
} // namespace

void SceneManager::load(const std::string& name) {
    pending_.push_back(Pending{checked_index(index_of(name), name), nullptr});
}

std::shared_ptr<const AsyncLoad> SceneManager::load_async(const std::string& name) {
    auto async = std::make_shared<AsyncLoad>();
    async->frames_left_ = async_frames;
    async->frames_total_ = async_frames;
    // The name is checked before the push, so an unknown scene throws with nothing queued.
    pending_.push_back(Pending{checked_index(index_of(name), name), async});
    return async;
}

int SceneManager::take_due_load() {
    // Several loads due on one frame: the last request wins, as each would replace the last.
    int due = -1;
    std::vector<Pending> waiting;
    for (Pending& p : pending_) {
        // With async_frames at 3 the counter goes 2, 1, 0: the first two calls report progress 0.3
        // and 0.6 and keep waiting, the third falls through as due. A plain load has no async part
        // and is due at once.
        if (p.async && --p.async->frames_left_ > 0) {
            const int total = p.async->frames_total_;
            p.async->progress_ = 0.9f * static_cast<float>(total - p.async->frames_left_) /
                                 static_cast<float>(total);
            waiting.push_back(std::move(p));
            continue;
        }
        // Also reached by a load that a later one overrides, so whoever polls it still sees it
        // finish.
        if (p.async) {
            p.async->progress_ = 1.0f;
            p.async->done_ = true;
        }
        due = p.index;
    }
    pending_ = std::move(waiting);
    return due;
}

void SceneManager::set_active(int index) {
    active_index_ = index;
    active_name_ = scenes_.at(index).name;
}

} // namespace eng
