#pragma once
// A world with the services the progress stores use, over a temporary data folder that is
// removed afterwards.
#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/PlayerNotice.h"
#include "engine/app/Random.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/core/World.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PlayerDataController.h"
#include "game/progress/PromoDataCodec.h"
#include "game/progress/PromoDataController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class ProgressFixture : public ::testing::Test {
protected:
    ProgressFixture() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps parallel runs (ctest -j, several build trees) apart.
        root =
            fs::temp_directory_path() / ("rb-progress-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root);
        folder = root / "data";
    }
    ~ProgressFixture() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Builds the world; the stores read and write under `data_folder` (default: folder).
    void StartWorld(std::optional<fs::path> data_folder = std::nullopt,
                    std::uint32_t seed = eng::Random::default_seed) {
        world = std::make_unique<eng::World>();
        auto opener = std::make_unique<eng::RecordingUrlOpener>();
        urls = opener.get();
        eng::ApplicationDef def;
        def.data_dir_flag = data_folder.value_or(folder).string();
        def.environment = [](const std::string&) { return std::optional<std::string>{}; };
        def.url_opener = std::move(opener);
        world->add_system<eng::Application>(world->log(), std::move(def));
        world->add_system<eng::Random>(seed);
        // What the player is told lands in the log lines too, in the order it was said.
        world->add_system<eng::PlayerNotice>([this](std::string_view line) {
            notices.emplace_back(line);
            log.emplace_back(line);
        });
        world->log().set_sink(
            [this](std::string_view, std::string_view line) { log.emplace_back(line); });
    }

    // Adds a store the way a scene does: its default data is set before it wakes.
    template <class Store, class BuildDefaults> Store& WakeStore(BuildDefaults build) {
        eng::GameObject& defaults = build(*world);
        eng::GameObject& object = world->create(typeid(Store).name());
        object.set_active(false);
        Store& store = object.add_component<Store>();
        store.defaultPlayerDataObject = defaults;
        object.set_active(true);
        return store;
    }
    PlayerDataController& WakePlayerStore() {
        return WakeStore<PlayerDataController>(DefaultGameData::BuildPlayerDefaults);
    }
    PromoDataController& WakePromoStore() {
        return WakeStore<PromoDataController>(DefaultGameData::BuildPromoDefaults);
    }

    fs::path SaveFile() const { return folder / "GameState.Gd"; }
    fs::path PromoFile() const { return folder / "Promodata.Gd"; }

    void WriteBytes(const fs::path& path, const Bytes& bytes) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(eng::write_file_atomically(path, bytes).ok);
    }
    Bytes ReadBytes(const fs::path& path) {
        eng::ReadResult read = eng::read_whole_file(path);
        EXPECT_TRUE(read.ok) << read.error;
        return read.bytes;
    }

    std::vector<std::string> log;            // before the world, which may log while it goes
    std::vector<std::string> notices;        // what the player was told (also in `log`)
    fs::path root;                           // removed after the test
    fs::path folder;                         // the data folder the stores use by default
    eng::RecordingUrlOpener* urls = nullptr; // owned by the world's Application
    std::unique_ptr<eng::World> world;
};
