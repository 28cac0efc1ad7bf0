/*
 * Moves the rider along a chain of checkpoints. At start each one switches off its successor's
 * trigger; when the player enters a trigger, the checkpoint either passes control to the next one
 * or finishes the race, then becomes the reset point and deactivates its object. The arrow's
 * target and the reset point live in the shared CheckPointController, and null checks let the
 * chain work without it.
 */
#include "game/race/CheckPoint.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/CheckPointController.h"
#include "game/race/HudMenuManager.h"
#include "game/race/LevelsManager.h"
#include "game/race/RaceTags.h"
#include "packages/carcontrol/CarCameraRig.h"

void CheckPoint::SetTriggerEnabled(eng::GameObject& checkpoint, bool enabled) {
    if (auto* sphere = checkpoint.get_component<eng::SphereCollider>()) {
        sphere->set_enabled(enabled);
    } else if (auto* box = checkpoint.get_component<eng::BoxCollider>()) {
        box->set_enabled(enabled);
    }
}

void CheckPoint::Paint(eng::GameObject& object, const eng::MaterialRef& material) {
    // A ring is drawn in pieces below the checkpoint's object; a box is its own renderer.
    for (eng::MeshRenderer* renderer : object.get_components_in_children<eng::MeshRenderer>(true)) {
        renderer->set_shared_material(material);
    }
}

void CheckPoint::MakeGreen(eng::GameObject& object) {
    if (const LevelsManager* manager = LevelsManager::instance.get()) {
        Paint(object, manager->greenCheckPointMaterial);
    }
}

void CheckPoint::start() {
    // A finish point's nextPoint is an object to show, not a checkpoint, so its trigger is left
    // alone.
    if (eng::GameObject* next = nextPoint.get(); next != nullptr && !isFinishPoint) {
        SetTriggerEnabled(*next, false);
    }
    if (isStartPoint) {
        if (CheckPointController* registry = CheckPointController::instance.get()) {
            // Gives the arrow its first aim; from then on Pass moves it ahead one checkpoint at a
            // time.
            registry->targetCheckPoint = target;
        }
        MakeGreen(game_object());
    }
}

void CheckPoint::on_trigger_enter(eng::Collider& other) {
    if (!RaceTags::IsPlayer(other)) {
        return;
    }
    if (isFinishPoint) {
        Finish();
    } else {
        Pass();
    }
    if (CheckPointController* registry = CheckPointController::instance.get()) {
        // Pass has already aimed the arrow at the next checkpoint, so the reset point trails one
        // behind: after passing B on the way to C, the arrow aims at C and a reset uses B's
        // target.
        registry->resetPoint = target;
    }
    // Comes last, after the steps that still use this checkpoint.
    game_object().set_active(false);
}

void CheckPoint::Finish() {
    if (eng::GameObject* shown = nextPoint.get()) {
        shown->set_active(true);
    }
    if (HudMenuManager* hud = HudMenuManager::instance.get()) {
        hud->GameComplete();
    }
    // The race view stops following the rider.
    if (auto* rig = world().find_component<pkg::CarCameraRig>()) {
        // Prefers the camera assigned to the rig and searches the rig's children only when none is
        // set.
        eng::Camera* camera = rig->camera.get();
        if (camera == nullptr) {
            camera = rig->game_object().get_component_in_children<eng::Camera>();
        }
        if (camera != nullptr) {
            camera->set_enabled(false);
        }
    }
}

void CheckPoint::Pass() {
    CheckPointController* registry = CheckPointController::instance.get();
    if (eng::GameObject* next = nextPoint.get()) {
        // Undoes the switching off done in start(), which is what makes the chain passable only in
        // order.
        SetTriggerEnabled(*next, true);
        // A lap's last checkpoint leads to a plain spot past the lap line: the arrow aims
        // at the spot itself.
        if (registry != nullptr) {
            const auto* following = next->get_component<CheckPoint>();
            registry->targetCheckPoint =
                following ? following->target : eng::Handle<eng::GameObject>(next);
        }
        MakeGreen(*next);
        if (eng::GameObject* inner = InnerNextPoint.get()) {
            MakeGreen(*inner);
        }
    }
    // Outside the check for a next point, so the sound also plays when a checkpoint leads nowhere.
    if (registry != nullptr) {
        registry->PlayPickSound();
    }
}
