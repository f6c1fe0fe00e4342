/*
 * Runs one offer from `Make` to a single payment through `onCollected`. `Attach` must come first,
 * as it binds the label, the buttons and that callback. `state` guards each way in: a tap on
 * collect finishes at once, while a watched advert doubles the sum and counts the label up before
 * `Finish`. `CutShort` jumps over that counting.
 */
#include "game/screens/hud/reward_offer.h"

#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/ui_util.h"

namespace sh {

void RewardOffer::Attach(Component& owner, Element& root, std::string_view labelName, std::string advertPlacement,
                         std::function<void()> callback) {
    screen = owner;
    placement = std::move(advertPlacement);
    onCollected = std::move(callback);
    label = root.Require<Label>(labelName);
    collectRoot = root.Require("CollectButton");
    doublingRoot = root.Require("CollectButtonAds");
    doublingButton = doublingRoot->Require<AdsButton>();

    collectRoot->Require<Button>()->clicked.Add(this, [this] {
        onCollectClicked.Emit();
        Collect();
    });
    doublingButton->clicked.Add(this, &RewardOffer::AskForAdvert);
}

void RewardOffer::Make(std::int64_t amount) {
    state = State::Offered;
    multiplier = 1;
    label->SetText(MoneyToString(amount));
    ShowButtons(true);
    doublingButton->Refresh();
}

void RewardOffer::Collect() {
    if (state == State::Offered) Finish();
}

void RewardOffer::CutShort() {
    if (state != State::CountingUp) return;
    // The count must stop before `Finish`, or its own callback would pay a second time. The label
    // gets the final sum first, as `ShownAmount` reads it from there.
    countingUp.Stop();
    KillTweens(label);
    label->SetText(MoneyToString(doubledAmount));
    Finish();
}

std::int64_t RewardOffer::ShownAmount() const {
    return MoneyStringToLong(label->Text());
}

// Hidden buttons keep their room, so that the sum does not jump while it counts up.
void RewardOffer::ShowButtons(bool shown) {
    collectRoot->SetVisible(shown);
    doublingRoot->SetVisible(shown);
}

void RewardOffer::AskForAdvert() {
    if (state != State::Offered || !AdsHandler::Instance) return;
    AdsHandler::Instance->UseRewarded(placement, this, [this](bool watched) {
        // The sum may have been collected plainly while the advert ran, so the state is checked
        // again.
        if (watched && state == State::Offered) Double();
    });
}

void RewardOffer::Double() {
    state = State::CountingUp;
    multiplier = 2;
    // Capped before multiplying, so the doubled sum stays within `kLargestAmount`. A label that
    // shows 150 gives 300.
    doubledAmount = std::min(ShownAmount(), kLargestAmount / multiplier) * multiplier;
    ShowButtons(false);
    countingUp = screen->Run(UiUtil::IncreaseRewardLabel(static_cast<float>(multiplier), label, [this] { Finish(); }));
}

void RewardOffer::Finish() {
    // Set before the callback, so that collecting again from within it does nothing.
    state = State::Collected;
    doublingButton->StopTweens();
    onCollected();
}

}  // namespace sh
