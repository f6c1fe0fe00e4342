/*
 * Runs a delivery truck as a chain of states, from the drive to the loading point to its own
 * destruction at the exit. Entering a state starts a routine, and that routine sets the next state
 * as its last act. The truck tells the delivery manager when it arrives, is paid for and leaves,
 * and polls it to learn whether the order is filled; the manager can only ask it to leave through
 * a flag.
 */
#include "game/player/delivery/delivery_driver.h"

#include "engine/audio/feedback.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/item_sink.h"
#include "game/player/delivery/delivery_manager.h"

namespace sh {
namespace {

constexpr float kTargetScatter = 0.1f;
constexpr float kDrivePoll = 0.1f;
constexpr float kManoeuvre = 0.5f;  ///< Seconds for lining up, opening the lid, or getting ready to go.
constexpr float kLidSlam = 0.3f;
constexpr float kFirstLook = 1;
constexpr float kWaitPoll = 0.2f;
constexpr float kLoadInterval = 0.1f;

}  // namespace

SH_COMPONENT(DeliveryDriver);

void DeliveryDriver::Describe(Fields& fields) {
    fields.Required("itemStackRoot", itemStackRoot).Required("honkFeedback", honkFeedback);
    fields.Optional("honkIntervallWhileWaiting", honkIntervallWhileWaiting).Required("boxLid", boxLid);
    fields.Optional("boxLidClosedRotation", boxLidClosedRotation).Required("list", list);
}

void DeliveryDriver::OnCreate() {
    agent = Get<NavAgent>();
    itemStack.Init(itemStackRoot, ItemStackType::VerticalStack, ItemStackTransformType::BezierJump);
}

void DeliveryDriver::OnStart() {
    // The open angle is taken from the scene, so it must be read before the lid is closed.
    boxLidOpenRotation = boxLid->LocalEuler();
    boxLid->SetLocalEuler(boxLidClosedRotation);
    Hub::on<HubEvent::LevelUpStart>(this, [this] { levelUp = true; });
    Hub::on<HubEvent::LevelUpEnd>(this, [this] { levelUp = false; });
    // Set before the first `SetState`, since this callback is what starts the routines.
    stateMachine.OnChange = [this](DeliveryDriverState state) { OnStateChange(state); };
    stateMachine.SetState(DeliveryDriverState::Begin);
}

void DeliveryDriver::OnStateChange(DeliveryDriverState state) {
    using enum DeliveryDriverState;
    switch (state) {
        case Begin: stateMachine.SetState(GoToLoadPoint); break;
        // The enumerators brought in above hide the methods of the same names, hence `this->` in
        // these calls.
        case GoToLoadPoint: Run(this->GoToLoadPoint()); break;
        case WaitForItems: Run(this->WaitForItems()); break;
        case PickUpItems: Run(this->PickUpItems()); break;
        case GoToExit: Run(this->GoToExit()); break;
        case End: Owner().Destroy(); break;
    }
}

Routine DeliveryDriver::GoTo(Vec3 position, std::function<bool()> interruptCallback, bool addRandomPosition) {
    agent->SetEnabled(true);
    if (addRandomPosition) position += Vec3{Random::Value(), 0, Random::Value()} * kTargetScatter;
    agent->SetDestination(position);
    agent->SetStopped(false);
    // Gives the agent a frame with its new destination before its arrival is first tested.
    co_await NextFrame();
    // Being within twice the stopping distance also counts as there: with 0.5, the drive ends less
    // than about 1 away.
    while (!agent->HasArrived() && Distance(Position(), position) > 2 * agent->stoppingDistance) {
        agent->SetStopped(interruptCallback && interruptCallback());
        // An interrupted drive leaves the agent stopped; the next `GoTo` releases it again.
        if (agent->IsStopped()) break;
        co_await Seconds(kDrivePoll);
    }
}

Routine DeliveryDriver::GoToLoadPoint() {
    const Ref<Object> loadPoint = DeliveryManager::Instance->driverLoadLocation;
    honkFeedback->Play();
    co_await GoTo(loadPoint->Position(), {}, true);
    // Off before the turn, so that the agent does not steer against the rotation.
    agent->SetEnabled(false);
    co_await RotateTo(Owner(), loadPoint->Rotation(), kManoeuvre);
    DeliveryManager::Instance->DriverArrived();
    co_await LocalRotateTo(boxLid, boxLidOpenRotation, kManoeuvre);
    stateMachine.SetState(DeliveryDriverState::WaitForItems);
}

Routine DeliveryDriver::WaitForItems() {
    const Ref<DeliveryManager> manager = DeliveryManager::Instance;
    honkFeedback->Play();
    co_await Seconds(kFirstLook);
    float sinceHonk = 0;
    // A `Leave` that came during the drive is noticed here. `AllItemsDelivered` also stops the
    // order's timer once it returns true.
    while (!manager->AllItemsDelivered() && !shouldLeave) {
        sinceHonk += kWaitPoll;
        if (sinceHonk > honkIntervallWhileWaiting) {
            if (!levelUp) honkFeedback->Play();
            // Reset even when the horn was kept silent, so a honk missed during a level-up is not
            // made up for; the next one is a full interval away.
            sinceHonk = 0;
        }
        co_await Seconds(kWaitPoll);
    }
    // Asked again because either condition may have ended the loop. A filled order wins over a
    // request to leave.
    stateMachine.SetState(manager->AllItemsDelivered() ? DeliveryDriverState::PickUpItems
                                                       : DeliveryDriverState::GoToExit);
}

Routine DeliveryDriver::PickUpItems() {
    const Ref<SelectiveItemSink> sink = DeliveryManager::Instance->deliverySink;
    // Pays before loading, so the reward does not wait for the items to jump across.
    DeliveryManager::Instance->Pay();
    while (sink->GetReadyItemCount() > 0) {
        itemStack.AddItemToStack(sink->GetItem(ItemStack::kTop));
        co_await Seconds(kLoadInterval);
    }
    co_await Seconds(kManoeuvre);
    stateMachine.SetState(DeliveryDriverState::GoToExit);
}

Routine DeliveryDriver::GoToExit() {
    ScaleTo(list, 0, kManoeuvre);
    // Only an empty truck shuts its lid; a loaded one drives off with it open.
    if (itemStack.GetAllItemCount() == 0) co_await LocalRotateTo(boxLid, boxLidClosedRotation, kLidSlam);
    // From here on the manager no longer counts this truck as its current one, though it still has
    // to drive to the exit.
    DeliveryManager::Instance->DriverLeaving();
    co_await GoTo(DeliveryManager::Instance->driverExitLocation->Position(), {}, true);
    stateMachine.SetState(DeliveryDriverState::End);
}

}  // namespace sh
