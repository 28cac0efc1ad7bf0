#pragma once

namespace eng {

// What the last drawn frame cost the GPU driver, for the overlay, logs and benchmarks.
struct FrameStats {
    int draw_calls = 0;
    int instances = 0;    // objects drawn, over every camera
    int culled = 0;       // objects skipped by distance or view
    int mesh_uploads = 0; // code-built meshes sent to the GPU this frame
    int particles = 0;
    int cameras = 0;
};

} // namespace eng
