#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/items/locks/locked_room.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/menus/debug_ui.h"
#include "game/screens/menus/settings_ui.h"
#include "support/services_world.h"

namespace sh {
namespace {

// A failed ASSERT leaves only this helper, not the test that called it, which then goes on with
// the menu closed.
void OpenSettings(ServicesWorld& world) {
    world.Press("SettingsButton");
    ASSERT_TRUE(world.WaitToSee("Settings"));
}

void OpenDeveloperMenu(ServicesWorld& world) {
    OpenSettings(world);
    // The presses follow each other without a pause, since slow ones do not open the menu.
    for (int tap = 0; tap < DebugUI::kTapsToActivate; ++tap) world.Press("DeveloperModeButton");
    ASSERT_TRUE(OnScreen("DebugRoot").IsShown());
}

TEST(Settings, SwitchesAndConsentAreKeptOverARestart) {
    ServicesWorld world;
    OpenSettings(world);
    // Both switches start on, so one tap turns each off.
    for (const char* row : {"SoundsRoot", "VibrationRoot"}) TapOn(world, *OnScreen(row).Require<Button>());
    world.Press("PrivacySettingsButton");
    world.Press("AllowPersonalised");
    world.Restart();
    world.PassLoadingOverlay();
    EXPECT_FALSE(Use<Haptics>().enabled);
    // The one sound switch silences the effects and the music alike.
    EXPECT_FALSE(Use<Audio>().IsAudible(AudioTrack::Effects));
    EXPECT_FALSE(Use<Audio>().IsMusicPlaying());
    EXPECT_EQ(OnScreen("SoundsRoot").Require<Label>("StateLabel")->Text(), "OFF");
    EXPECT_EQ(ServicesWorld::Services().Consent(), ConsentType::PA);
}

TEST(Settings, ThePolicyAndTheTermsCanBeReadWhateverTheConsent) {
    for (const ConsentType consent : {ConsentType::NPA, ConsentType::NE}) {
        ServicesWorld world;
        ServicesWorld::Services().AnswerPrivacy(consent);
        world.Restart();
        world.PassLoadingOverlay();
        OpenSettings(world);
        // With NPA the links are read inside the privacy dialog, which has to be opened first;
        // with NE they are buttons of the settings themselves.
        const bool inDialog = consent == ConsentType::NPA;
        if (inDialog) world.Press("PrivacySettingsButton");
        world.Press(inDialog ? "ReadPrivacyPolicy" : "PrivacyPolicyButton");
        world.Press(inDialog ? "ReadTermsOfUse" : "TermsOfUseButton");
        EXPECT_TRUE(world.Logged(SettingsUI::Instance->privacyPolicyAddress));
        EXPECT_TRUE(world.Logged(SettingsUI::Instance->termsOfUseAddress));
    }
}

TEST(Settings, OpeningThemAgainDoesNotCostThePlayerControl) {
    ServicesWorld world;
    SettingsUI::Instance->ShowMenu();
    // Called again while the menu is coming up, and once more when it is open. If each call took
    // the focus anew, the one close below would leave the player without control.
    SettingsUI::Instance->ShowMenu();
    ASSERT_TRUE(world.WaitToSee("Settings"));
    SettingsUI::Instance->ShowMenu();
    TapOn(world, *OnScreen("Settings").Require("CloseButton"));
    world.Play(1);
    EXPECT_FALSE(OnScreen("Settings").IsShown());
    EXPECT_TRUE(FocusHandler::Instance->IsDefaultFocus());
}

TEST(NoInternet, OnlyALongOutageHaltsTheGameAndOnlyWhileItLasts) {
    ServicesWorld world;
    // A reference to the service's own flag, so that each assignment below switches the connection
    // at once.
    bool& online = ServicesWorld::Services().online;
    online = false;
    // Thirty-five seconds offline do not halt the game yet. After five online, a second outage has
    // to halt it within 40.
    EXPECT_FALSE(world.WaitToSee("InternetBlockerScreen", 35)) << "first checked at 23 s";
    online = true;
    world.Play(5);
    online = false;
    ASSERT_TRUE(world.WaitToSee("InternetBlockerScreen", 40));
    world.Play(5);
    // The game's time stands still, though the world is still being played; once online, 0.6
    // seconds are enough to set it going again.
    EXPECT_EQ(Time::Scale(), 0);
    online = true;
    world.Play(0.6);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(OnScreen("InternetBlockerScreen").IsShown());
}

TEST(DeveloperMenu, OnlyQuickTapsOpenItAndItStaysOpenUnlessTheBuildForbids) {
    for (const bool forbidden : {false, true}) {
        ServicesWorld world(fmt::format("forceHideDebugMenu: {}", forbidden));
        OpenSettings(world);
        // The slow round must come first: the check at the start of the quick round is what shows
        // that slow taps opened nothing.
        for (const double pause : {1.0, 0.1}) {
            EXPECT_FALSE(OnScreen("DebugRoot").IsDisplayed());
            for (int tap = 0; tap < DebugUI::kTapsToActivate; ++tap) {
                world.Press("DeveloperModeButton");
                world.Play(pause);
            }
        }
        // The menu is looked for after a restart, so this covers both that it is remembered and
        // that the build's setting overrules what was remembered.
        world.Restart();
        world.Step();
        EXPECT_EQ(OnScreen("DebugRoot").IsDisplayed(), !forbidden);
    }
}

TEST(DeveloperMenu, ItsButtonsDoWhatTheySay) {
    ServicesWorld world("", "{BoostManager: {boostData: [{type: PlayerSpeed, value: 2, duration: 60}]}}");
    OpenDeveloperMenu(world);
    // Each label is the one shown after the press, and the order counts: the first press of the
    // booster starts it, so the button offers to stop it, and the second stops it.
    const std::pair<const char*, const char*> switches[] = {{"SwitchForcedAds", "Forced Ads: Off"},
                                                            {"FPSButton", "FPS: 30"},
                                                            {"PlayerBooster", "Stop Espresso Boost"},
                                                            {"PlayerBooster", "Start Espresso Boost"}};
    for (const auto& [button, label] : switches) {
        world.Press(button);
        EXPECT_EQ(OnScreen<Button>(button).Text(), label);
    }
    world.Press("AddAdsTickets");
    EXPECT_EQ(DataHandler::Instance->GetInt(DataType::AdsTickets), 10);

    world.Press("AddMoneyAndXPButton");
    EXPECT_EQ(ExperienceManager::Instance->GetExperience(), 251);
    EXPECT_GT(ServicesWorld::Balance(), 0);
    world.Press("RemoveMoneyButton");
    EXPECT_EQ(ServicesWorld::Balance(), 0);

    // This scene has neither missions nor a tutorial, which must not be a fault.
    for (const char* button : {"NewDailyQuests", "CompleteTutorial", "CameraSwitchButton"}) world.Press(button);
    EXPECT_FALSE(OnScreen("Settings").IsShown());
}

TEST(DeveloperMenu, CompletingTheRestaurantOpensEvenHiddenPadsAndReachesTheLastLevel) {
    // The last level-up is still to come when the scene reloads, and is held after it.
    ServicesWorld world("", R"({name: Late, prefab: PayPad, with: {id: late, price: 9}},
                               {name: Early, prefab: PayPad, with: {id: early, price: 5, reveals: [Late]}},
                               {PlayerUpgradeManager: {stats: BuffetUpgrades}, UiDocument: UpgradeMenu})");
    OpenDeveloperMenu(world);
    world.Press("CompleteRestaurant");
    ASSERT_TRUE(world.PlayUntil(Scene::IsLoading));
    world.Restart();
    world.Play(1);
    for (const char* pad : {"Early", "Late"}) EXPECT_TRUE(world.Get<LockedRoom>(pad).IsUnlocked()) << pad;
    EXPECT_TRUE(ExperienceManager::Instance->IsMaxLevel());
    EXPECT_EQ(ServicesWorld::Balance(), 5400);
}

TEST(DeveloperMenu, ResettingTakesTwoQuickTapsAndTheOldGameIsNotSavedBack) {
    ServicesWorld world;
    OpenDeveloperMenu(world);
    world.Press("AddMoneyButton");
    world.Press("ResetDataButton");
    // The first press only arms the button, and 1.5 seconds are enough for that to lapse. The next
    // press therefore arms it again and the 40 are still there; the third, right after it, resets
    // the game.
    world.Play(1.5);
    world.Press("ResetDataButton");
    EXPECT_EQ(ServicesWorld::Balance(), 40);
    world.Press("ResetDataButton");
    ASSERT_TRUE(world.PlayUntil(Scene::IsLoading));
    world.Play(1);
    // A balance of 40 here would mean that the old game had been written back during the reload.
    EXPECT_EQ(ServicesWorld::Balance(), 0);

    // The new game is saved as any other.
    DataHandler::Instance->SetData(DataType::Money, std::int64_t{77});
    // Gives the new balance time to be saved before the restart reads it back.
    world.Play(5.5);
    world.Restart();
    EXPECT_EQ(ServicesWorld::Balance(), 77);
    EXPECT_FALSE(DataHandler::Instance->GetBool(DataType::DeveloperMode));
}

}  // namespace
}  // namespace sh
