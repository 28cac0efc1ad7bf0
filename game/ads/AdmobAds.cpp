/*
 * Each component that wakes takes over `instance` from the one before.
 */
#include "game/ads/AdmobAds.h"

#include "engine/core/GameObject.h"

eng::Handle<AdmobAds> AdmobAds::instance;

void AdmobAds::awake() {
    instance = this;
    game_object().dont_destroy_on_load();
}
