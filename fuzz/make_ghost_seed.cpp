// Writes a short ghost file to the path given: the ghost reader's fuzz seed.
#include "game/progress/GhostRun.h"

#include <cmath>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    GhostRun run;
    for (int i = 0; i < 50; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        GhostRun::Pose pose;
        // The path weaves in x and gains 8 in z per unit of t. Pose 30 (t = 0.6) alone lies 300
        // further on, at z = 304.8, so the run has one large step out and one back.
        pose.position = {std::sin(t), 0.7f, t * 8.0f + (i == 30 ? 300.0f : 0.0f)};
        pose.rotation = glm::angleAxis(t, glm::vec3(0.0f, 1.0f, 0.0f));
        pose.crank = t * 200.0f;
        run.Add(pose);
    }
    const std::vector<std::uint8_t> bytes = run.Encode();
    std::ofstream(argv[1], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return 0;
}
