#pragma once
#include "engine/core/World.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace eng::test {

using Trace = std::vector<std::string>;

// Appends "label:hook" to a shared trace for every lifecycle hook it receives.
class Recorder : public Component {
public:
    // `only` limits the trace to these hooks (all when empty), to keep expectations short.
    Recorder(std::shared_ptr<Trace> trace, std::string label, std::vector<std::string> only = {})
        : only_(std::move(only)), trace_(std::move(trace)), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void fixed_update() override { note("fixed"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

protected:
    void note(const std::string& hook) {
        if (only_.empty() || std::find(only_.begin(), only_.end(), hook) != only_.end()) {
            trace_->push_back(label_ + ":" + hook);
        }
    }

private:
    std::vector<std::string> only_;
    std::shared_ptr<Trace> trace_;
    std::string label_;
};

// A world with a fixed 1/50 s frame, so each frame runs exactly one physics step.
struct WorldFixture {
    World world;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    static constexpr float frame = 0.02f;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.tick(frame);
        }
    }
    Recorder& record(GameObject& object, const std::string& label,
                     std::vector<std::string> only = {}) {
        return object.add_component<Recorder>(trace, label, std::move(only));
    }
    Trace take() {
        Trace out = *trace;
        trace->clear();
        return out;
    }
};

} // namespace eng::test
