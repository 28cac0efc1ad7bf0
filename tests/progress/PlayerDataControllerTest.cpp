#include "tests/progress/ProgressFixture.h"

#include "game/progress/BestTimesController.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/rider/ControlBindingsController.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Unprivileged.h"

#include <csignal>
#include <functional>
#include <sstream>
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

// Each of these cannot be used as a save record, though the player's bytes may be whole
// (an unreadable file). The store repairs without telling the player, and before the
// repaired record is written the old file is moved aside, so its bytes are never lost.
struct Unreadable {
    const char* name;
    Bytes (*bytes)();
    const char* reason; // part of the log line that says why it could not be read
    enum class Place { File, FolderWithTheBytesInside, FileWithoutReadPermission };
    Place place = Place::File;
};
using Place = Unreadable::Place;

void PrintTo(const Unreadable& row, std::ostream* os) {
    *os << row.name;
}

const Unreadable unreadable_files[] = {
    {"EmptyFile", [] { return Bytes{}; }, "shorter than a SerializationHeader"},
    {"NotTheFormat", [] { return Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}; },
     "SerializationHeader"},
    {"DamagedBytes",
     [] {
         Bytes bytes = PlayerDataCodec::Encode(PlayedRecord(15));
         bytes.resize(bytes.size() / 2);
         return bytes;
     },
     "offset"},
    {"AnotherRootClass", [] { return PromoDataCodec::Encode(PromoDataSrialized{}); },
     "PlayerDataSerializeable"},
    {"NoStarList",
     [] {
         PlayerDataSerializeable record = PlayedRecord(15);
         record.StarsList.reset();
         return PlayerDataCodec::Encode(record);
     },
     "no star list"},
    {"FolderWhereTheFileShouldBe", [] { return PlayerDataCodec::Encode(PlayedRecord(15)); },
     "it is a folder", Place::FolderWithTheBytesInside},
    // A whole record: nothing is wrong with it but the permissions.
    {"NoReadPermission", [] { return PlayerDataCodec::Encode(PlayedRecord(15)); },
     "Permission denied", Place::FileWithoutReadPermission},
};

class UnreadableSaveTest : public ProgressFixture,
                           public ::testing::WithParamInterface<Unreadable> {
protected:
    fs::path Damaged() const { return folder / "GameState.Gd.damaged"; }
    fs::path Inside(const fs::path& at) const { return at / "kept-inside"; }

    // Puts the row's bytes where the save file goes, and an older kept file beside it,
    // which the new one replaces.
    void PlaceFile(const Unreadable& row, const Bytes& bytes) {
        WriteBytes(Damaged(), Bytes{'o', 'l', 'd', 'e', 'r'});
        if (row.place == Place::FolderWithTheBytesInside) {
            WriteBytes(Inside(SaveFile()), bytes);
            return;
        }
        WriteBytes(SaveFile(), bytes);
        if (row.place == Place::FileWithoutReadPermission) {
            fs::permissions(SaveFile(), fs::perms::none);
            fs::permissions(folder, fs::perms::all); // the store must still write here
        }
    }

    // Wakes the store (as an unprivileged user for a file only root could read) and
    // returns the log lines of its load.
    std::vector<std::string> WakeAndLog(const Unreadable& row) {
        if (row.place != Place::FileWithoutReadPermission) {
            const PlayerDataController& store = WakePlayerStore();
            EXPECT_TRUE(store.playerData);
            if (store.playerData) {
                ExpectFromDefaults(*store.playerData, DefaultGameData::PlayerGold + RepairBonus,
                                   10);
            }
            return log;
        }
        const support::UnprivilegedRun run = support::RunUnprivileged([this] {
            WakePlayerStore();
            std::string lines;
            for (const std::string& line : log) {
                lines += line + "\n";
            }
            return lines;
        });
        if (!run.ran) {
            skipped = run.output;
            return {};
        }
        EXPECT_EQ(run.status, 0) << run.output;
        std::vector<std::string> lines;
        std::istringstream text(run.output);
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::string skipped;
};

TEST_P(UnreadableSaveTest, IsKeptAsDamagedAndTheRepairedRecordWritten) {
    const Unreadable& row = GetParam();
    StartWorld();
    const Bytes old_bytes = row.bytes();
    PlaceFile(row, old_bytes);

    const std::vector<std::string> lines = WakeAndLog(row);
    if (!skipped.empty()) {
        GTEST_SKIP() << "only root is here and " << skipped;
    }

    // The repaired record is at the path, the player's bytes in the kept file or folder.
    ExpectFromDefaults(PlayerDataCodec::Decode(ReadBytes(SaveFile())),
                       DefaultGameData::PlayerGold + RepairBonus, 10);
    const fs::path kept =
        row.place == Place::FolderWithTheBytesInside ? Inside(Damaged()) : Damaged();
    EXPECT_EQ(ReadBytes(kept), old_bytes);
    // One line names the file, why it could not be read, and where it was kept.
    const auto said = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(SaveFile().string() + "\" could not be read") != std::string::npos &&
               line.find(row.reason) != std::string::npos &&
               line.find("kept it as \"" + Damaged().string() + "\"") != std::string::npos;
    });
    EXPECT_EQ(said, 1) << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSaveTest, ::testing::ValuesIn(unreadable_files),
                         [](const auto& test) { return std::string(test.param.name); });

// The kept name is taken by a folder that holds something, which is never removed: the
// repair goes on in memory, no save writes over the old file, and once the way is clear
// the next save keeps it and writes.
TEST_F(PlayerDataControllerTest, UnreadableFileThatCannotBeKeptIsNotWrittenOver) {
    StartWorld();
    const Bytes damaged = {0, 1, 2, 3};
    WriteBytes(SaveFile(), damaged);
    const fs::path kept = folder / "GameState.Gd.damaged";
    WriteBytes(kept / "something", Bytes{1});
    PlayerDataController& store = WakePlayerStore();

    ASSERT_TRUE(store.playerData);
    ExpectFromDefaults(*store.playerData, DefaultGameData::PlayerGold + RepairBonus, 10);
    EXPECT_EQ(ReadBytes(SaveFile()), damaged);
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) {
                               return line.find("not saved, the file stays as it is") !=
                                      std::string::npos;
                           }),
              log.end());
    store.playerData->PlayerGold = 5;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(SaveFile()), damaged);

    fs::remove_all(kept);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(kept), damaged);
    EXPECT_EQ(PlayerDataCodec::Decode(ReadBytes(SaveFile())).PlayerGold, 5);
    ASSERT_TRUE(store.Save()); // kept once: later saves simply replace the file
    EXPECT_EQ(ReadBytes(kept), damaged);
}

// The reader of the format stops at the end marker and ignores what follows, so a whole
// record with anything after it is that record: loaded as stored, the file left as it is.
TEST_F(PlayerDataControllerTest, BytesAfterAWholeRecordAreIgnored) {
    const Bytes whole = PlayerDataCodec::Encode(PlayedRecord(15));
    const Bytes second = PlayerDataCodec::Encode(PlayedRecord(3));
    const struct {
        const char* name;
        Bytes tail;
    } rows[] = {
        {"a zero byte", Bytes{0}},
        {"text", Bytes{'\n', 'h', 'e', 'l', 'l', 'o', '\n'}},
        {"a second whole stream", second},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartWorld();
        Bytes file = whole;
        file.insert(file.end(), row.tail.begin(), row.tail.end());
        WriteBytes(SaveFile(), file);
        const PlayerDataController& store = WakePlayerStore();

        ASSERT_TRUE(store.playerData);
        PlayerDataSerializeable expected = PlayedRecord(15);
        EXPECT_EQ(*store.playerData, expected);
        EXPECT_EQ(ReadBytes(SaveFile()), file);
        EXPECT_FALSE(fs::exists(folder / "GameState.Gd.damaged"));
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "Save record \"" + SaveFile().string() + "\": ignored " +
                                std::to_string(row.tail.size()) +
                                " byte(s) after the end of the stream"),
                  log.end())
            << ::testing::PrintToString(log);
    }
}

// Only names of the pattern the writer uses go: the file's name, ".tmp", up to six digits,
// and a regular file.
TEST_F(PlayerDataControllerTest, StrayTemporaryFilesGoAtTheNextStart) {
    StartWorld();
    WriteBytes(SaveFile(), PlayerDataCodec::Encode(PlayedRecord(15)));
    const char* strays[] = {"GameState.Gd.tmp1", "GameState.Gd.tmp480213"};
    const char* others[] = {"GameState.Gd.tmp", "GameState.Gd.tmp12a", "GameState.Gd.tmp1234567",
                            "Other.Gd.tmp123",  "notes.txt",           "Promodata.Gd.tmp55"};
    for (const char* name : strays) {
        WriteBytes(folder / name, Bytes{1, 2});
    }
    for (const char* name : others) {
        WriteBytes(folder / name, Bytes{3});
    }
    fs::create_directories(folder / "GameState.Gd.tmp99");
    WakePlayerStore();

    for (const char* name : strays) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
    for (const char* name : others) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
    EXPECT_TRUE(fs::is_directory(folder / "GameState.Gd.tmp99"));
}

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
        ASSERT_TRUE(store.Save()); // a readable file is replaced, never kept aside
        EXPECT_FALSE(fs::exists(folder / "GameState.Gd.damaged"));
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

// Where saves fail: a folder below a regular file (no one can write there), a small
// file system that is full, and a folder the player may not write (tried as "nobody",
// since root writes anywhere). Each row: what the player is told.
struct FailingFolder {
    const char* name;
    const char* told; // the notice after "Progress not saved: "
};
const FailingFolder failing_folders[] = {
    {"BelowAFile", "Not a directory"},
    {"SmallFullDisk", "disk full"},
    {"ReadOnlyFolder", "no permission to write there"},
};

class FailingSaveTest : public ProgressFixture,
                        public ::testing::WithParamInterface<FailingFolder> {
protected:
    void TearDown() override { eng::Log::set_enabled(true); }

    // Lays the row's folder out; empty when it can, else why it cannot here.
    std::string Prepare(const FailingFolder& row) {
        const std::string name = row.name;
        if (name == "BelowAFile") {
            WriteBytes(root / "a-file", Bytes{1});
            data = root / "a-file" / "data";
        } else if (name == "SmallFullDisk") {
            disk = std::make_unique<support::SmallFullDisk>(root / "disk");
            data = disk->path();
            if (!disk->mounted()) {
                return disk->why_not();
            }
        } else {
            data = root / "read-only";
            fs::create_directories(data);
            fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        }
        return {};
    }

    // A first start, then a save during play, with the log switched off as the ad bridge
    // does; returns what the record and the player's notices came to.
    std::string StartAndSave() {
        eng::Log::set_enabled(false);
        StartWorld(data);
        PlayerDataController& store = WakePlayerStore();
        std::string out = "gold " + std::to_string(store.playerData->PlayerGold) + ", open " +
                          std::to_string(store.playerData->LastUnlockedLevel) + "\n";
        store.playerData->PlayerGold += 100;
        out += store.Save() ? "saved\n" : "not saved\n";
        for (const std::string& line : notices) {
            out += line + "\n";
        }
        return out;
    }

    fs::path data;
    std::unique_ptr<support::SmallFullDisk> disk;
};

// A first save that fails damaged nothing: the fresh record plays on (no repair bonus,
// one open level). That save and every later one that fails is told to the player, on
// standard error and on the page, though the log is off.
TEST_P(FailingSaveTest, IsToldAndAFailedFirstSaveIsNoDamage) {
    const FailingFolder& row = GetParam();
    if (const std::string cannot = Prepare(row); !cannot.empty()) {
        GTEST_SKIP() << cannot;
    }
    std::string said;
    if (std::string(row.name) == "ReadOnlyFolder") {
        const support::UnprivilegedRun run =
            support::RunUnprivileged([this] { return StartAndSave(); });
        if (!run.ran) {
            GTEST_SKIP() << run.output;
        }
        ASSERT_EQ(run.status, 0) << run.output;
        said = run.output;
    } else {
        said = StartAndSave();
    }
    const std::string gold = std::to_string(DefaultGameData::PlayerGold);
    EXPECT_EQ(said.rfind("gold " + gold + ", open 1\nnot saved\n", 0), 0u) << said;
    const std::string told = std::string("Progress not saved: ") + row.told;
    std::size_t times = 0;
    for (std::size_t at = said.find(told); at != std::string::npos; at = said.find(told, at + 1)) {
        ++times;
    }
    EXPECT_EQ(times, 2u) << said; // the first save and the one during play
    EXPECT_FALSE(fs::exists(data / "GameState.Gd"));
}

INSTANTIATE_TEST_SUITE_P(Folders, FailingSaveTest, ::testing::ValuesIn(failing_folders),
                         [](const auto& test) { return std::string(test.param.name); });

// A save during play on a disk that has just filled: the previous save stays whole, no
// temporary is left, the player hears of it, and the next save once there is room
// writes the change.
TEST_F(PlayerDataControllerTest, SaveOnADiskThatFilledKeepsThePreviousOne) {
    support::SmallFullDisk disk(root / "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why_not();
    }
    disk.empty();
    StartWorld(disk.path());
    PlayerDataController& store = WakePlayerStore();
    const Bytes saved = ReadBytes(disk.path() / "GameState.Gd");
    disk.fill();
    store.playerData->PlayerGold = 777;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(disk.path() / "GameState.Gd"), saved);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().rfind("Progress not saved: disk full", 0), 0u) << notices.back();
    EXPECT_EQ(world->system<eng::PlayerNotice>()->showing(), "Progress not saved: disk full");
    disk.empty();
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.path()), fs::directory_iterator{}), 1)
        << "the failed write left its temporary file behind";
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PlayerDataCodec::Decode(ReadBytes(disk.path() / "GameState.Gd")).PlayerGold, 777);
}

// The game's other files of the player's (best times, options, keys) follow the same
// rule on a full disk: the player hears of a save that failed, with the log off.
TEST_F(PlayerDataControllerTest, OtherPlayerFilesOnAFullDiskAreToldToo) {
    support::SmallFullDisk disk(root / "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why_not();
    }
    StartWorld(disk.path());
    eng::Log::set_enabled(false);
    const auto calendar = BestTimesController::today;
    const std::pair<const char*, std::function<bool()>> saves[] = {
        {"Best times not saved: disk full",
         [&] {
             BestTimesController::today = [] { return std::string("2026-12-26"); };
             return world->create("T")
                 .add_component<BestTimesController>()
                 .RecordWin(1, 20.0)
                 .saved;
         }},
        {"Options not saved: disk full",
         [&] { return world->create("O").add_component<PlayerOptionsController>().Save(); }},
        {"Controls not saved: disk full",
         [&] { return world->create("C").add_component<ControlBindingsController>().Save(); }},
    };
    for (const auto& [told, save] : saves) {
        notices.clear();
        EXPECT_FALSE(save()) << told;
        ASSERT_FALSE(notices.empty()) << told;
        EXPECT_EQ(notices.back().rfind(told, 0), 0u) << notices.back();
    }
    BestTimesController::today = calendar;
    eng::Log::set_enabled(true);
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
