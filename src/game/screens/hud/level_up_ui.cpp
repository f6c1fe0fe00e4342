#include "game/screens/hud/level_up_ui.h"

#include "engine/animation/animator.h"
#include "engine/audio/feedback.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_document.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"
#include "game/player/character/player_clothes.h"
#include "game/player/progress/experience_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "game/screens/hud/money_spawner_ui.h"

namespace sh {

SH_COMPONENT(LevelUpUI);

namespace {

constexpr const char* kSaveDataId = "LevelUpUI";
/// The ceremony's rewards still owed. What it no longer owes has gone to the wallet, so it waits after it; a new
/// ceremony is written at once, with all before it.
constexpr RecordKind kOwedRecord{"LevelUpUI", SaveOrder::Place::AfterWallet};
constexpr const char* kViewName = "LevelUp";
constexpr float kWarmUpSeconds = 1.5f;
constexpr float kTweenSeconds = 0.3f;
constexpr float kBannerDelay = 0.5f;
constexpr float kTinyScale = 0.01f;
constexpr float kStampScale = 1.3f;
constexpr float kDelayAfterPromotion = 2;
constexpr float kDelayAfterBonus = 1.5f;
constexpr float kDelayAfterRatingPrompt = 1;
constexpr int kLevelForRatingPrompt = 3;

Tween ScaleIn(Ref<Element> element) {
    return TweenScale(element, kTinyScale, 1, kTweenSeconds).WithEase(Ease::OutBack);
}

void StampDown(Ref<Element> element) {
    element->Show();
    TweenScale(element, kStampScale, 1, kTweenSeconds);
}

void Play(const Ref<Feedback>& feedback) {
    if (feedback) feedback->Play();
}

}  // namespace

void LevelUpUI::SavedData::Describe(Fields& fields) {
    fields.Optional("restaurant", restaurant).Optional("level", level).Optional("title", title);
    fields.Optional("promotion", promotion).Optional("bonusCashValue", bonusCashValue);
}

void LevelUpUI::Describe(Fields& fields) {
    fields.Required("renderingRoot", renderingRoot).Required("playerClothes", playerClothes);
    fields.Optional("upgradeFeedback", upgradeFeedback).Optional("levelUpStartFeedback", levelUpStartFeedback);
    fields.Optional("levelUpEndFeedback", levelUpEndFeedback).Optional("firstLevelUpLabelText", firstLevelUpLabelText);
    fields.Optional("particles1", particles1).Optional("delayToJump", delayToJump);
    fields.Optional("delayToShowUpgrades", delayToShowUpgrades).Optional("skipUpgrades", skipUpgrades);
}

void LevelUpUI::OnStart() {
    originalAnimatorPosition = Figure()->LocalPosition();
    originalAnimatorRotation = Figure()->LocalRotation();
    FindElements();
    originalLevelUpLabelText = heading->Text();
    HideScreen();
    // The figure has to take its first steps now, so that it is found in the old outfit at the next level-up.
    After(kWarmUpSeconds, [this] { renderingRoot->SetActive(root->IsDisplayed()); });

    BindPromotion(PlayerUpgrade::Speed, "SpeedUpgrade");
    BindPromotion(PlayerUpgrade::StackSize, "StackSizeUpgrade");
    BindPromotion(PlayerUpgrade::StackingSpeed, "StackingSpeedUpgrade");
    bonus.Attach(*this, *root, "BonusCashValue", "levelupBonusCash", [this] { Run(CollectBonus()); });
    overlay->Require<Button>("ContinueRootButton")->clicked.Add(this, &LevelUpUI::Continue);
    Hub::on<HubEvent::LevelUpStart>(this, &LevelUpUI::OnLevelUpStart);

    // What is owed here was left by a ceremony that was under way. It is held first: a level that was reached after
    // it and not yet granted is noted in the restaurant's record, and the experience manager grants it next, with a
    // ceremony of its own.
    owed = GameSaver::Load<SavedData>(kSaveDataId).value_or(SavedData{});
    if (owed.OwesAnything() && !IsGrantedAgain(owed)) {
        resumedFocus.Request(this, [this, level = owed.level] { Run(HoldCeremony(level)); });
    }
}

// Should the game have ended as a level-up was being granted, before the restaurant's record said so, the grant comes
// again with a ceremony of its own, and this one is not held as well. Any later level-up raises the level first.
bool LevelUpUI::IsGrantedAgain(const SavedData& ceremony) const {
    const CommonLevelStats& stats = *GameHandler::Instance->commonLevelStats;
    return stats.IsLevelUpOwed() && ceremony.restaurant == stats.GetSaveDataId() &&
           ceremony.level == ExperienceManager::Instance->GetLevel();
}

void LevelUpUI::OnLevelUpStart(int newLevel) {
    OweRewards();
    Run(HoldCeremony(newLevel));
}

void LevelUpUI::OweRewards() {
    const ExperienceManager& experience = *ExperienceManager::Instance;
    owed = {.restaurant = GameHandler::Instance->commonLevelStats->GetSaveDataId(),
            .level = experience.GetLevel(),
            .title = experience.GetTitle(),
            .promotion = !skipUpgrades,
            .bonusCashValue = experience.GetBonusCash(experience.GetExperience())};
    SaveOwed();
}

// Written at once: at the grant, before the restaurant's record may say that the level was granted; after a
// promotion, with it.
void LevelUpUI::SaveOwed() {
    GameSaver::Store(kOwedRecord, kSaveDataId, owed);
    GameSaver::Instance->SaveState(kSaveDataId);
}

bool LevelUpUI::IsOwedOnDisk() {
    return !SaveOrder::Staged(SaveFolder::FileOfKey(kSaveDataId));
}

void LevelUpUI::FindElements() {
    const Ref<Element> document = Get<UiDocument>()->Root();
    root = document->Require("LevelUp");
    overlay = document->Require("LevelUpOverlayScreen");
    upgradeRoot = root->Require("UpgradeRoot");
    bonusCashRoot = root->Require("BonusCashRoot");
    heading = root->Require<Label>("LevelUpLabel");
    title = root->Require<Label>("Title");
    touchToContinue = root->Require<Label>("TouchToContinue");
}

void LevelUpUI::BindPromotion(PlayerUpgrade kind, std::string_view name) {
    const Ref<Button> button = upgradeRoot->Require(name)->Require<Button>();
    button->clicked.Add(this, [this, kind] { Run(Promote(kind)); });
    promotions.push_back({kind, button});
}

Routine LevelUpUI::HoldCeremony(int newLevel) {
    Open(newLevel);
    const bool hasChoice = RefreshPromotions() && owed.promotion;
    Sequence(this)
        .Pause(kBannerDelay)
        .Append(ScaleIn(root->Require("Banner")))
        .Append(ScaleIn(root->Require("LevelUpLabelRoot")));

    co_await Seconds(delayToJump);
    for (const Ref<ParticleSystem>& particles : particles1) particles->Play();
    playerClothes->SetTrigger("Jump");

    co_await Seconds(delayToShowUpgrades);
    StampDown(hasChoice ? upgradeRoot : bonusCashRoot);
}

void LevelUpUI::Open(int newLevel) {
    ViewHandler::Instance->OpenView(kViewName, OverlayType::Transparent);
    heading->SetText(newLevel == 1 && !firstLevelUpLabelText.empty() ? firstLevelUpLabelText
                                                                     : originalLevelUpLabelText);
    root->Show();
    overlay->Show();
    touchToContinue->Hide();
    canContinue = false;
    Play(levelUpStartFeedback);

    title->SetVisible(false);
    // A record from before titles were kept in it shows the current one.
    title->SetText(owed.title.empty() ? ExperienceManager::Instance->GetTitle() : owed.title);
    bonusCashValue = owed.bonusCashValue;
    bonus.Make(bonusCashValue);

    renderingRoot->SetActive(true);
    Figure()->SetLocalPosition(originalAnimatorPosition);
    Figure()->SetLocalRotation(originalAnimatorRotation);
    playerClothes->PlayAnimations("Idle");
}

void LevelUpUI::HideScreen() {
    for (const Ref<Element>& element : {root, overlay, upgradeRoot, bonusCashRoot}) element->Hide();
}

// Returns whether any is left to choose.
bool LevelUpUI::RefreshPromotions() {
    bool anyLeft = false;
    for (const auto& [kind, button] : promotions) {
        const ButtonStateData& row = PlayerUpgradeManager::Instance->GetButtonData(kind);
        button->Require<Label>("Level")->SetText(fmt::format("Level {0}", row.levelIndex + 1));
        button->SetDisplay(!row.IsMaxed());
        anyLeft = anyLeft || !row.IsMaxed();
    }
    return anyLeft;
}

void LevelUpUI::SetClothes() {
    title->SetVisible(true);
    ScaleIn(title);
    playerClothes->SetClothes();
}

Routine LevelUpUI::Promote(PlayerUpgrade kind) {
    upgradeRoot->Hide();
    PlayerUpgradeManager::Instance->Upgrade(kind, true);
    // The promotion reaches the disk before the record that no longer owes it, so that no kill loses it.
    PlayerUpgradeManager::Instance->stats->SaveNow();
    owed.promotion = false;
    SaveOwed();
    LocalMoveTo(Figure(), originalAnimatorPosition, kTweenSeconds);
    LocalRotateTo(Figure(), originalAnimatorRotation, kTweenSeconds);
    Play(upgradeFeedback);
    playerClothes->PlayAnimations("Upgrade");

    co_await Seconds(kDelayAfterPromotion);
    StampDown(bonusCashRoot);
}

Routine LevelUpUI::CollectBonus() {
    MoneySpawnerUI::Instance->SpawnMoney(RewardOffer::kCoins, bonusCashValue * bonus.Multiplier());
    // The coins are on their way to the wallet, and the record that owed them reaches the disk after it.
    owed = {};
    GameSaver::Store(kOwedRecord, kSaveDataId, owed);
    bonusCashRoot->Hide();

    co_await Seconds(kDelayAfterBonus);
    if (ExperienceManager::Instance->GetLevel() == kLevelForRatingPrompt) {
        if (PemvarHandler::Instance) PemvarHandler::Instance->ShowRateUsPopup();
        co_await Seconds(kDelayAfterRatingPrompt);
    }
    touchToContinue->Show();
    canContinue = true;
}

void LevelUpUI::Continue() {
    if (!std::exchange(canContinue, false)) return;
    HideScreen();
    for (const Ref<ParticleSystem>& particles : particles1) particles->Stop();
    renderingRoot->SetActive(false);
    Play(levelUpEndFeedback);
    Ui::Instance->PlayButtonOpenFeedback();
    ViewHandler::Instance->CloseView(kViewName);
    resumedFocus.Release();
    Hub::emit<HubEvent::LevelUpEnd>();
}

Ref<Object> LevelUpUI::Figure() const {
    return playerClothes->GetCurrentanimator()->Owner();
}

}  // namespace sh
