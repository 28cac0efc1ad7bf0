/*
 * Loads, creates, repairs and saves the run's progress record. Waking starts a load, which hands
 * the file object three callbacks: one builds a fresh record, one decodes the stored graph and
 * tops up its star list, one builds a repaired record. Each leaves its result in playerData, and
 * Save encodes whatever playerData points to at that moment. Fresh and repaired records share the
 * same filling from the default data, which throws when a default is missing.
 */
#include "game/progress/PlayerDataController.h"

#include "engine/core/World.h"
#include "engine/nrbf/Graph.h"
#include "game/progress/PlayerDataCodec.h"

#include <stdexcept>

eng::Handle<PlayerDataController> PlayerDataController::Instance;

namespace {

// What a repaired record gives instead of the progress the damaged file held.
constexpr std::int32_t RepairBonusGold = 15000;
constexpr std::int32_t RepairOpenLevels = 10;

// Members not set here keep their initial values from PlayerDataSerializeable, such as Rank 1. The
// emplace calls turn each absent list into a present one, so empty default data still gives a
// record that WhyUnusable accepts.
void FillFromDefaults(PlayerDataSerializeable& record, const PlayerData& d) {
    record.PlayerCash = d.PlayerCash;
    record.PlayerGold = d.PlayerGold;
    record.CarsList.emplace();
    record.StarsList.emplace();
    for (std::int32_t level = 0; level < d.TotalLevels; ++level) {
        record.StarsList->Add(0);
    }
    for (const eng::Handle<DataContainerCar>& handle : d.CarsList) {
        const DataContainerCar* car = handle.get();
        if (car == nullptr) {
            throw std::runtime_error("a default vehicle is missing");
        }
        // Values are matched by position, so this order must follow PlayerCar's; swapping two of
        // the same type would still compile.
        record.CarsList->Add(PlayerCar{
            car->ID, car->UnlockPrice, car->UpgradePrice, car->UpgradeLevel, car->Speed,
            car->Acceleration, car->Control, car->N2O, car->isLocked, car->isFullyUpgraded});
    }
    record.envioronmentList.emplace();
    for (const eng::Handle<PlayerEnvironmentDefaultData>& handle : d.envioronmentList) {
        const PlayerEnvironmentDefaultData* environment = handle.get();
        if (environment == nullptr) {
            throw std::runtime_error("a default environment is missing");
        }
        record.envioronmentList->Add(
            PlayerEnvironment{environment->ID, environment->UnlockPrice, environment->isLocked});
    }
}

} // namespace

void PlayerDataController::awake() {
    Instance = this;
    Load();
    game_object().dont_destroy_on_load();
}

std::string PlayerDataController::SavePath() const {
    return file.Path(world());
}

// Only an absent star list is refused. An empty or short one passes, because HandleIncreamentData
// can lengthen it.
std::optional<std::string>
PlayerDataController::WhyUnusable(const PlayerDataSerializeable& record) {
    if (!record.StarsList) {
        return "the stored record has no star list";
    }
    return std::nullopt;
}

// A dead object handle and an object without the component end in the same exception, so callers
// need no null check.
const PlayerData& PlayerDataController::Defaults() const {
    const eng::GameObject* object = defaultPlayerDataObject.get();
    const PlayerData* defaults = object ? object->get_component<PlayerData>() : nullptr;
    if (defaults == nullptr) {
        throw std::runtime_error("the default-data object with PlayerData is missing");
    }
    return *defaults;
}

PlayerDataSerializeable PlayerDataController::FreshRecord(const PlayerData& defaults) {
    PlayerDataSerializeable record;
    FillFromDefaults(record, defaults);
    return record;
}

PlayerDataSerializeable PlayerDataController::RepairedRecord(const PlayerData& defaults) {
    PlayerDataSerializeable record;
    FillFromDefaults(record, defaults);
    // With default gold of 10000 the repaired record holds 25000. The sum starts from the
    // defaults, so repeated repairs do not add up.
    record.PlayerGold = defaults.PlayerGold + RepairBonusGold;
    record.LastUnlockedLevel = RepairOpenLevels;
    return record;
}

bool PlayerDataController::Save() {
    if (!playerData) {
        return false;
    }
    return file.Save(world(), [this] { return PlayerDataCodec::Encode(*playerData); });
}

void PlayerDataController::Load() {
    file.Load(
        world(), [this] { LoadSaveDeafultData(); },
        [this](const eng::nrbf::Graph& graph) {
            // Decode finishes before the assignment, so when it throws playerData still points to
            // what it held before.
            playerData = std::make_shared<PlayerDataSerializeable>(PlayerDataCodec::Decode(graph));
            HandleIncreamentData();
        },
        [this] {
            // Repair is the last resort, so its failure is logged here instead of leaving the
            // callback.
            try {
                LoadSaveCorruptedData();
            } catch (const std::exception& repair_error) {
                // The repaired record stays in memory; nothing is retried.
                world().log().error(std::string("Repaired record not saved: ") +
                                    repair_error.what());
            }
        });
}

void PlayerDataController::LoadSaveDeafultData() {
    playerData = std::make_shared<PlayerDataSerializeable>();
    *playerData = FreshRecord(Defaults());
    // A first save that fails (a full disk, a folder that cannot be written) damaged
    // nothing: the fresh record plays on, the failure has been told, and no repair bonus
    // is handed out for progress that never existed.
    (void)Save();
}

void PlayerDataController::LoadSaveCorruptedData() {
    playerData = std::make_shared<PlayerDataSerializeable>();
    *playerData = RepairedRecord(Defaults());
    if (!Save()) {
        throw std::runtime_error("the repaired record could not be saved");
    }
}

// The missing-list check must come before the loop, which dereferences StarsList. With 8 stored
// entries and 10 levels, two zeros are added; with 12 entries nothing is removed, so stored stars
// survive a smaller level count.
void PlayerDataController::HandleIncreamentData() {
    const PlayerData& defaults = Defaults();
    if (!playerData) {
        throw std::runtime_error("there is no record to extend");
    }
    if (const std::optional<std::string> why = WhyUnusable(*playerData)) {
        throw std::runtime_error(*why);
    }
    while (static_cast<std::int64_t>(playerData->StarsList->Count()) < defaults.TotalLevels) {
        playerData->StarsList->Add(0);
    }
}
