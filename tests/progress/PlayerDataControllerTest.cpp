#include "tests/progress/ProgressFixture.h"

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr std::int32_t RepairBonus = 15000;

RecordList<std::int32_t> Stars(std::size_t count, std::int32_t value = 0) {
    RecordList<std::int32_t> stars;
    for (std::size_t i = 0; i < count; ++i) {
        stars.Add(value);
    }
    return stars;
}

// A record the defaults could not have produced, so any member the load touched shows.
PlayerDataSerializeable PlayedRecord(std::size_t star_count) {
    PlayerDataSerializeable record;
    record.PlayerGold = 123;
    record.PlayerCash = -7;
    record.Rank = 4;
    record.xpoints = 9999;
    record.CarsList = RecordList<PlayerCar>::FromStored(
        {PlayerCar{1, 0, 10, 5, 1.5f, 2.5f, 3.5f, 4.5f, false, true},
         PlayerCar{9, 1, 2, 3, -0.0f, 1e-40f, 7.0f, 8.0f, true, false}},
        64, 40);
    record.StarsList = Stars(star_count, 2);
    record.envioronmentList =
        RecordList<PlayerEnvironment>::FromStored({PlayerEnvironment{1, 0, false}}, 1, 1);
    record.CurrentSelectedVehicle = 2;
    record.CurrentEnvironment = 3;
    record.SelectedControl = 1;
    record.isSoundOn = false;
    record.isPromoClicked = true;
    record.currentSelectLevel = 7;
    record.isRateUSDone = true;
    record.isNotFirstTime = true;
    record.LastUnlockedLevel = 8;
    record.BestTime = 12.25f;
    return record;
}

// What a fresh record must hold: the shipped defaults, copied one for one.
void ExpectFromDefaults(const PlayerDataSerializeable& record, std::int32_t gold,
                        std::int32_t last_unlocked) {
    EXPECT_EQ(record.PlayerGold, gold);
    EXPECT_EQ(record.PlayerCash, DefaultGameData::PlayerCash);
    EXPECT_EQ(record.LastUnlockedLevel, last_unlocked);
    EXPECT_EQ(record.currentSelectLevel, 1);
    ASSERT_TRUE(record.StarsList);
    EXPECT_EQ(record.StarsList->Count(), std::size_t(DefaultGameData::TotalLevels));
    EXPECT_EQ(record.StarsList->Capacity(), 16);
    for (std::int32_t star : *record.StarsList) {
        EXPECT_EQ(star, 0);
    }
    ASSERT_TRUE(record.CarsList);
    ASSERT_EQ(record.CarsList->Count(), DefaultGameData::Cars.size());
    for (std::size_t i = 0; i < DefaultGameData::Cars.size(); ++i) {
        const auto& expected = DefaultGameData::Cars[i];
        const PlayerCar& car = (*record.CarsList)[i];
        EXPECT_EQ(car, (PlayerCar{expected.ID, expected.UnlockPrice, expected.UpgradePrice, 0,
                                  expected.Speed, expected.Acceleration, expected.Control,
                                  expected.N2O, expected.isLocked, false}));
    }
    ASSERT_TRUE(record.envioronmentList);
    ASSERT_EQ(record.envioronmentList->Count(), DefaultGameData::Environments.size());
    for (std::size_t i = 0; i < DefaultGameData::Environments.size(); ++i) {
        const auto& expected = DefaultGameData::Environments[i];
        EXPECT_EQ((*record.envioronmentList)[i],
                  (PlayerEnvironment{expected.ID, expected.UnlockPrice, expected.isLocked}));
    }
    // Everything else keeps the record's constructor values.
    PlayerDataSerializeable constructed;
    EXPECT_EQ(record.Rank, constructed.Rank);
    EXPECT_EQ(record.xpoints, constructed.xpoints);
    EXPECT_EQ(record.CurrentSelectedVehicle, constructed.CurrentSelectedVehicle);
    EXPECT_EQ(record.isSoundOn, constructed.isSoundOn);
    EXPECT_EQ(record.BestTime, constructed.BestTime);
}

// Makes every write that would grow a file past a few bytes fail, for root too, for as
// long as it lives: what a full disk looks like to the game.
class FullDisk {
public:
    FullDisk() {
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit tiny = previous_;
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_signal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    void (*previous_signal_)(int) = nullptr;
};

class PlayerDataControllerTest : public ProgressFixture {};

TEST_F(PlayerDataControllerTest, FirstStartBuildsTheDefaultRecordAndSavesIt) {
    StartWorld();
    PlayerDataController& store = WakePlayerStore();

    EXPECT_EQ(PlayerDataController::Instance.get(), &store);
    EXPECT_TRUE(store.game_object().survives_loads());
    ASSERT_TRUE(store.playerData);
    ExpectFromDefaults(*store.playerData, DefaultGameData::PlayerGold, 1);
    ASSERT_TRUE(fs::exists(SaveFile()));
    EXPECT_EQ(PlayerDataCodec::Decode(ReadBytes(SaveFile())), *store.playerData);
}

// Each of these cannot be read as a save record; the store repairs without telling the
// player and writes the repaired record over the file.
struct Unreadable {
    const char* name;
    Bytes (*bytes)();
};

const Unreadable unreadable_files[] = {
    {"EmptyFile", [] { return Bytes{}; }},
    {"NotTheFormat", [] { return Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}; }},
    {"Truncated",
     [] {
         Bytes bytes = PlayerDataCodec::Encode(PlayedRecord(15));
         bytes.resize(bytes.size() / 2);
         return bytes;
     }},
    {"AnotherRootClass", [] { return PromoDataCodec::Encode(PromoDataSrialized{}); }},
    {"NoStarList",
     [] {
         PlayerDataSerializeable record = PlayedRecord(15);
         record.StarsList.reset();
         return PlayerDataCodec::Encode(record);
     }},
};

class UnreadableSaveTest : public ProgressFixture,
                           public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSaveTest, IsRepairedAndRewritten) {
    StartWorld();
    WriteBytes(SaveFile(), GetParam().bytes());
    PlayerDataController& store = WakePlayerStore();

    ASSERT_TRUE(store.playerData);
    ExpectFromDefaults(*store.playerData, DefaultGameData::PlayerGold + RepairBonus, 10);
    EXPECT_EQ(PlayerDataCodec::Decode(ReadBytes(SaveFile())), *store.playerData);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSaveTest, ::testing::ValuesIn(unreadable_files),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerDataControllerTest, ShortStarListIsExtendedInMemoryOnly) {
    StartWorld();
    const PlayerDataSerializeable stored = PlayedRecord(12);
    WriteBytes(SaveFile(), PlayerDataCodec::Encode(stored));
    PlayerDataController& store = WakePlayerStore();

    ASSERT_TRUE(store.playerData && store.playerData->StarsList);
    const RecordList<std::int32_t>& stars = *store.playerData->StarsList;
    ASSERT_EQ(stars.Count(), 15u);
    EXPECT_EQ(stars[11], 2);
    EXPECT_EQ(stars[12], 0);
    EXPECT_EQ(stars[14], 0);
    EXPECT_EQ(PlayerDataCodec::Decode(ReadBytes(SaveFile())).StarsList->Count(), 12u);

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PlayerDataCodec::Decode(ReadBytes(SaveFile())).StarsList->Count(), 15u);
}

// Loading a readable file keeps every stored member as it was, lists' capacities and
// counters included; 15 stars is exactly enough, 20 is more than the levels.
TEST_F(PlayerDataControllerTest, LoadingKeepsEveryStoredMember) {
    for (std::size_t stars : {15u, 20u}) {
        SCOPED_TRACE(stars);
        StartWorld();
        const PlayerDataSerializeable stored = PlayedRecord(stars);
        WriteBytes(SaveFile(), PlayerDataCodec::Encode(stored));
        const Bytes file_before = ReadBytes(SaveFile());
        PlayerDataController& store = WakePlayerStore();

        ASSERT_TRUE(store.playerData);
        EXPECT_EQ(*store.playerData, stored);
        EXPECT_EQ(ReadBytes(SaveFile()), file_before);
    }
}

TEST_F(PlayerDataControllerTest, NewStoreReloadsFromTheFileAndDropsUnsavedChanges) {
    StartWorld();
    PlayerDataController& first = WakePlayerStore();
    first.playerData->PlayerGold = 1;
    PlayerDataController& second = WakePlayerStore();

    EXPECT_EQ(PlayerDataController::Instance.get(), &second);
    EXPECT_EQ(second.playerData->PlayerGold, DefaultGameData::PlayerGold);
    EXPECT_EQ(first.playerData->PlayerGold, 1); // the earlier store is left alone
}

// The data folder lies below a regular file, so no write can succeed, as root or not.
TEST_F(PlayerDataControllerTest, FailedFirstSaveKeepsTheRepairedRecordInMemory) {
    WriteBytes(root / "a-file", Bytes{1});
    StartWorld(root / "a-file" / "data");
    PlayerDataController& store = WakePlayerStore();

    EXPECT_EQ(PlayerDataController::Instance.get(), &store);
    EXPECT_TRUE(store.game_object().survives_loads());
    ASSERT_TRUE(store.playerData);
    ExpectFromDefaults(*store.playerData, DefaultGameData::PlayerGold + RepairBonus, 10);
    EXPECT_FALSE(store.Save());
}

TEST_F(PlayerDataControllerTest, FailedSaveLeavesThePreviousFileIntact) {
    StartWorld();
    PlayerDataController& store = WakePlayerStore();
    const Bytes saved = ReadBytes(SaveFile());
    store.playerData->PlayerGold = 777;
    {
        FullDisk full;
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ReadBytes(SaveFile()), saved);
    EXPECT_EQ(store.playerData->PlayerGold, 777);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1)
        << "the failed write left its temporary file behind";

    ASSERT_TRUE(store.Save()); // the change reaches the file with the next good save
    EXPECT_EQ(PlayerDataCodec::Decode(ReadBytes(SaveFile())).PlayerGold, 777);
}

} // namespace
