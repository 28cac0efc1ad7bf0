#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progress/DataFile.h"
#include "game/progress/PlayerData.h"
#include "game/progress/PlayerDataSerializeable.h"

#include <memory>
#include <optional>
#include <string>

// Owns the one save record of a run. When it wakes it loads the record from the save
// file, builds a fresh one from the default data when there is no file, or a repaired one
// when the file cannot be read; its object then survives every scene load. Other
// components change the record in place and call Save() when a change must last.
//
// A file that cannot be used is never written over: the repair's save first moves it
// aside to "GameState.Gd.damaged", and while it cannot be moved every save is refused.
// Bytes after the end of a whole record are ignored, and temporary files that an
// interrupted save left behind are removed when the store loads.
class PlayerDataController : public eng::Component {
public:
    // The live store; the newest store to wake replaces an earlier one.
    static eng::Handle<PlayerDataController> Instance;

    // The record; shared by reference with every user, replaced only by a (re)load.
    std::shared_ptr<PlayerDataSerializeable> playerData;
    // Object carrying the PlayerData default-data component; set in the scene.
    eng::Handle<eng::GameObject> defaultPlayerDataObject;

    void awake() override;

    // Writes the record over the save file. Returns false when the write failed; the
    // previous file is then left as it was and the record stays in memory. A caller
    // ends its own operation when this returns false, so nothing after the save runs.
    [[nodiscard]] bool Save();
    // Fills playerData from the file, from the default data or by repair.
    void Load();
    // A fresh record from the default data, made playerData and saved. Throws when the
    // default data is missing (Load then repairs); a failed save is told and the fresh
    // record stays: nothing was damaged, so nothing is repaired.
    void LoadSaveDeafultData();
    // A repaired record (bonus gold, ten open levels), made playerData and saved.
    // Throws like LoadSaveDeafultData; the repaired record stays in memory either way.
    void LoadSaveCorruptedData();
    // Extends a loaded record's star list to the default data's level count; no save.
    // Throws when the record has no star list.
    void HandleIncreamentData();

    // The persistent data folder followed directly by the file name.
    std::string SavePath() const;

    // The records the default data gives; used by the load above and by the save tool.
    static PlayerDataSerializeable FreshRecord(const PlayerData& defaults);
    static PlayerDataSerializeable RepairedRecord(const PlayerData& defaults);
    // Why a record read from a file cannot be used (the load then repairs), or nullopt.
    static std::optional<std::string> WhyUnusable(const PlayerDataSerializeable& record);

private:
    const PlayerData& Defaults() const;

    std::string fileName = "/GameState.Gd";
    DataFile file{"Save record", fileName, "Progress"};
};
