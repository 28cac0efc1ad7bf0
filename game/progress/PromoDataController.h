#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progress/DataFile.h"
#include "game/progress/PromoData.h"
#include "game/progress/PromoDataSrialized.h"

#include <memory>
#include <optional>
#include <string>

// Keeps the list of promoted games and which of them the player has clicked, across runs.
// Loads it from the promotion file or builds it from the default data; a file that cannot
// be read is rebuilt from the default data too (its clicked marks are lost), after the
// file was moved aside to "Promodata.Gd.damaged"; as for the save record, a file that
// cannot be moved aside is not written over.
class PromoDataController : public eng::Component {
public:
    // The live store; the newest store to wake replaces an earlier one.
    static eng::Handle<PromoDataController> Instance;

    // The promotion list, shared by reference with its users.
    std::shared_ptr<PromoDataSrialized> playerData;
    // Object carrying the PromoData default-data component; set in the scene.
    eng::Handle<eng::GameObject> defaultPlayerDataObject;

    void awake() override;

    // Writes the list over the promotion file. Returns false when the write failed; the
    // previous file is left as it was and the list stays in memory.
    [[nodiscard]] bool Save();
    // Fills playerData from the file or from the default data.
    void Load();
    // The list from the default data, made playerData and saved.
    void LoadSaveDeafultData();

    // The persistent data folder followed directly by the file name.
    std::string SavePath() const;

    // The list the default data gives; used by the load above and by the save tool.
    static PromoDataSrialized DefaultList(const PromoData& defaults);
    // Why a list read from a file cannot be used (the load then rebuilds), or nullopt.
    static std::optional<std::string> WhyUnusable(const PromoDataSrialized& list);

private:
    std::string fileName = "/Promodata.Gd";
    DataFile file{"Promotion list", fileName, "The promotion list"};
};
