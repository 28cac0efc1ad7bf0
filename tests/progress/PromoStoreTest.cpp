/*
 * Runs the promotion store and its button against real files in a temporary folder. The store
 * loads its list on waking, or rebuilds it from the defaults, and the button then draws random
 * entries until it finds an unclicked one to show. A click goes through the store that is live at
 * that moment: it marks the entries, saves the list and, when the save works, opens the link and
 * refreshes the picture. A test therefore writes the file first, wakes the store second and adds
 * the button last. Random draws come from a seeded generator, so a second one with the same seed
 * can predict them.
 */
#include "game/progress/PromoClickController.h"
#include "tests/progress/ProgressFixture.h"

#include "engine/ui/Image.h"

namespace {

// Builds a list that is present even when `entries` is empty. That differs from a plain
// PromoDataSrialized{}, which has no list at all: the store accepts the first and treats the
// second as damaged.
PromoDataSrialized Promotions(std::vector<PromoDataSerializeableScript> entries) {
    PromoDataSrialized list;
    list.PromoListList.emplace();
    for (auto& entry : entries) {
        list.PromoListList->Add(std::move(entry));
    }
    return list;
}

// The list expected after a rebuild, taken from the game's own table with nothing clicked yet, so
// it follows when that table changes.
PromoDataSrialized DefaultPromotions() {
    std::vector<PromoDataSerializeableScript> entries;
    for (const auto& promotion : DefaultGameData::Promotions) {
        entries.push_back({promotion.Id, std::string(promotion.gameLink), false});
    }
    return Promotions(entries);
}

class PromoStoreTest : public ProgressFixture {
protected:
    // A promotion button with pictures "promo1".."promo3", enabled after the store woke.
    PromoClickController& AddButton() {
        // `image` belongs to the current world. After another StartWorld it dangles until
        // AddButton is called again.
        eng::GameObject& picture = world->create("PromoImage");
        image = &picture.add_component<eng::Image>();
        eng::GameObject& button = world->create("PromoButton");
        // Kept inactive while the fields are filled, so that the controller first wakes with its
        // sprites, picture and callback in place.
        button.set_active(false);
        auto& controller = button.add_component<PromoClickController>();
        controller.promoSpriteList = {"promo1", "promo2", "promo3"};
        controller.promoImage = *image;
        controller.onPromoClicked = [this] { ++clicked_events; };
        button.set_active(true);
        return controller;
    }
    // The button hides the picture by switching off the picture's object. Needs AddButton first,
    // as `image` is null until then.
    bool PictureShown() const { return image->game_object().active_self(); }

    eng::Image* image = nullptr;
    int clicked_events = 0;
};

TEST_F(PromoStoreTest, FirstStartBuildsTheDefaultListAndSavesIt) {
    StartWorld();
    PromoDataController& store = WakePromoStore();

    EXPECT_EQ(PromoDataController::Instance.get(), &store);
    EXPECT_TRUE(store.game_object().survives_loads());
    ASSERT_TRUE(store.playerData);
    EXPECT_EQ(*store.playerData, DefaultPromotions());
    // Decoded from disk, which proves that the defaults were saved at once and not just held in
    // memory.
    EXPECT_EQ(PromoDataCodec::Decode(ReadBytes(PromoFile())), DefaultPromotions());
}

TEST_F(PromoStoreTest, LoadedListIsKeptAsStored) {
    StartWorld();
    // One entry that is unlike a fresh default: no link and already clicked.
    const PromoDataSrialized stored = Promotions({{2, std::nullopt, true}});
    WriteBytes(PromoFile(), PromoDataCodec::Encode(stored));
    PromoDataController& store = WakePromoStore();

    EXPECT_EQ(*store.playerData, stored); // no default entries are added
    EXPECT_NE(std::find(log.begin(), log.end(), "Path " + (folder / "Promodata.Gd").string()),
              log.end());
}

// An unreadable file, another root class, or a list without entries: kept aside as
// "Promodata.Gd.damaged", rebuilt from the defaults and saved, so the program goes on with
// a usable list and the old bytes are not lost.
TEST_F(PromoStoreTest, UnusableFileIsKeptAsideAndRebuiltFromDefaults) {
    // In order: an empty file, bytes that are no record, a valid record of the player's save, and
    // a promotion record without a list.
    const Bytes files[] = {
        Bytes{},
        Bytes{0, 1, 2, 3},
        PlayerDataCodec::Encode(PlayerDataSerializeable{}),
        PromoDataCodec::Encode(PromoDataSrialized{}),
    };
    // The folder outlives each world, so from the second round on a "Promodata.Gd.damaged" is
    // already there. The last check of the round thus also shows that a newer damaged file
    // replaces the older one.
    for (const Bytes& file : files) {
        SCOPED_TRACE(file.size());
        StartWorld();
        // Has to come before the store wakes, because that is when it loads.
        WriteBytes(PromoFile(), file);
        PromoDataController& store = WakePromoStore();

        ASSERT_TRUE(store.playerData);
        EXPECT_EQ(*store.playerData, DefaultPromotions());
        EXPECT_EQ(PromoDataCodec::Decode(ReadBytes(PromoFile())), DefaultPromotions());
        EXPECT_EQ(ReadBytes(folder / "Promodata.Gd.damaged"), file);
    }
}

// As for the save record: the list is read up to its end marker and the rest ignored.
TEST_F(PromoStoreTest, BytesAfterAWholeListAreIgnored) {
    StartWorld();
    const PromoDataSrialized stored = Promotions({{2, "b", true}});
    Bytes file = PromoDataCodec::Encode(stored);
    const Bytes whole = file;
    file.push_back(0);
    // The file is now a whole list, a zero byte and the same list again, 2n + 1 bytes for a list
    // of n.
    file.insert(file.end(), whole.begin(), whole.end());
    WriteBytes(PromoFile(), file);
    PromoDataController& store = WakePromoStore();

    EXPECT_EQ(*store.playerData, stored);
    // Loading must not write the file back in a trimmed form.
    EXPECT_EQ(ReadBytes(PromoFile()), file);
    EXPECT_FALSE(fs::exists(folder / "Promodata.Gd.damaged"));
}

// With 1 and 2 clicked, the pick shows 3 unless all 12 random picks miss it. The same
// seeded generator, replayed, says which of the two each seed must give.
TEST_F(PromoStoreTest, RandomPickShowsTheUnclickedPromotionUnlessTwelvePicksMiss) {
    bool saw_hit = false;
    bool saw_miss = false;
    // If the three entries are equally likely, twelve misses in a row have a chance of (2/3)^12,
    // about 0.8 percent. Some 130 seeds are needed for one on average, so 2000 leave ample room.
    for (std::uint32_t seed = 1; seed < 2000 && !(saw_hit && saw_miss); ++seed) {
        eng::Random replay(seed);
        bool hits = false;
        for (int pick = 0; pick < 12 && !hits; ++pick) {
            // Index 2 is the third entry, the unclicked one. The loop stops at the first hit, as
            // one hit is enough to decide the outcome.
            hits = replay.range(0, 3) == 2;
        }
        // Skips a seed whose outcome has been covered, so a world is built just once for a hit and
        // once for a miss.
        if ((hits && saw_hit) || (!hits && saw_miss)) {
            continue;
        }
        SCOPED_TRACE(seed);
        // The world gets the same seed as the replay. The prediction holds as long as nothing
        // draws from the generator before the button does.
        StartWorld(std::nullopt, seed);
        WriteBytes(PromoFile(), PromoDataCodec::Encode(
                                    Promotions({{1, "a", true}, {2, "b", true}, {3, "c", false}})));
        WakePromoStore();
        AddButton();
        EXPECT_EQ(PictureShown(), hits);
        if (hits) {
            EXPECT_EQ(image->sprite, "promo3");
        }
        saw_hit = saw_hit || hits;
        saw_miss = saw_miss || !hits;
    }
    // Without this the test would pass even if no seed had given one of the two outcomes.
    EXPECT_TRUE(saw_hit && saw_miss);
}

TEST_F(PromoStoreTest, AllClickedHidesThePictureAfterFourPicksEach) {
    StartWorld(std::nullopt, 42);
    WriteBytes(PromoFile(), PromoDataCodec::Encode(
                                Promotions({{1, "a", true}, {2, "b", true}, {3, "c", true}})));
    WakePromoStore();
    AddButton();

    EXPECT_FALSE(PictureShown());
    // Three entries with four picks each make 12 draws. After as many here, both generators must
    // give the same next number; the wide range makes a chance match unlikely.
    eng::Random replay(42);
    for (int pick = 0; pick < 12; ++pick) {
        replay.range(0, 3);
    }
    EXPECT_EQ(world->system<eng::Random>()->range(0, 1 << 30), replay.range(0, 1 << 30))
        << "the refresh should have drawn exactly 12 numbers";
}

TEST_F(PromoStoreTest, ClickMarksEveryEntryWithTheSameIdSavesAndOpensTheLink) {
    StartWorld();
    WriteBytes(PromoFile(),
               PromoDataCodec::Encode(Promotions({{1, "https://rooftopbmx.example/one", false},
                                                  {1, "https://rooftopbmx.example/one", false}})));
    PromoDataController& store = WakePromoStore();
    PromoClickController& button = AddButton();
    ASSERT_TRUE(PictureShown());
    EXPECT_EQ(image->sprite, "promo1");

    button.PromoteGame();

    // Both entries have id 1, so one click has to mark the two of them, while the link is opened
    // once.
    for (const auto& promotion : *store.playerData->PromoListList) {
        EXPECT_TRUE(promotion.isPromoClicked);
    }
    EXPECT_EQ(PromoDataCodec::Decode(ReadBytes(PromoFile())), *store.playerData);
    EXPECT_EQ(urls->opened, std::vector<std::string>{"https://rooftopbmx.example/one"});
    EXPECT_FALSE(PictureShown()); // refreshed: nothing unclicked is left
    EXPECT_EQ(clicked_events, 1);
}

// A store that wakes again (its scene reloaded) loads its own list; a click on what the
// button showed before marks and saves that live list.
TEST_F(PromoStoreTest, ClickAfterTheStoreReloadedMarksAndSavesTheLiveList) {
    StartWorld();
    WriteBytes(PromoFile(),
               PromoDataCodec::Encode(Promotions(
                   {{1, "https://one.example/", false}, {2, "https://two.example/", true}})));
    // Stays in the world after the second store wakes, so its own list can still be checked below.
    const PromoDataController& first = WakePromoStore();
    PromoClickController& button = AddButton();
    ASSERT_TRUE(PictureShown());
    // Loads the same file into a separate list and takes over as Instance.
    const PromoDataController& second = WakePromoStore();
    ASSERT_EQ(PromoDataController::Instance.get(), &second);

    button.PromoteGame();

    // Entry 0 is the one that was on show, as entry 1 was stored as clicked.
    EXPECT_TRUE((*second.playerData->PromoListList)[0].isPromoClicked);
    EXPECT_FALSE((*first.playerData->PromoListList)[0].isPromoClicked);
    EXPECT_TRUE((*PromoDataCodec::Decode(ReadBytes(PromoFile())).PromoListList)[0].isPromoClicked);
    EXPECT_EQ(urls->opened, std::vector<std::string>{"https://one.example/"});
    EXPECT_FALSE(PictureShown());
}

TEST_F(PromoStoreTest, EmptyListHidesThePictureAndIgnoresClicks) {
    StartWorld();
    // A present but empty list is valid, so it is kept and not replaced by the defaults.
    WriteBytes(PromoFile(), PromoDataCodec::Encode(Promotions({})));
    WakePromoStore();
    PromoClickController& button = AddButton();
    // Taken after the store woke, so the comparison at the end covers the click alone.
    const Bytes saved = ReadBytes(PromoFile());

    EXPECT_FALSE(PictureShown());
    // Called directly, since a hidden picture does not keep code from reaching the handler.
    button.PromoteGame();
    EXPECT_TRUE(urls->opened.empty());
    EXPECT_EQ(clicked_events, 0);
    EXPECT_EQ(ReadBytes(PromoFile()), saved);
}

// The data folder lies below a regular file, so the click's save fails.
TEST_F(PromoStoreTest, FailedSaveEndsTheClickBeforeTheLinkOpens) {
    WriteBytes(root / "a-file", Bytes{1});
    // No folder can be created below a regular file. The store still starts with the default list
    // in memory, which is why a picture is shown.
    StartWorld(root / "a-file" / "data");
    PromoDataController& store = WakePromoStore();
    PromoClickController& button = AddButton();
    ASSERT_TRUE(PictureShown());
    // A copy, because a refresh could change the sprite in place.
    const std::string sprite = image->sprite;

    button.PromoteGame();

    EXPECT_TRUE(urls->opened.empty());
    EXPECT_EQ(clicked_events, 0);
    EXPECT_TRUE(PictureShown()); // not refreshed
    EXPECT_EQ(image->sprite, sprite);
    int marked = 0;
    for (const auto& promotion : *store.playerData->PromoListList) {
        marked += promotion.isPromoClicked ? 1 : 0;
    }
    EXPECT_EQ(marked, 1); // the mark stays in memory
}

} // namespace
