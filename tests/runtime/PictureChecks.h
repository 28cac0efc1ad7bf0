#pragma once
// What can be checked of a picture of the game without a person looking: where a bicycle
// and its rider show (what changes when they are taken out of the picture), and whether
// every text of the interface stays in its box.
#include "tests/runtime/GameScreen.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace eng {
class FontAtlas;
class GameObject;
class MeshRenderer;
} // namespace eng

namespace rbtest {

// A bicycle's renderers: its rider figure's, and its own (frame, wheels and crank; not
// what a game hangs on it, as the race's guide arrow).
struct BicycleParts {
    std::vector<eng::MeshRenderer*> rider, bicycle;
    static BicycleParts Of(const eng::GameObject& root);
};

// Where something shows in a picture: the points that change when it is taken out.
struct Shown {
    int points = 0;
    int covered = 0; // of them, under a widget of the interface
    glm::ivec2 min{0}, max{-1};
    glm::vec2 centre() const { return glm::vec2(min + max) * 0.5f; }
};

struct BicycleShown {
    Shown rider, bicycle;
};

// The 3D scene drawn at `w` x `h` (without the interface), and where the bicycle whose
// root is `root` and its rider show in it: seen directly, their shadows aside. `scene`
// receives the picture.
BicycleShown ShowBicycle(GameScreen& screen, const eng::GameObject& root, int w, int h,
                         Picture* scene = nullptr);

// Renderers switched off while a picture is taken, and on again after.
class Hidden {
public:
    explicit Hidden(const std::vector<eng::MeshRenderer*>& renderers);
    ~Hidden();
    Hidden(const Hidden&) = delete;
    Hidden& operator=(const Hidden&) = delete;

private:
    std::vector<eng::MeshRenderer*> hidden_;
};

// Every text of the interface laid out on a `screen`-sized window that leaves its box,
// one line each naming it: drawn (as large as fits its own rectangle) past the screen's
// edge or the nearest picture it sits on (a button, a panel), onto the switch of its
// toggle, or onto another text of the same box.
std::vector<std::string> TextsOutOfTheirBoxes(const eng::World& world, const eng::FontAtlas& font,
                                              glm::vec2 screen);

} // namespace rbtest
