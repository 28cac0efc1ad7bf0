// Feeds arbitrary bytes to the ghost reader: it must never fail, a ghost it accepts must
// keep its bounds and sample to finite poses, and writing it out must read back the same.
#include "game/progress/GhostRun.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GhostRun::Decoded decoded = GhostRun::Decode(std::span<const std::uint8_t>(data, size));
    if (!decoded.run) {
        return 0;
    }
    const GhostRun& run = *decoded.run;
    if (run.poses.size() > GhostRun::MaxPoses) {
        std::abort();
    }
    for (const float at : {0.0f, 0.5f, static_cast<float>(run.poses.size()) * 0.5f + 0.25f}) {
        if (const auto pose = run.Sample(at)) {
            if (!std::isfinite(pose->position.x + pose->position.y + pose->position.z +
                               pose->rotation.w + pose->crank)) {
                std::abort();
            }
        }
    }
    const GhostRun::Decoded again = GhostRun::Decode(run.Encode());
    if (!again.run || again.run->poses.size() != run.poses.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < run.poses.size(); ++i) {
        if (again.run->poses[i].position != run.poses[i].position ||
            again.run->poses[i].crank != run.poses[i].crank) {
            std::abort();
        }
    }
    return 0;
}
