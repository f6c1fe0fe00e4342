#include <set>

#include "engine/platform/input.h"
#include "engine/ui/label.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/save_folder.h"
#include "game/foundation/views/view_handler.h"
#include "game/screens/notifications/notification_ui.h"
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

/// The shown elements that draw something where the notice lies, other than the notice's own parts and backdrops that
/// fill the panel: those that it hides, drawn before it, and those drawn over it.
struct Overlapping {
    std::vector<std::string> under;
    std::vector<std::string> over;
};

Overlapping OverlappingWith(const Element& notice) {
    const Rect area = notice.Bounds();
    Overlapping found;
    std::vector<std::string>* list = &found.under;
    const std::function<void(const Element&, float)> visit = [&](const Element& element, float opacity) {
        if (&element == &notice) list = &found.over;
        if (&element == &notice || !element.IsShown()) return;
        opacity *= element.GetStyle().opacity;
        const Rect bounds = element.Bounds();
        const Style& style = element.GetStyle();
        const auto* label = dynamic_cast<const Label*>(&element);
        const bool draws = style.background.a > 0 || style.image || (label && !label->Text().empty());
        const bool fillsPanel = bounds.size.x >= Panel::kSize.x && bounds.size.y >= Panel::kSize.y;
        const bool overlaps = glm::all(glm::lessThan(bounds.position, area.End())) &&
                              glm::all(glm::lessThan(area.position, bounds.End()));
        if (opacity > 0 && draws && !fillsPanel && overlaps) {
            const Element* named = &element;
            while (named->name.empty() && named->Parent()) named = named->Parent();
            list->push_back(named->name);
        }
        for (const Ref<Element>& child : element.Children()) visit(*child, opacity);
    };
    visit(Use<Panel>().Root(), 1);
    return found;
}

/// The names of the save's files, which lie in the data folder itself; the device's own lie below it.
std::set<std::string> Names(const TestWorld::SavedFiles& files) {
    std::set<std::string> names;
    for (const auto& [name, text] : files) {
        if (name.find('/') == std::string::npos) names.insert(name);
    }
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
        {"a folder moved away and back", "The save folder is gone. Make it again to go on saving.",
         [&] { fs::rename(folder, away); }, [&] { fs::rename(away, folder); }},
        // As the notice invites the player to: the game takes the new one.
        {"a folder deleted and made anew", "The save folder is gone. Make it again to go on saving.",
         [&] { fs::remove_all(folder); }, [&] { fs::create_directory(folder); }},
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
        // At the first pass of the stores that has a change to write.
        ASSERT_TRUE(playUntil(NoticeIsShown, 20));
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
        ASSERT_TRUE(playUntil([] { return !NoticeIsShown(); }, 20));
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

/// Whether every label of the element fits on one line, drawn at least at `share` of its size.
bool KeepsEachLabelToOneLine(const Element& element, float share) {
    if (const auto* label = dynamic_cast<const Label*>(&element); label && label->IsShown()) {
        const float width = label->Bounds().size.x;
        const float natural = label->Lines(TextBlock::kUnlimited).Size().x * label->GetStyle().fontSize;
        if (label->Lines(width).Lines().size() > 1 || width < share * natural) return false;
    }
    return std::ranges::all_of(element.Children(),
                               [&](const Ref<Element>& child) { return KeepsEachLabelToOneLine(*child, share); });
}

// Over the world, what the player needs next lies ahead of them, below the counters and the task at the top; so the
// notice keeps to an edge of the screen, in the room that the HUD leaves there. It hides none of the HUD, and gives way
// to the countdowns that come in play at the foot of the screen.
TEST(SavingNotice, KeepsToTheEdgeOfTheScreenClearOfTheHud) {
    // From the top, or from the room that the banner keeps at the foot.
    constexpr float kNearTheEdge = 70;
    // In the mall, where the signs of the buildings leave no room for more.
    constexpr float kLegibleShare = 0.8f;
    const std::vector<std::string> none;
    for (const char* scene : {"JuiceBar", "Buffet", "FoodMall"}) {
        SCOPED_TRACE(scene);
        TestWorld world;
        world.Open(scene);
        ASSERT_TRUE(world.PlayUntil([] { return !OnScreen("LoadingScreen").IsShown(); }, 30));
        // The longest of the reasons, with what mends it.
        fs::remove_all(world.DataFolder());
        ASSERT_TRUE(world.PlayUntil(NoticeIsShown, 30));
        const Element& notice = OnScreen("SavingNotice");
        EXPECT_NE(OnScreen<Label>("SavingNoticeReason").Text().find("Make it again"), std::string::npos);
        const Rect bounds = notice.Bounds();
        const float bannerRoom = OnScreen("BannerSpace").GetStyle().margin.bottom;
        EXPECT_LE(std::min(bounds.position.y, Panel::kSize.y - bannerRoom - bounds.End().y), kNearTheEdge)
            << "from " << bounds.position.y << " to " << bounds.End().y;
        EXPECT_EQ(OverlappingWith(notice).under, none);
        EXPECT_EQ(OverlappingWith(notice).over, none);
        if (std::string_view(scene) == "FoodMall") EXPECT_TRUE(KeepsEachLabelToOneLine(notice, kLegibleShare));
        for (const Ref<Element>& picked : Use<Panel>().PickAll(bounds.Center())) {
            for (const Element* part = picked.Get(); part; part = part->Parent()) {
                EXPECT_NE(part, &notice) << "a tap on it would go to " << picked->name << ", not to what lies below";
            }
        }

        for (const char* countdown : {"InterstitialCountdown", "MoneyRainScreen"}) {
            const Ref<Element> shown = Use<Panel>().Root().Find(countdown);
            if (!shown) continue;
            shown->Show();
            world.Step();
            EXPECT_FALSE(NoticeIsShown()) << "it gives way to the " << countdown;
            shown->Hide();
            world.Step();
            EXPECT_TRUE(NoticeIsShown()) << "and comes back after the " << countdown;
        }
    }
}

TEST(Notifications, AreDrawnUnderTheGamesCards) {
    TestWorld world;
    world.Open("JuiceBar");
    ASSERT_TRUE(world.PlayUntil([] { return !OnScreen("LoadingScreen").IsShown(); }, 30));
    Element& breakScreen = OnScreen("InterstitialBlockerScreen");
    breakScreen.Show();
    NotificationUI::Instance->AddNotification(NotificationType::TutorialIncomplete);
    world.Step();
    const Element& toast = OnScreen("InfoLabel");
    ASSERT_TRUE(toast.IsShown());
    const Overlapping overlapping = OverlappingWith(toast);
    EXPECT_FALSE(overlapping.over.empty()) << "the card lies where the message does";
    for (const std::string& name : overlapping.under) {
        EXPECT_FALSE(name == breakScreen.name || breakScreen.Find(name)) << name << " is drawn under the message";
    }
}

}  // namespace
}  // namespace sh
