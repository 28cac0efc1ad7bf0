/*
 * Turns the zones that still exist into boxes for a viewer, placed by transform and sized by
 * collider.
 */
#include "game/marks/SAICBrakeZonesContainer.h"

#include "engine/physics/BoxCollider.h"

std::vector<SAICBrakeZonesContainer::Overlay> SAICBrakeZonesContainer::OnDrawGizmos() const {
    std::vector<Overlay> overlays;
    for (const auto& handle : brakeZones) {
        const eng::GameObject* zone = handle.get();
        // Skipped zones leave no gap, so an overlay's index may differ from its zone's.
        if (!zone) {
            continue;
        }
        Overlay overlay;
        overlay.placement = zone->transform().local_to_world();
        if (const auto* box = zone->get_component<eng::BoxCollider>()) {
            overlay.size = box->size();
        }
        overlays.push_back(overlay);
    }
    return overlays;
}
