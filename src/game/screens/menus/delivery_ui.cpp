/*
 * Shows a delivery order on the HUD and in its panel, and pays for it once it is complete. The
 * start of a delivery resets the flags and fills the panel, and `SetTimers` then keeps countdown,
 * button and reward up to date. `EnableCollect` records the reward as owed and offers it;
 * `Collect` pays it and settles the debt. A debt still on record when the scene starts goes
 * through the same offer again. The flags `deliveryActive`, `collectable` and `viewOpen` together
 * decide whether the HUD button may appear.
 */
#include "game/screens/menus/delivery_ui.h"

#include "engine/render/virtual_camera.h"
#include "engine/ui/ui_document.h"
#include "game/foundation/core/clock_text.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/owed_reward.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/progress_bar.h"
#include "game/foundation/views/ui.h"
#include "game/screens/hud/money_spawner_ui.h"

namespace sh {
namespace {

constexpr OwedReward kOwed{"-DeliveryUI"};

/// The lime of the green buttons, for "Beat the green clock"; money keeps its own green.
const Color kFastColor = Color::Hex(0xA0EC3C);
const Color kSlowColor{1, 1, 1, 1};

/// Two breaths, a rest, and so on for ever.
void CallForAttention(Ref<Element> button) {
    constexpr float kSwell = 1.2f;
    constexpr float kHalfBreath = 0.35f;
    // Must stay even: the scale goes 1, 1.2, 1, 1.2, 1 and so rests at its normal size. Four
    // halves of 0.35 s make 1.4 s of movement before the rest of 4 s.
    constexpr int kHalfBreaths = 4;
    constexpr float kRest = 4;
    const Tween breathing =
        TweenScale(button, 1, kSwell, kHalfBreath).WithEase(Ease::InOutSine).Loop(kHalfBreaths, LoopType::Yoyo);
    Sequence(button).Append(breathing).Pause(kRest).Loop(kForever);
}

/// A fast order earns its bonus on the whole reward, on top of the one on its income part.
std::int64_t CompletedReward() {
    const DeliveryManager& manager = *DeliveryManager::Instance;
    if (!manager.IsFastDelivery()) return manager.GetRewardAmount();
    // A reward of 200 with a factor of 1.5 becomes 300.
    return ToMoney(static_cast<float>(manager.GetRewardAmount()) * manager.FastFactor());
}

}  // namespace

SH_COMPONENT(DeliveryUI);

void DeliveryUI::Describe(Fields& fields) {
    fields.Optional("focusCamera", focusCamera);
}

void DeliveryUI::OnStart() {
    root = Get<UiDocument>()->Root();
    menu.Attach("DeliveryScreen", root->Require("DeliveryMenu"));
    closeButton = root->Require("CloseButton");
    closeButton->Require<Button>()->clicked.Add(this, &DeliveryUI::Close);

    openButton = root->Require("OpenDeliveryButton");
    notificationDot = openButton->Require("NotificationDot");
    openButton->Require<Button>()->clicked.Add(this, &DeliveryUI::Open);
    openButton->Hide();
    notificationDot->Hide();
    CallForAttention(openButton);

    root->Require<AdsButton>()->InitInGame();
    // Collecting comes before closing, so `collectable` is already false if the closing leads to
    // another look at the button.
    offer.Attach(*this, *menu.Root(), "CompletedReward", "deliveryOrder", [this] {
        Collect();
        Close();
    });
    Hub::on<HubEvent::DeliveryStart>(this, &DeliveryUI::OnDeliveryStart);
    FocusHandler::Instance->OnEnterChanged.Add(this, [this](bool enterAble) {
        viewOpen = !enterAble;
        TryShowOpenButton();
    });
    // Comes last, because it needs the elements, the menu and the offer that are set up above.
    OfferOwedReward();
}

void DeliveryUI::OfferOwedReward() {
    const std::int64_t owed = kOwed.Amount();
    if (owed == 0) return;
    OfferReward(owed);
    // `OfferReward` sets the flag but does not swap the two halves of the panel. After a delivery
    // `DeliveryEnded` does that; here no delivery is running, so it is done by hand.
    RefreshCompletedState();
    Open();
}

// `collectable` has to be cleared before the panel is refreshed, and the icons have to be laid out
// before the data, which is written into the elements that `RefreshDeliveryIcons` stores.
void DeliveryUI::OnDeliveryStart() {
    closeButton->Show();
    deliveryActive = true;
    collectable = false;
    RefreshReward();
    RefreshDeliveryIcons();
    RefreshDeliveryData();
    RefreshCompletedState();
}

void DeliveryUI::Open() {
    menu.Open(this, focusCamera, [this] { root->Require<AdsButton>()->Refresh(); });
}

void DeliveryUI::Close() {
    root->Require<AdsButton>()->StopTweens();
    menu.Close();
}

void DeliveryUI::SetTimers(float timeRemaining, bool fastDelivery) {
    if (timeRemaining > 0) {
        TryShowOpenButton();
    } else {
        openButton->Hide();
    }
    for (const char* name : {"TimerUiLabel", "TimerModalLabel"}) {
        const Ref<Label> label = root->Require<Label>(name);
        // The cast drops the fraction, so 59.9 counts as 59, and a countdown that has run below
        // zero is held at 0.
        label->SetText(MinutesText(std::max(static_cast<int>(timeRemaining), 0)));
        label->SetColor(fastDelivery ? kFastColor : kSlowColor);
    }
    // Read anew with the timer, because the fast bonus and its labels depend on whether the
    // delivery still counts as fast.
    RefreshReward();
}

void DeliveryUI::EnableCollect() {
    OfferReward(CompletedReward());
}

void DeliveryUI::OfferReward(std::int64_t amount) {
    // Put on record before it is shown, so that a reward left on screen can be found by
    // `OfferOwedReward`.
    kOwed.Owe(amount);
    offer.Make(amount);
    notificationDot->Show();
    collectable = true;
    closeButton->Hide();
}

void DeliveryUI::Collect() {
    // Pays the amount that the offer shows at this moment rather than the recorded debt. The debt
    // is struck off only after the money has been handed to the spawner.
    MoneySpawnerUI::Instance->SpawnMoney(RewardOffer::kCoins, offer.ShownAmount());
    kOwed.Settle();
    openButton->Hide();
    notificationDot->Hide();
    collectable = false;
}

void DeliveryUI::DeliveryEnded() {
    deliveryActive = false;
    // With a reward still to collect, panel and button stay as they are, and only the switch to
    // the completed half follows.
    if (!collectable) {
        Close();
        // A panel that still waits for its turn has nothing left to show.
        menu.ReleaseFocus();
        openButton->Hide();
    }
    RefreshCompletedState();
}

void DeliveryUI::TryShowOpenButton() {
    // An uncollected reward keeps the button available after the delivery has ended, but another
    // open screen or the hiding for adverts overrules both reasons to show it.
    openButton->SetDisplay(!viewOpen && (deliveryActive || collectable) && !Ui::HidesForAds());
}

void DeliveryUI::RefreshReward() {
    const DeliveryManager& manager = *DeliveryManager::Instance;
    const float bonusPercent = (manager.rewardIncomeMultiplierForFast - 1) * 100;
    root->Require<Label>("Reward")->SetText(MoneyToString(manager.GetRewardAmount()));
    // A multiplier of 1.5 is shown as "+50%". The format pads to two digits, so 1.05 becomes
    // "+05%".
    root->Require<Label>("RewardMultiplier")->SetText(fmt::format("+{:02.0f}%", bonusPercent));
    root->Require("FastTimerLabelRoot")->SetDisplay(manager.IsFastDelivery());
    root->Require("FastDeliveryInfo")->SetDisplay(manager.IsFastDelivery());
}

void DeliveryUI::RefreshCompletedState() {
    root->Require("UncompletedRoot")->SetDisplay(!collectable);
    root->Require("CompletedRoot")->SetDisplay(collectable);
}

void DeliveryUI::RefreshDeliveryIcons() {
    itemElements =
        InitDeliveryIcons(*root->Require("ItemsRoot"), DeliveryManager::Instance->GetNeededDeliveryOptions());
}

void DeliveryUI::RefreshDeliveryData() {
    SetDeliveryData(itemElements, DeliveryManager::Instance->GetDeliveryData());
}

DeliveryElements DeliveryUI::InitDeliveryIcons(Element& root, const std::vector<DeliveryOption>& options) {
    const std::vector<Ref<Element>> lines = root.Children();
    // Hides the lines of an earlier order too, which may have had more items than this one.
    for (const Ref<Element>& line : lines) line->Hide();

    DeliveryElements elements;
    for (const DeliveryOption& option : options) {
        // The size of the map is the index of the next free line, which holds as long as the
        // options differ in item type. More options than children make `at` throw.
        const Ref<Element> line = lines.at(elements.size());
        line->Show();
        line->Require("Icon")->SetImage(option.Icon());
        elements[option.itemType] = line;
    }
    return elements;
}

void DeliveryUI::SetDeliveryData(const DeliveryElements& elements, const std::vector<DeliveryItemData>& itemData) {
    // A line that cannot be shown is logged and skipped, and the others are still written. The
    // check of the amount also keeps zero out of the division below.
    for (const DeliveryItemData& line : itemData) {
        const auto found = elements.find(line.itemType);
        if (found == elements.end()) {
            Log::Error("Delivery item {} not found", EnumName(line.itemType));
        } else if (line.amount <= 0) {
            Log::Error("Delivery item amount is 0 or less");
        } else {
            found->second->Require<Label>("Amount")->SetText(fmt::format("x {}", line.amount));
            const Ref<ProgressBar> progress = found->second->Find<ProgressBar>();
            // Both sides are cast to keep the fraction: 3 of 4 gives 0.75, where whole numbers
            // would give 0. The bar is optional in the layout.
            if (progress) progress->SetValue(static_cast<float>(line.currentAmount) / static_cast<float>(line.amount));
        }
    }
}

}  // namespace sh
