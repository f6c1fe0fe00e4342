/*
 * Fills and refreshes the elements that show one mission. SetMission writes the sentence and the
 * reward when a row is built; RefreshItem touches neither, so it can run again whenever the
 * progress changes. The HUD panel copies a finished row through Mirror instead, then goes through
 * RefreshItem as a row does.
 */
#include "game/screens/missions/mission_object.h"

#include "game/foundation/core/money_text.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/progress_bar.h"
#include "game/screens/missions/mission_manager.h"

namespace sh {
namespace {

std::string GoalOf(const MissionItem& item) {
    // Levels count from zero in the data and from one on the screen: a toLevel of 4 reads "LVL 5".
    // Widening before the addition keeps the largest int from overflowing.
    if (item.UseToLevel()) return fmt::format("to <b>LVL {}</b>", std::int64_t{item.toLevel} + 1);
    return fmt::format("<b>{}</b>", item.IsMoneyMission() ? MoneyToString(item.amount) : std::to_string(item.amount));
}

}  // namespace

MissionObject::MissionObject(Ref<Element> root)
    : root(root),
      collectButtonRoot(root->Require("CollectButton")),
      collectButtonAdsRoot(root->Require("CollectButtonAds")),
      collectButtonAds(collectButtonAdsRoot->Require<AdsButton>()),
      checkmark(root->Require("CheckMark")),
      layoutRoot(root->Find("LayoutRoot")),
      textRoot(root->Find("TextRoot")),
      progressBar(root->Require<ProgressBar>()),
      verbLabel(root->Require<Label>("Verb")),
      rewardLabel(root->Require<Label>("Reward")) {
    collectButtonAds->InitInGame();
}

void MissionObject::SetMission(const MissionTracker& tracker) {
    const MissionItem& item = tracker.missionItem;
    const std::string target = MissionManager::GetTarget(item);
    verbLabel->SetText(fmt::format("{} {} {}", MissionManager::GetVerb(item), GoalOf(item), target));
    rewardValue = item.rewardValue2;
    rewardLabel->SetText(MoneyToString(rewardValue));
}

// Copies finished texts, so nothing is formatted again. Progress and visibility are not taken
// over, so RefreshItem has to follow.
void MissionObject::Mirror(const MissionObject& row) {
    rewardValue = row.rewardValue;
    verbLabel->SetText(row.verbLabel->Text());
    rewardLabel->SetText(row.rewardLabel->Text());
}

void MissionObject::RefreshItem(const MissionTracker& tracker) const {
    const bool claimable = tracker.IsClaimable();
    collectButtonRoot->SetDisplay(claimable);
    collectButtonAdsRoot->SetDisplay(claimable);
    if (claimable) collectButtonAds->Refresh();
    if (layoutRoot) layoutRoot->SetClass("claimable", claimable);
    if (textRoot) textRoot->SetClass("claimable", claimable);
    rewardLabel->Parent()->SetDisplay(!tracker.collected);
    checkmark->SetDisplay(tracker.collected);
    // A collected mission hides its bar even if its progress falls short of the goal.
    progressBar->SetDisplay(!tracker.IsCompleted() && !tracker.collected);
    progressBar->SetValue(Clamp01(tracker.Progress()));
}

}  // namespace sh
