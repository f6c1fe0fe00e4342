/*
 * Moves items between a character's stack and the stations whose triggers it stands in. Entering a
 * trigger records a visit and starts a coroutine that takes from the source or gives to the sink,
 * one item per delay, until the visit ends or transfers are switched off. Both coroutines use the
 * same add and remove methods as outside callers, so carry animation, wobble and the sign for a
 * full stack follow these changes. On the player, upgrades and boosts arrive as hub events and
 * alter the limit and the delay, which running coroutines read afresh on each round.
 */
#include "game/items/stacks/stacker.h"

#include "engine/audio/feedback.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/player_stack_wobbler.h"
#include "game/items/zones/bot_location.h"
#include "game/player/boosts/boost_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "game/screens/missions/mission_manager.h"

namespace sh {
namespace {

// Seconds between two looks at a station while nothing can be moved.
constexpr float kPoll = 0.1f;
/// The last item lands before the sign appears.
constexpr float kSignDelay = 0.5f;

void ReportToMissions(MissionType type, ItemType itemType) {
    if (MissionManager::Instance) MissionManager::Instance->AddSessionEvent(type, itemType);
}

}  // namespace

SH_COMPONENT(Stacker);
SH_COMPONENT(StackerStaff);

void Stacker::Describe(Fields& fields) {
    fields.Required("stackRoot", stackRoot)
        .Optional("isBot", isBot)
        .Optional("manualOnly", manualOnly)
        .Optional("carryAnimationController", carryAnimationController)
        .Optional("playerStackWobbler", playerStackWobbler)
        .Optional("landingSmokeRoot", landingSmokeRoot)
        .Optional("itemTypeWhiteListForAutoStacking", itemTypeWhiteListForAutoStacking)
        .Optional("stackingFeedBack", stackingFeedBack)
        .Optional("stackFullFeedback", stackFullFeedback)
        .Optional("maxStackSign", maxStackSign)
        .Optional("boostEffect", boostEffect)
        .Optional("maxStackSize", maxStackSize)
        .Optional("maxStackSizeInMinLevel", maxStackSizeInMinLevel)
        .Optional("maxStackSizeInMaxLevel", maxStackSizeInMaxLevel)
        .Optional("sinkSpeedUp", sinkSpeedUp)
        .Optional("stackingSpeed", stackingSpeed)
        .Optional("stackingSpeedInMinLevel", stackingSpeedInMinLevel)
        .Optional("stackingSpeedInMaxLevel", stackingSpeedInMaxLevel)
        .Optional("maxPitch", maxPitch)
        .Optional("maxPitchInSize", maxPitchInSize);
}

void Stacker::OnCreate() {
    itemStack.Init(stackRoot, ItemStackType::VerticalStack, ItemStackTransformType::BezierJump);
    if (!carryAnimationController) carryAnimationController = Get<CarryAnimationController>();
    // Read before any playback: PlayStackingFeedback raises the pitch from this value, and a later
    // reading could return one that is already raised.
    if (stackingFeedBack) origPitch = stackingFeedBack->Pitch();
    if (landingSmokeRoot) landingSmokeEffect = landingSmokeRoot->GetAllInChildren<ParticleSystem>();
}

void Stacker::OnStart() {
    if (maxStackSign) maxStackSign->SetActive(false);
    // Bots keep the configured size and speed, and their boost factors stay at 1.
    if (isBot) return;
    ApplyUpgrades();
    Hub::on<HubEvent::PlayerUpgraded>(this, &Stacker::ApplyUpgrades);
    Hub::on<HubEvent::BoostChanged>(this, &Stacker::OnBoostChanged);
    Hub::on<HubEvent::DisableControls>(this, &Stacker::ClearSinkAndSourceHandlers);
    Hub::on<HubEvent::EnableControls>(this, &Stacker::ResumeTransfers);
}

void Stacker::ApplyUpgrades() {
    const Ref<PlayerUpgradeManager> upgrades = PlayerUpgradeManager::Instance;
    if (!upgrades) return;
    const float size = upgrades->GetProgress(PlayerUpgrade::StackSize);
    // The sine lets the early upgrades count for more. Progress 0.5 becomes about 0.71, so between
    // 0.5 and 0.1 seconds the delay is already down to about 0.22.
    const float speed = std::sin(upgrades->GetProgress(PlayerUpgrade::StackingSpeed) * kPi / 2);
    // The cast drops the fraction: halfway from 4 to 35 is 19.5, which gives 19.
    maxStackSize = static_cast<int>(Lerp<float>(maxStackSizeInMinLevel, maxStackSizeInMaxLevel, size));
    stackingSpeed = Lerp(stackingSpeedInMinLevel, stackingSpeedInMaxLevel, speed);
    RefreshMaxSign();
}

void Stacker::OnBoostChanged(BoostType type) {
    if (type == BoostType::PlayerStackingSpeed) stackingSpeedBoost = BoostManager::Instance->GetBoostValue(type);
    if (type == BoostType::PlayerStackSize) {
        stackSizeBoost = BoostManager::Instance->GetBoostValue(type);
        RefreshMaxSign();
    }
    // The effect plays while either boost is above 1, so the end of one does not stop it for the
    // other.
    if (boostEffect) stackingSpeedBoost > 1 || stackSizeBoost > 1 ? boostEffect->Play() : boostEffect->Stop();
}

// Items still in flight count too, so quick pick-ups cannot overshoot the limit before they land.
// The boosted limit is cut to a whole number: 5 at a boost of 1.5 holds 7.
bool Stacker::IsFull() const {
    return maxStackSize >= 1 &&
           GetAllItemCount() >= static_cast<int>(stackSizeBoost * static_cast<float>(maxStackSize));
}

// The item joins the stack before the sound plays, so the pitch already counts it. The smoke waits
// for the callback.
void Stacker::AddItemToStack(Ref<Item> item) {
    itemStack.AddItemToStack(item, ItemStack::kTop, false, [this, item] { PlayLandingSmoke(item); });
    if (playerStackWobbler) playerStackWobbler->Add(item);
    if (!isBot) {
        PlayStackingFeedback();
        ReportToMissions(MissionType::Collect, item->itemType);
    }
    OnStackChanged();
}

Ref<Item> Stacker::RemoveItemFromStack(int index) {
    // Played before the removal, so the pitch still counts the item that is about to leave.
    if (!isBot) PlayStackingFeedback();
    const Ref<Item> item = itemStack.RemoveItemFromStack(index);
    if (playerStackWobbler) playerStackWobbler->Remove(item);
    OnStackChanged();
    return item;
}

Ref<Item> Stacker::RemoveItemFromStack(ItemType itemType) {
    const std::optional<int> index = itemStack.IndexOf(itemType);
    return index ? RemoveItemFromStack(*index) : nullptr;
}

// Makes no sound, and updates the animation and the sign once for the whole batch.
std::vector<Ref<Item>> Stacker::RemoveAllItemsFromStack() {
    const std::vector<Ref<Item>> items = itemStack.RemoveAllItemsFromStack();
    if (playerStackWobbler) {
        for (const Ref<Item>& item : items) playerStackWobbler->Remove(item);
    }
    OnStackChanged();
    return items;
}

void Stacker::OnStackChanged() {
    if (carryAnimationController) carryAnimationController->SetCarryState(GetAllItemCount() > 0);
    RefreshMaxSign();
}

void Stacker::RefreshMaxSign() {
    if (isBot || !maxStackSign) return;
    // Without this, a stack that fills and loses an item within the delay would still get the
    // sign. A stack that stays full starts the wait again, and a sign already showing stays up
    // meanwhile.
    maxSignRoutine.Stop();
    if (!IsFull()) return maxStackSign->SetActive(false);
    maxSignRoutine = After(kSignDelay, [this] { maxStackSign->SetActive(true); });
}

void Stacker::PlayStackingFeedback() {
    if (!stackingFeedBack) return;
    // With a limit of 10, five items give 0.5, which from pitch 1 to 3 plays at 2.
    const float fullness = InverseLerp(0, static_cast<float>(maxPitchInSize), static_cast<float>(GetAllItemCount()));
    stackingFeedBack->SetPitch(Lerp(origPitch, maxPitch, fullness));
    stackingFeedBack->Play();
}

// The particle systems take turns, so with several of them a landing does not restart the smoke of
// the one before. The test for an empty list also keeps the modulo from dividing by zero.
void Stacker::PlayLandingSmoke(Ref<Item> item) {
    if (isBot || landingSmokeEffect.empty()) return;
    // It stays under its root: the item may be destroyed before the smoke has cleared.
    const Ref<ParticleSystem> smoke = landingSmokeEffect[landingSmokeEffectIndex++ % landingSmokeEffect.size()];
    smoke->Owner().SetPosition(item->model->Position());
    smoke->radius = std::max(item->size.x, item->size.y) / 2;
    smoke->Play();
}

void Stacker::OnTriggerEnter(Collider& other) {
    Visit visit{.trigger = other, .source = other.Get<ItemSource>(), .sink = other.Get<ItemSink>(), .transfer = {}};
    // A source takes precedence when the collider has both. One reserved for bots turns the player
    // away, even if there is a sink beside it.
    if (visit.source ? visit.source->onlyForBots && !isBot : !visit.sink) return;
    // In manual mode this starts nothing, but the visit is still recorded so that
    // SetManualOnly(false) can start it later.
    StartTransfer(visit);
    // The first move runs at once, and whoever hears of it may switch the station off.
    if (other.IsLive()) return visits.push_back(visit);
    // The visit is not recorded, so ResumeTransfers cannot restart it.
    visit.transfer.Stop();
}

void Stacker::OnTriggerExit(Collider& other) {
    const auto visit = std::ranges::find(visits, Ref(&other), &Visit::trigger);
    // A trigger that was turned away on entry has no visit.
    if (visit == visits.end()) return;
    visit->transfer.Stop();
    visits.erase(visit);
}

void Stacker::SetManualOnly(bool value) {
    manualOnly = value;
    if (manualOnly) return ClearSinkAndSourceHandlers();
    ResumeTransfers();
}

// Stations whose transfer is still running are left as they are, so a repeated call does not
// double the rate.
void Stacker::ResumeTransfers() {
    for (Visit& visit : visits) StartTransfer(visit);
}

// The visits themselves stay, because ResumeTransfers needs them to go on without a new trigger
// entry.
void Stacker::ClearSinkAndSourceHandlers() {
    for (const Visit& visit : visits) visit.transfer.Stop();
}

void Stacker::StartTransfer(Visit& visit) {
    if (manualOnly || visit.transfer.IsRunning()) return;
    visit.transfer = Run(visit.source ? HandleSource(visit.source) : HandleSink(visit.sink));
}

bool Stacker::WantsItemOf(const ItemSource& source) const {
    // Tested before the peek below, which needs an item to look at. That peek uses the bottom
    // because HandleSource picks up from there.
    if (!source.CanPickUp()) return false;
    const auto& wanted = itemTypeWhiteListForAutoStacking;
    return wanted.empty() || std::ranges::count(wanted, source.PeekItem(ItemStack::kBottom)->itemType) > 0;
}

Routine Stacker::HandleSource(Ref<ItemSource> source) {
    while (source) {
        // Checked before fullness, so the feedback for a full stack plays only when there is
        // something it would have taken. It then repeats at each poll.
        if (!WantsItemOf(*source)) {
            co_await Seconds(kPoll);
        } else if (IsFull()) {
            if (stackFullFeedback) stackFullFeedback->Play();
            co_await Seconds(kPoll);
        } else {
            AddItemToStack(source->PickUpItem(isBot, ItemStack::kBottom));
            if (const auto seat = source->Get<BotLocation>()) seat->Release();
            // A delay of 0.5 seconds at a speed boost of 2 becomes 0.25.
            co_await Seconds(TransferDelay());
        }
    }
}

std::optional<int> Stacker::NextItemFor(const ItemSink& sink) const {
    if (sink.CanReceiveAmount() <= 0) return std::nullopt;
    // Goes down from the highest landed item to the first kind that the sink takes. Items in
    // flight are not in this count and stay on the stack.
    for (int index = GetItemCount() - 1; index >= 0; --index) {
        const Ref<Item> item = itemStack.PeekItemFromStack(index);
        if (item && sink.CanReceiveItemType(item->itemType)) return index;
    }
    return std::nullopt;
}

Routine Stacker::HandleSink(Ref<ItemSink> sink) {
    while (sink) {
        const std::optional<int> index = NextItemFor(*sink);
        if (!index) {
            co_await Seconds(kPoll);
            continue;
        }
        // Taken off the stack first, so that the item is not in the stack and the sink at once.
        const Ref<Item> item = RemoveItemFromStack(*index);
        sink->AddItem(isBot, item);
        if (!isBot) ReportToMissions(MissionType::Serve, item->itemType);
        // A pick-up delay of 0.5 seconds at a sinkSpeedUp of 1.5 gives a third of a second between
        // drops.
        co_await Seconds(TransferDelay() / sinkSpeedUp);
    }
}

}  // namespace sh
