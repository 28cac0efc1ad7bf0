#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace eng {
class Collider;
}

// One checkpoint of a level's chain, or its finish point. Its object carries a trigger
// (a sphere or a box) and usually a renderer. Only the checkpoint to reach next can be
// set off: each one disables the next one's trigger when it starts and enables it again
// when it is passed.
class CheckPoint : public eng::Component {
public:
    // The next checkpoint (carrying a CheckPoint); for the finish, an object shown there.
    eng::Handle<eng::GameObject> nextPoint;
    // An inner part of the next checkpoint, coloured green with it; optional.
    eng::Handle<eng::GameObject> InnerNextPoint;
    bool isFinishPoint = false;
    // Live from the beginning.
    bool isStartPoint = false;
    // What the guide arrow aims at while this one is next; the reset point once passed.
    eng::Handle<eng::GameObject> target;

    void start() override;
    void on_trigger_enter(eng::Collider& other) override;

    // The checkpoint's trigger: its sphere collider if it has one, else its box collider.
    static void SetTriggerEnabled(eng::GameObject& checkpoint, bool enabled);
    // Puts `material` on every renderer of the object and its children (a ring's pieces).
    static void Paint(eng::GameObject& object, const eng::MaterialRef& material);
    // Paints the object in the level's green material: the checkpoint to reach next.
    static void MakeGreen(eng::GameObject& object);

private:
    void Finish();
    void Pass();
};
