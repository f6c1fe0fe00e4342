/*
 * Decides what one row of an upgrade menu shows and runs its purchases. Bind attaches the row and
 * its click handlers, Redraw derives the visible parts from levelIndex, spinning and the player's
 * level, and Unbind lets go of the row again. A successful payment only calls the callback given
 * to Bind; levelIndex is not advanced here. Redraw and Spin do nothing without a row, while
 * StopTweens and Unbind need an earlier Bind.
 */
#include "game/player/progress/button_state_data.h"

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/ui.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/hud/resource_ui.h"

namespace sh {

bool ButtonStateData::IsNew(int lastVisitedInLevel) const {
    // IsMaxed is tested first because a finished ladder has no entry at levelIndex. If the step
    // needs level 5 and the last visit was at level 3, it is new from level 5 on, until a visit at
    // level 5 or later.
    return !IsMaxed() && lastVisitedInLevel < levels.at(levelIndex).levelNeeded && !NeedsMoreExperience();
}

bool ButtonStateData::NeedsMoreExperience() const {
    return ExperienceManager::Instance->GetLevel() < levels.at(levelIndex).levelNeeded;
}

bool ButtonStateData::IsOnOffer() const {
    return !IsMaxed() && !spinning && !NeedsMoreExperience();
}

void ButtonStateData::Bind(Element& row, std::string placement, std::function<void()> onBought) {
    element = row;
    rewardedLocation = std::move(placement);
    buy = std::move(onBought);
    priceLabel = row.Require<Label>("Price");
    moneyButton = row.Require<Button>("BuyWithMoney");
    moneyButton->clicked.Add(this, &ButtonStateData::BuyWithMoney);
    adsButton = row.Require<AdsButton>("BuyWithAds");
    adsButton->InitInGame();
    adsButton->clicked.Add(this, &ButtonStateData::BuyWithAds);
}

void ButtonStateData::Unbind() {
    StopTweens();
    moneyButton->clicked.RemoveAll(this);
    adsButton->clicked.RemoveAll(this);
    element = nullptr;
}

void ButtonStateData::StopTweens() {
    adsButton->StopTweens();
}

void ButtonStateData::BuyWithMoney() {
    // The label's short form is what the player agreed to.
    if (enabled && ResourceUI::TryBuyWithMoney(MoneyStringToLong(priceLabel->Text()))) buy();
}

void ButtonStateData::BuyWithAds() {
    if (!enabled) return;
    AdsHandler::Instance->UseRewarded(rewardedLocation, this, [this](bool watched) {
        // Tested again because the answer comes later, when the last step may already have been
        // bought.
        if (watched && !IsMaxed()) buy();
    });
}

void ButtonStateData::RefreshButton(bool isEnabled) {
    enabled = isEnabled;
    Redraw();
}

void ButtonStateData::Redraw() {
    if (!element) return;
    element->Require("DisabledOverlay")->SetDisplay(!enabled);
    element->Require("CheckMark")->SetDisplay(IsMaxed());
    element->Require("Spinner")->SetDisplay(!IsMaxed() && spinning);
    element->Require("ExperienceNeeded")->SetDisplay(!IsMaxed() && !spinning && NeedsMoreExperience());
    moneyButton->SetDisplay(IsOnOffer() && !adsOnly);
    adsButton->SetDisplay(IsOnOffer());
    adsButton->Refresh();
    if (IsOnOffer()) {
        const std::int64_t price = levels.at(levelIndex).price2;
        moneyButton->Require("Disabled")->SetVisible(price > DataHandler::Instance->GetLong(DataType::Money));
        priceLabel->SetText(MoneyToString(price));
    }
    if (const Ref<Label> levelLabel = element->Find<Label>("Level")) {
        // Counts from 1: with no step bought the row says Level 1, and a ladder of 4 steps ends at
        // Level 5 - MAX.
        const int shown = levelIndex + 1;
        levelLabel->SetText(IsMaxed() ? fmt::format("Level {0} - MAX", shown) : fmt::format("Level {0}", shown));
    }
}

void ButtonStateData::Spin(Component& station, float duration) {
    if (IsMaxed() || !element) return;
    spinning = true;
    Ui::Instance->SpinSpinner(element->Require("Spinner"), duration, false);
    // The delay runs on the station, as the row is no component. If the row is unbound meanwhile,
    // the flag is still cleared and Redraw returns early.
    station.After(duration, [this] {
        spinning = false;
        Redraw();
    });
    Redraw();
}

bool HasNewRow(std::span<const ButtonStateData> rows, int lastVisitedInLevel) {
    return std::ranges::any_of(rows, [&](const ButtonStateData& row) { return row.IsNew(lastVisitedInLevel); });
}

}  // namespace sh
