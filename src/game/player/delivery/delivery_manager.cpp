/*
 * Offers delivery orders, tracks their items and deadline, and pays for them. A hook before
 * interstitials checks whether an order is due and queues it for focus; the queued routine picks
 * the items, sends a truck and starts the clock. Arriving items then fill the order's lines while
 * the truck polls for completion. It leaves either paid or, after the deadline, empty, and its
 * departure starts the cooldown. Two saved counters decide whether the introduction is shown and
 * how large orders grow.
 */
#include "game/player/delivery/delivery_manager.h"

#include <set>

#include "engine/audio/feedback.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/element.h"
#include "engine/ui/world_text.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/build_settings.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/items/locks/generic_lock.h"
#include "game/items/stacks/item_data_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/player/delivery/delivery_driver.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/menus/delivery_ui.h"
#include "game/screens/notifications/notification_ui.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {
namespace {

/// The orders shown and filled. An order filled is a reward owed, which waits after the wallet: the count goes after
/// it, so that no kill counts the order without the reward.
constexpr RecordKind kOrdersRecord{"<Restaurant>-DeliveryManager", SaveOrder::Place::Last};

constexpr float kMinute = 60;
/// Seconds after an order's arrival in which no interstitial comes.
constexpr float kQuietAfterOffer = 3;

// The show that introduces the first order.
constexpr float kLookAtSpot = 1.2f;
constexpr float kSpotGrowth = 0.5f;
constexpr float kLingerOnSpot = 1.3f;
constexpr float kFollowTruck = 3;
constexpr float kCameraAfterlife = 5;

/// With more orders completed than this, a new one no longer opens the screen by itself.
constexpr int kExplainedOrders = 1;
constexpr float kScreenDelay = 1.5f;
constexpr float kRewardDelay = 0.2f;
constexpr float kDiscardDelay = 0.1f;

}  // namespace

SH_COMPONENT(DeliveryManager);

void DeliveryOption::Describe(Fields& fields) {
    fields.Required("itemType", itemType).Optional("icon", icon).Required("needEnabled", needEnabled);
}

Image DeliveryOption::Icon() const {
    // Without an icon of its own, an option shows the picture of the model named like its item
    // type.
    return icon ? icon : Image::OfModel(std::string(EnumName(itemType)));
}

void DeliveryManager::SavedData::Describe(Fields& fields) {
    fields.Optional("timesDelivered", timesDelivered).Optional("timesShowed", timesShowed);
}

bool DeliveryManager::SavedData::IsSound() const {
    constexpr int kMoreThanALifetime = 10'000'000;
    // The smaller counter is tested against the lower bound and the larger against the upper,
    // which covers both.
    return std::min(timesDelivered, timesShowed) >= 0 && std::max(timesDelivered, timesShowed) < kMoreThanALifetime;
}

void DeliveryManager::Describe(Fields& fields) {
    fields.Required("driverSpawnLocation", driverSpawnLocation).Required("driverLoadLocation", driverLoadLocation);
    fields.Required("driverExitLocation", driverExitLocation).Required("driverPrefab", driverPrefab);
    fields.Required("deliverySpotModel", deliverySpotModel).Required("deliverySink", deliverySink);
    fields.Required("orderBoard", orderBoard).Optional("baseReward", baseReward);
    fields.Optional("rewardIncomeMinutes", rewardIncomeMinutes)
        .Optional("rewardIncomeMultiplierForFast", rewardIncomeMultiplierForFast)
        .Optional("itemRewardMultiplier", itemRewardMultiplier)
        .Optional("firstLevelToUse", firstLevelToUse)
        .Optional("cooldownAfterAppLaunchMinutes", cooldownAfterAppLaunchMinutes)
        .Optional("cooldownMinutes", cooldownMinutes)
        .Optional("durationToCompleteMinutes", durationToCompleteMinutes)
        .Optional("fastDurationToCompleteMinutes", fastDurationToCompleteMinutes);
    fields.Required("options", options).Optional("locksToUnlock", locksToUnlock);
    fields.Required("focusCameraSpot", focusCameraSpot).Required("focusCameraDriver", focusCameraDriver);
    fields.Optional("rewardingFeedback", rewardingFeedback).Optional("saveDataId", saveDataId);
}

void DeliveryManager::Check(Problems& problems) {
    if (!deliverySink || !orderBoard) return;
    // The white list runs empty when an order is filled or times out, and an empty list must then
    // mean that nothing is accepted.
    if (deliverySink->allowAllIfWhiteListEmpty) problems.Add(Origin(), "the delivery sink takes what is not ordered");

    std::set<ItemType> kinds;
    for (const DeliveryOption& option : options) kinds.insert(option.itemType);
    const std::size_t lines = orderBoard->Root()->Require("ItemsRoot")->Children().size();
    // A repeated item makes the set smaller than the list. `ChooseOrder` relies on distinct items,
    // because it erases a chosen type from its candidates. An order can contain every option, so
    // the board needs a line for each.
    if (kinds.size() != options.size() || kinds.size() > lines) {
        problems.Add(Origin(), fmt::format("delivery options must be different items, and at most {}", lines));
    }
    for (const Ref<GenericLock>& lock : locksToUnlock) {
        if (lock && lock->focusCamera) problems.Add(Origin(), "a delivery's lock would show its camera at every load");
    }
}

std::string DeliveryManager::SaveKey() const {
    return GameHandler::RestaurantName() + saveDataId;
}

// An order counted as delivered has handed its reward over: to the record that owes it, or through it to the wallet.
void DeliveryManager::Save() const {
    GameSaver::Store(kOrdersRecord, SaveKey(), savedData);
}

void DeliveryManager::OnStart() {
    // Both are hidden before the early return, so a build without deliveries shows neither.
    deliverySpotModel->SetActive(false);
    deliverySink->Owner().SetActive(false);
    if (DataHandler::Settings().noDelivery) return;

    deliverySink->OnItemIncoming.Add(this, &DeliveryManager::OnItemIncoming);
    baseReward.Init();
    Hub::on<HubEvent::MarkBeforeInterstitial>(this, &DeliveryManager::OfferOrder);
    savedData = GameSaver::Load<SavedData>(SaveKey()).value_or(SavedData{});
    // Subscribed after loading, so that a save event cannot overwrite the stored counters with
    // defaults.
    Hub::on<HubEvent::SaveData>(this, &DeliveryManager::Save);
    // Until a first order has been shown, the locks and the spot stay as they are; `SpawnOrder`
    // opens them as part of the introduction.
    if (savedData.timesShowed == 0) return;
    GenericLock::UnlockAll(locksToUnlock, false);
    ShowSpotModel();
}

std::vector<ItemType> DeliveryManager::AvailableItems() const {
    std::vector<ItemType> available;
    for (const DeliveryOption& option : options) {
        if (option.needEnabled && option.needEnabled->IsActive()) available.push_back(option.itemType);
    }
    return available;
}

bool DeliveryManager::IsOrderDue() const {
    const Ref<TutorialEventManager> tutorial = TutorialEventManager::Instance;
    // The tutorial holds orders back only while none has been delivered. Without a tutorial
    // manager nothing is held back.
    const bool stillLearning = savedData.timesDelivered == 0 && tutorial && !tutorial->IsTutorialCompletedForLevel();
    return ExperienceManager::Instance->GetLevel() >= firstLevelToUse &&
           Time::Now() >= lastDeliveryEnd + cooldownMinutes * kMinute && !stillLearning &&
           Time::Now() >= cooldownAfterAppLaunchMinutes * kMinute && !currentDriver;
}

void DeliveryManager::OfferOrder() {
    if (orderQueued || !IsOrderDue() || AvailableItems().empty()) return;
    // Focus may be granted much later, so this flag keeps further hooks from queueing a second
    // order. `SendTruck` clears it.
    orderQueued = true;
    FocusHandler::Instance->RequestDelayableFocus([this] { return SpawnOrder(); }, kQuietAfterOffer);
}

Routine DeliveryManager::SpawnOrder() {
    // Remembered at the start because `StartOrder` raises the counter at the end.
    const bool firstEver = savedData.timesShowed == 0;
    if (firstEver) {
        GenericLock::UnlockAll(locksToUnlock, false);
        Hub::emit<HubEvent::EnterFocusCamera>(focusCameraSpot);
        co_await Seconds(kLookAtSpot);
        ShowSpotModel();
    }
    NotificationUI::Instance->AddNotification(NotificationType::DeliveryOrderNew);
    ChooseOrder();
    // Comes after `ChooseOrder`, so the truck never polls an order whose lines are not set.
    SendTruck();
    if (firstEver) co_await FollowFirstTruck();
    if (savedData.timesDelivered <= kExplainedOrders) {
        // The first order has already had its camera show, so only later ones wait before the
        // screen opens.
        if (!firstEver) co_await Seconds(kScreenDelay);
        DeliveryUI::Instance->Open();
    }
    // Last, so that neither the show nor the delay eats into the player's time. `timesShowed` also
    // rises only here; a session that ends during the introduction has not used it up.
    StartOrder();
}

void DeliveryManager::ShowSpotModel() {
    deliverySpotModel->SetActive(true);
    deliverySpotModel->SetLocalScale(0);
    ScaleTo(deliverySpotModel, 1, kSpotGrowth).WithEase(Ease::OutBack);
}

void DeliveryManager::ChooseOrder() {
    std::vector<ItemType> available = AvailableItems();
    const int choices = static_cast<int>(available.size());
    // The upper bound is meant to be exclusive. One available item gives 1 line, two give 1 or 2,
    // and three give 2 or 3.
    const int lines = Random::Range(choices > 2 ? 2 : 1, choices + 1);

    std::vector<ItemType>& chosen = deliverySink->whiteList;
    chosen.clear();
    while (std::ssize(chosen) < lines) {
        chosen.push_back(Random::Pick(available));
        // Taking the pick out of the candidates keeps the lines of an order different.
        std::erase(available, chosen.back());
    }

    // Orders grow with the menu, and with every second one that was completed.
    const int practice = savedData.timesDelivered / 2;
    neededItems.clear();
    for (const ItemType itemType : chosen) {
        // With 3 choices and 4 orders completed, practice is 2 and the range runs from 12 to 18. A
        // draw of 13 over 2 lines gives 13 / 2 + 1 = 7 pieces. The draw is repeated for each line,
        // and the + 1 keeps every amount above zero.
        const int orderSize = Random::Range(choices * (practice + 2), choices * (practice + 4));
        neededItems.push_back({.itemType = itemType, .amount = orderSize / lines + 1});
    }
    Element& itemsRoot = *orderBoard->Root()->Require("ItemsRoot");
    // Reads `neededItems` through `GetNeededDeliveryOptions`, so the lines must be filled in
    // first.
    itemElements = DeliveryUI::InitDeliveryIcons(itemsRoot, GetNeededDeliveryOptions());
    DeliveryUI::SetDeliveryData(itemElements, neededItems);
}

void DeliveryManager::SendTruck() {
    const Ref<Object> truck =
        driverPrefab->Owner().Clone(driverSpawnLocation->Position(), driverSpawnLocation->Rotation());
    currentDriver = truck->Get<DeliveryDriver>();
    // Cleared only once `currentDriver` is set, so one of the two blocks a new offer at any
    // moment.
    orderQueued = false;
    Hub::emit<HubEvent::DeliveryStart>();
}

Routine DeliveryManager::FollowFirstTruck() {
    // The camera gets its target before it is switched to.
    focusCameraDriver->follow = focusCameraDriver->lookAt = currentDriver->Owner();
    co_await Seconds(kLingerOnSpot);
    // Closes the focus camera that `SpawnOrder` opened on the spot; the truck's camera gets its
    // own pair of events.
    Hub::emit<HubEvent::ExitFocusCamera>();
    Hub::emit<HubEvent::EnterFocusCamera>(focusCameraDriver);
    co_await Seconds(kFollowTruck);
    Hub::emit<HubEvent::ExitFocusCamera>();
    // The camera serves only this introduction. The delay leaves it alive for a while after focus
    // has moved away.
    focusCameraDriver->Owner().Destroy(kCameraAfterlife);
}

void DeliveryManager::StartOrder() {
    // The fast bonus is offered only after at least one completed order.
    fastDelivery = savedData.timesDelivered > 0;
    deliveryStarted = Time::Now();
    timer = Run(HandleTimer());
    ++savedData.timesShowed;
}

Routine DeliveryManager::HandleTimer() {
    float remaining = 0;
    do {
        const auto elapsed = static_cast<float>(Time::Now() - deliveryStarted);
        const float fastLeft = fastDurationToCompleteMinutes * kMinute - elapsed;
        // Once lost, the fast bonus does not come back during this order.
        fastDelivery = fastDelivery && fastLeft > 0;
        // Both deadlines count from the same start. With 3 fast and 10 full minutes, the display
        // reaches the fast limit at 180 seconds and goes on with 600 - 180 = 420. While the bonus
        // holds, the remainder is positive, so the loop can end only on the full deadline.
        remaining = fastDelivery ? fastLeft : durationToCompleteMinutes * kMinute - elapsed;
        DeliveryUI::Instance->SetTimers(remaining, fastDelivery);
        co_await Seconds(1);
    } while (remaining > 0);

    // An order filled during the last wait is left to the truck, which will find it complete.
    if (AllItemsDelivered()) co_return;
    // An empty list keeps the sink from taking more items for the expired order.
    deliverySink->whiteList.clear();
    DeliveryUI::Instance->DeliveryEnded();
    // Only sets a flag; the truck acts on it when it is at the loading point and waiting.
    currentDriver->Leave();
}

void DeliveryManager::OnItemIncoming(Ref<Item> item) {
    const auto line = std::ranges::find(neededItems, item->itemType, &DeliveryItemData::itemType);
    if (line == neededItems.end()) return;
    // Items count when they set off for the sink, not when they land. As soon as a line is full
    // its type leaves the white list, so a line of 7 closes with the seventh item still on its
    // way.
    if (++line->currentAmount >= line->amount) std::erase(deliverySink->whiteList, line->itemType);
    DeliveryUI::SetDeliveryData(itemElements, neededItems);
    DeliveryUI::Instance->RefreshDeliveryData();
}

void DeliveryManager::DriverArrived() {
    deliverySink->Owner().SetActive(true);
}

bool DeliveryManager::AllItemsDelivered() {
    const auto isFull = [](const DeliveryItemData& line) { return line.currentAmount >= line.amount; };
    if (!std::ranges::all_of(neededItems, isFull)) return false;
    // More than a query: a filled order stops the clock here, which also freezes `fastDelivery`
    // and with it the reward. The truck's polling is what normally triggers this.
    timer.Stop();
    return true;
}

void DeliveryManager::Pay() {
    // The reward is owed first, so that no kill between the two writes counts the order and leaves nothing to pay.
    DeliveryUI::Instance->EnableCollect();
    ++savedData.timesDelivered;
    // Stored at once instead of with the next save event.
    Save();
    Run(ShowReward());
}

Routine DeliveryManager::ShowReward() {
    if (rewardingFeedback) rewardingFeedback->Play();
    co_await Seconds(kRewardDelay);
    DeliveryUI::Instance->Open();
    DeliveryUI::Instance->DeliveryEnded();
}

void DeliveryManager::DriverLeaving() {
    // Analytics are optional. The event goes out before any of the order's state is reset below.
    if (PemvarHandler::Instance) {
        PemvarHandler::Instance->SendCustomEvent("deliveryEnded",
                                                 {{"timeUsed", static_cast<float>(Time::Now() - deliveryStarted)},
                                                  {"completed", AllItemsDelivered()},
                                                  {"reward", GetRewardAmount()}});
    }
    // The cooldown runs from the truck's departure, whether or not the order was filled.
    lastDeliveryEnd = Time::Now();
    deliverySink->Owner().SetActive(false);
    Run(DiscardLeftovers());
    // Drops only the reference; the truck drives on to the exit and destroys itself there.
    currentDriver = {};
}

Routine DeliveryManager::DiscardLeftovers() {
    const ItemStack& leftovers = deliverySink->GetItemStack();
    // The total includes items that are not ready yet. Ready ones are removed at one per frame,
    // and the loop waits for the others so that nothing stays behind for the next order.
    while (leftovers.GetAllItemCount() > 0) {
        if (leftovers.GetReadyItemCount() > 0) deliverySink->GetItem(ItemStack::kTop)->Owner().Destroy(kDiscardDelay);
        co_await NextFrame();
    }
}

std::int64_t DeliveryManager::GetRewardAmount() const {
    std::int64_t itemPart = 0;
    for (const DeliveryItemData& line : neededItems) {
        const auto value = static_cast<float>(ItemDataManager::Instance->GetValue(line.itemType));
        // Uses the ordered amount, not the delivered one, so progress does not change the reward.
        // Fractions are dropped per line: 0.5 * 7 * 15 = 52.5 adds 52.
        itemPart += static_cast<std::int64_t>(itemRewardMultiplier * static_cast<float>(line.amount) * value);
    }
    // The fast factor scales only the income part; the item and base parts are the same for slow
    // and fast orders.
    const double incomePart = GameHandler::GetIncomeMultiplier() * (FastFactor() * rewardIncomeMinutes);
    const std::int64_t basePart = baseReward;
    return Price::RoundValue(incomePart + static_cast<double>(itemPart) + static_cast<double>(basePart));
}

std::vector<DeliveryOption> DeliveryManager::GetNeededDeliveryOptions() const {
    std::vector<DeliveryOption> needed;
    for (const DeliveryOption& option : options) {
        // The result follows the order of `options`, not the random order of `neededItems`.
        if (std::ranges::count(neededItems, option.itemType, &DeliveryItemData::itemType) > 0) needed.push_back(option);
    }
    return needed;
}

}  // namespace sh
