#include <set>

#include "engine/platform/input.h"
#include "engine/ui/label.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/save_folder.h"
#include "game/foundation/views/view_handler.h"
#include "support/autoplay.h"
#include "support/full_disk.h"
#include "support/screen_helpers.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

std::int64_t Collected() {
    return DataHandler::Instance->GetLong(DataType::TotalMoneyCollected);
}

bool NoticeIsShown() {
    return OnScreen("SavingNotice").IsShown();
}

/// Whether a drag that starts on the element runs the player, as one anywhere on the restaurant does.
bool SteersFrom(TestWorld& world, const Element& element) {
    const Vec3 before = world.Find("Player").Position();
    const Vec2 start = Panel::ToScreen(element.Bounds().Center());
    Use<Input>().Press(start);
    world.Step();
    for (int frame = 1; frame <= 15; ++frame) {
        Use<Input>().Move(start + Vec2(0, 8.0f * static_cast<float>(frame)));
        world.Step();
    }
    Use<Input>().Release(start + Vec2(0, 120));
    world.Step(2);
    return glm::distance(world.Find("Player").Position(), before) > 0.5f;
}

/// The names of the files in the data folder.
std::set<std::string> Names(const TestWorld::SavedFiles& files) {
    std::set<std::string> names;
    for (const auto& [name, text] : files) names.insert(name);
    return names;
}

/// The game-state keys whose files the key list names and the folder lacks.
std::vector<std::string> ListedButMissing(const TestWorld::SavedFiles& files) {
    std::vector<std::string> missing;
    const auto list = files.find(std::string(SaveFolder::kKeyListFile));
    if (list == files.end()) return {"(the key list)"};
    const auto keys = SaveFolder::Parse<SerializableList<std::string>>(list->second);
    for (const std::string& key : keys.value()) {
        if (!files.contains(SaveFolder::FileOfKey(key))) missing.push_back(key);
    }
    return missing;
}

/// Something that keeps the game's writes from the disk while it plays on, and its remedy.
struct Trouble {
    std::string what;
    std::string reason;
    std::function<void()> begin;
    std::function<void()> end;
};

TEST(SavingNotice, SaysWhyProgressIsNotSavedWithoutStoppingPlayAndGoesOnceItIs) {
    TestWorld world;
    const fs::path folder = world.DataFolder();
    const fs::path away = fs::path(folder) += "-away";
    std::optional<FullDisk> full;
    const Trouble troubles[] = {
        {"a full disk", "The disk is full.", [&] { full.emplace(); }, [&] { full.reset(); }},
        {"a folder moved away and back", "The save folder is gone.", [&] { fs::rename(folder, away); },
         [&] { fs::rename(away, folder); }},
        // As the notice invites the player to: the game takes the new one.
        {"a folder deleted and made anew", "The save folder is gone.", [&] { fs::remove_all(folder); },
         [&] { fs::create_directory(folder); }},
    };
    world.Open("JuiceBar");
    for (const Trouble& trouble : troubles) {
        SCOPED_TRACE(trouble.what);
        world.Restart();
        Autoplayer autoplayer;
        autoplayer.travels = false;
        const auto playUntil = [&](const std::function<bool()>& condition, double seconds) {
            return AutoplayUntil(world, autoplayer, condition, seconds);
        };
        ASSERT_TRUE(playUntil([] { return Collected() > 0; }, 120));
        ASSERT_FALSE(playUntil(NoticeIsShown, 10)) << "while all is well";

        const std::set<std::string> namesBefore = Names(world.FilesOnDisk());
        trouble.begin();
        const std::int64_t collectedBefore = Collected();
        // Within a periodic pass of the stores.
        ASSERT_TRUE(playUntil(NoticeIsShown, 6));
        EXPECT_EQ(OnScreen<Label>("SavingNoticeReason").Text(), trouble.reason);
        EXPECT_TRUE(SteersFrom(world, OnScreen("SavingNotice")));
        ViewHandler::Instance->OpenView("Menu", OverlayType::Transparent);
        world.Step();
        EXPECT_FALSE(NoticeIsShown()) << "it stands aside for a menu";
        ViewHandler::Instance->CloseView("Menu");
        world.Step();
        EXPECT_TRUE(NoticeIsShown());
        EXPECT_TRUE(playUntil([&] { return Collected() > collectedBefore; }, 60)) << "play goes on";
        EXPECT_TRUE(NoticeIsShown());

        trouble.end();
        ASSERT_TRUE(playUntil([] { return !NoticeIsShown(); }, 6));
        EXPECT_EQ(SaveFolder::ReadError(), "");
        const std::int64_t collectedMeanwhile = Collected();
        EXPECT_GT(collectedMeanwhile, collectedBefore);
        const TestWorld::SavedFiles files = world.FilesOnDisk();
        EXPECT_TRUE(std::ranges::includes(Names(files), namesBefore)) << "also what did not change meanwhile";
        EXPECT_EQ(ListedButMissing(files), std::vector<std::string>{});
        world.RestartKilled(files);
        EXPECT_GE(Collected(), collectedMeanwhile) << "what was earned while it was not saved is saved now";
    }
}

}  // namespace
}  // namespace sh
