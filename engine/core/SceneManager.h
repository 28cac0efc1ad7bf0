#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;

// Progress of an asynchronous scene load; done on a later frame than the request.
class AsyncLoad {
public:
    float progress() const { return progress_; } // 0..1
    bool is_done() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    int frames_left_ = 0;
    int frames_total_ = 1;
};

// Scenes by name, each built by a function that creates its objects. A load replaces the
// current scene at the end of the frame: every object not marked to survive is destroyed,
// then the builder runs (so the new objects wake during the load).
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    // Registration order is the build index (0, 1, ...).
    void add(std::string name, Builder builder);
    bool has(const std::string& name) const;

    // Both throw std::invalid_argument for a scene that was never added.
    void load(const std::string& name);
    std::shared_ptr<const AsyncLoad> load_async(const std::string& name);

    const std::string& active_name() const { return active_name_; }
    int active_build_index() const { return active_index_; }

    // Frame loop only: advance async loads; returns the scene to build now, or -1.
    int take_due_load();
    void set_active(int index);
    // Frames an asynchronous load spends before its scene is built.
    static constexpr int async_frames = 3;
    const Builder& builder(int index) const { return scenes_.at(index).builder; }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct Pending {
        int index = -1;
        std::shared_ptr<AsyncLoad> async;
    };
    int index_of(const std::string& name) const;

    std::vector<Entry> scenes_;
    std::vector<Pending> pending_;
    std::string active_name_;
    int active_index_ = -1;
};

} // namespace eng
