#pragma once
#include "engine/core/WorldSystem.h"

namespace eng {

// Gives the world's DesktopJavaHost, if it has one, the real time of each frame at the
// frame's end, so what it reports arrives at the start of the next frame.
class DesktopHostDriver final : public WorldSystem {
public:
    void end_frame(World& world) override;
};

} // namespace eng
