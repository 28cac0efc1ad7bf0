#include "game/progress/PromoDataController.h"

#include "engine/core/World.h"
#include "engine/nrbf/Graph.h"
#include "game/progress/PromoDataCodec.h"

#include <stdexcept>

eng::Handle<PromoDataController> PromoDataController::Instance;

void PromoDataController::awake() {
    Instance = this;
    Load();
    game_object().dont_destroy_on_load();
}

std::string PromoDataController::SavePath() const {
    return file.Path(world());
}

std::optional<std::string> PromoDataController::WhyUnusable(const PromoDataSrialized& list) {
    // The users index the list without testing for it, so a file without one is as
    // useless as an unreadable one.
    if (!list.PromoListList) {
        return "the stored promotion list has no entries list";
    }
    return std::nullopt;
}

PromoDataSrialized PromoDataController::DefaultList(const PromoData& defaults) {
    PromoDataSrialized list;
    list.PromoListList.emplace();
    for (const eng::Handle<PromoDataScript>& handle : defaults.PromoListList) {
        const PromoDataScript* promotion = handle.get();
        if (promotion == nullptr) {
            throw std::runtime_error("a default promotion is missing");
        }
        list.PromoListList->Add(PromoDataSerializeableScript{promotion->Id, promotion->gameLink,
                                                             promotion->isPromoClicked});
    }
    return list;
}

bool PromoDataController::Save() {
    if (!playerData) {
        return false;
    }
    return file.Save(world(), [this] { return PromoDataCodec::Encode(*playerData); });
}

void PromoDataController::Load() {
    file.Load(
        world(), [this] { LoadSaveDeafultData(); },
        [this](const eng::nrbf::Graph& graph) {
            auto loaded = std::make_shared<PromoDataSrialized>(PromoDataCodec::Decode(graph));
            if (const std::optional<std::string> why = WhyUnusable(*loaded)) {
                throw std::runtime_error(*why);
            }
            playerData = std::move(loaded);
        },
        // The clicked marks are lost; the promotions are offered again.
        [this] { LoadSaveDeafultData(); },
        [this](const std::string& path) { world().log().info("Path " + path); });
}

void PromoDataController::LoadSaveDeafultData() {
    playerData = std::make_shared<PromoDataSrialized>();
    playerData->PromoListList.emplace();
    try {
        const eng::GameObject* object = defaultPlayerDataObject.get();
        const PromoData* defaults = object ? object->get_component<PromoData>() : nullptr;
        if (defaults == nullptr) {
            throw std::runtime_error("the default-data object with PromoData is missing");
        }
        *playerData = DefaultList(*defaults);
    } catch (const std::exception& error) {
        // An empty list keeps every user working; it simply shows no promotion.
        world().log().error(std::string("Default promotions unusable: ") + error.what());
        return;
    }
    // A failed save is already logged; the list stays in memory and the next click's
    // save tries again.
    static_cast<void>(Save());
}
