/*
 * Supplies the steps from which a restaurant builds its customer's route: queue, take items, find
 * a seat, eat or drink, pay, tip and leave. The steps share state, so their order matters: items
 * come from the current line's source, a seat must be reserved before anything uses the table, and
 * taking items builds up the bill and tip that are paid later. Sitting down and moving the stack
 * save the old places, and getting up restores them. Long waits are polls, so a customer reacts a
 * fraction of a second after something becomes ready.
 */
#include "game/agents/customers/restaurant_customer.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/agents/customers/customer_look.h"
#include "game/agents/customers/dining_room.h"
#include "game/agents/customers/line_manager.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/session/game_handler.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/player/money/money_emitter.h"
#include "game/player/money/tip_jar.h"

namespace sh {
namespace {

using Moment = CustomerSpeechMomentType;

constexpr float kLinePoll = 0.1f;
constexpr float kCounterPoll = 0.2f;
constexpr float kFoodLinePoll = 0.3f;
constexpr float kSeatPoll = 0.2f;
constexpr float kBarTablePoll = 0.1f;
constexpr float kTakingSeconds = 0.2f;
constexpr float kPauseAtCounter = 0.2f;

constexpr float kToTableSeconds = 0.3f;
constexpr float kToHandSeconds = 0.2f;
const Vec3 kDrinkingTilt{55, 0, -19};
constexpr float kEatingRemarkSeconds = 1;
constexpr float kDrinkingRemarkSeconds = 2;
constexpr std::int64_t kHeartyOrder = 10;  // In reward modifiers.

constexpr float kPayingSeconds = 0.5f;
constexpr float kShareThatNeverTips = 0.5f;
constexpr float kPauseBeforeTip = 0.5f;
constexpr float kPauseAfterTip = 1;

}  // namespace

Routine RestaurantCustomer::WaitInLine(LineSpeech speech) {
    if (speech.atOnce != Moment::None) Say(speech.atOnce);
    Say(speech.later, speech.laterDelay);
    JoinLine();
    while (!IsCalled()) {
        // The customer can reach the head shortly before it is called, and that last moment does
        // not count as waiting.
        if (!currentLinemanager->IsHead(agent)) NoteWaiting();
        co_await Seconds(kLinePoll);
    }
    Say(Moment::None, speech.quietDelay);
}

Routine RestaurantCustomer::QueueAt(Ref<LineManager> line, LineSpeech speech) {
    co_await GoToLine(line);
    co_await WaitInLine(speech);
}

Routine RestaurantCustomer::GetPlate() {
    const Ref<ItemSource> source = currentLinemanager->Source();
    if (!source) {
        Log::Error("{}: Could not find source", ClassName());
        // Leave ends the whole route at its next wait, not only this step, so the caller does not
        // go on without a plate.
        co_return Leave();
    }
    co_await Seconds(kCounterPoll);
    co_await WaitFor([&] { return source->CanPickUp(); }, kCounterPoll);
    GrabItem(*source);
    hasFirstItem = true;
    co_await Seconds(kTakingSeconds);
}

Routine RestaurantCustomer::GetItem(Serving serving) {
    const Ref<ItemSource> source = currentLinemanager->Source();
    if (!source) {
        Log::Error("{}: Could not find source for {}", ClassName(), serving.sourceName);
        if (!serving.name.empty()) Log::Error("{}: Error happened while getting {}", ClassName(), serving.name);
        co_return Leave();
    }
    co_await Seconds(serving.orderingSeconds);
    co_await WaitFor([&] { return source->CanPickUp(); }, kCounterPoll);
    int taken = 0;
    // The first item is taken as soon as one is ready; `plenty` limits only the further ones. With
    // maxItems 3, plenty 2 and three items ready, it takes one, sees two left and takes another,
    // then sees one left and stops. The floor of 1 keeps a `plenty` of 0 from reaching into an
    // empty source.
    do {
        const Ref<Item> item = GrabItem(*source);
        co_await Seconds(kTakingSeconds);
        AddToBill(*item);
    } while (++taken < serving.maxItems && source->GetReadyCount() >= std::max(serving.plenty, 1));
}

Routine RestaurantCustomer::TakeServing(Serving serving) {
    co_await GetItem(serving);
    co_await Seconds(kPauseAtCounter);
}

Task<bool> RestaurantCustomer::GoToNextFoodLine() {
    Ref<LineManager> next;
    // For the first line this waits until one is open. Later on it ends after one look, with or
    // without a line, so a customer who has food does not wait for more.
    co_await WaitFor([&] { return (next = Room().GetFoodLineManager(nextFoodLineindex)) || nextFoodLineindex > 0; },
                     kFoodLinePoll);
    // The old place is given up only after the search, and also when there is no further line. On
    // false the customer stands in no line and can go on to its seat.
    LeaveLine();
    if (!next) co_return false;
    ++nextFoodLineindex;
    co_await GoToLine(next);
    co_return true;
}

Routine RestaurantCustomer::GoToTable(BotLocationType type, Vec3 offset) {
    Ref<BotLocation> seat;
    const auto findSeat = [&] {
        seat = type == BotLocationType::Table ? Room().GetFreeTable() : Room().GetFreeBarTable();
        return static_cast<bool>(seat);
    };
    co_await WaitFor(findSeat, kSeatPoll);
    // The getters only suggest a seat, so it is reserved before the walk. Otherwise another
    // customer could be given the same one meanwhile.
    ReserveTable(seat);
    co_await GoTo(seat->targetLocation->Position() + offset);
}

Routine RestaurantCustomer::WaitForBarTable() {
    // This reserves nothing, so the seat must still be claimed through GoToTable, which waits
    // again if it has gone.
    co_await WaitFor([this] { return Room().GetFreeBarTableAmount() > 0; }, kBarTablePoll);
}

void RestaurantCustomer::ReserveTable(Ref<BotLocation> seat) {
    table = seat;
    seat->Reserve();
    // For a table, this lowers the free seats and the unreserved customers together. Four free
    // with three unreserved become three with two, so the margin that HasRoomFor sees stays the
    // same.
    hasReservedTable = true;
}

Ref<ItemSource> RestaurantCustomer::TableSource() const {
    // Valid only after ReserveTable, which sets the table.
    return table->Get<ItemSource>();
}

void RestaurantCustomer::StandStill() {
    carryAnimationController->SetDisabled(true);
    agent->SetEnabled(false);
}

void RestaurantCustomer::SitDown() {
    // The agent is switched off first, because the customer is now placed directly on the seat and
    // no longer by walking.
    StandStill();
    // Only the first place is kept. A second call would otherwise save the seat as the spot to
    // return to.
    if (!standingPlace) standingPlace = Place::Of(Owner());
    Owner().SetPosition(table->targetLocation->Position());
    Owner().SetRotation(table->targetLocation->Rotation());
}

void RestaurantCustomer::GetUp() {
    // The exchange empties the saved place, so a second call moves nothing. The customer is back
    // where it stood before its agent is switched on again.
    if (const auto place = std::exchange(standingPlace, {})) place->Restore(Owner());
    if (const auto place = std::exchange(stackPlace, {})) place->Restore(*stacker->stackRoot);
    carryAnimationController->SetDisabled(false);
    agent->SetEnabled(true);
}

Routine RestaurantCustomer::EatAtTable(float seconds) {
    SitDown();
    StartEating();
    PutStackOnTable();
    co_await Consume(seconds);
    look->ShowFull();
}

Routine RestaurantCustomer::DrinkAtTable(float seconds) {
    SitDown();
    StartDrinking(kDrinkingRemarkSeconds);
    TakeStackInHand();
    co_await Consume(seconds);
}

Routine RestaurantCustomer::Consume(float duration) {
    co_await Seconds(duration);
    // The carried items go before GetUp brings the stack root back, so the customer does not rise
    // with its meal in hand.
    DestroyCarried();
    GetUp();
    TableSource()->SpawnItem();
    Say(Moment::None);
}

void RestaurantCustomer::StartEating() {
    animator->Play("Eat");
    Say(Moment::Eating);
    // Both remarks are issued now. The delayed one clears the first while the meal goes on.
    Say(Moment::None, kEatingRemarkSeconds);
}

void RestaurantCustomer::StartDrinking(float remarkSeconds) {
    animator->Play("Drink");
    Say(Moment::Drinking);
    Say(Moment::None, remarkSeconds);
}

void RestaurantCustomer::PutStackOnTable() {
    RememberStackPlace();
    PutOnTable(stacker->stackRoot);
}

void RestaurantCustomer::TakeStackInHand(bool tilted) {
    RememberStackPlace();
    TakeInHand(stacker->stackRoot, tilted);
}

void RestaurantCustomer::PutOnTable(Ref<Object> thing) {
    // The thing becomes a child of the stack location, and the move to a local zero then brings it
    // exactly there.
    thing->SetParent(TableSource()->itemStackLocation);
    LocalMoveTo(thing, {}, kToTableSeconds);
}

void RestaurantCustomer::TakeInHand(Ref<Object> thing, bool tilted) {
    thing->SetParent(look->rightHand);
    LocalMoveTo(thing, {}, kToHandSeconds);
    if (tilted) LocalRotateTo(thing, kDrinkingTilt, kToHandSeconds);
}

float RestaurantCustomer::EatingSeconds(float least, float extra) const {
    const std::int64_t modifier = ToMoney(GameHandler::GetRewardModifier());
    // Whole division makes this the same as an order of at least ten modifiers. With a modifier of
    // 3, an order of 30 gives 30 / 10 = 3 and the extra time, while 29 gives 2 and does not. A
    // modifier of 0 would let every order pass, so it is ruled out first. Call this before Pay,
    // which resets the order to 0.
    return modifier > 0 && orderValue / kHeartyOrder >= modifier ? least + extra : least;
}

void RestaurantCustomer::AddToBill(const Item& item) {
    const std::int64_t value = ToMoney(item.Value());
    orderValue += value;
    // Half is rounded down: an item worth 5 adds 5 to the bill and 2 to the tip, which starts at 5
    // and so becomes 7.
    tipValue += value / 2;
}

Routine RestaurantCustomer::Pay(Ref<Object> target, std::optional<int> maxPieces) {
    moneyEmitter->moneyTargetLocation = target;
    // The bill is cleared as it is paid, so a later payment covers only what was added since.
    moneyEmitter->EmitMoney(std::exchange(orderValue, 0), maxPieces.value_or(MoneyEmitter::kDefaultMaxPieces));
    // However often it pays, a customer counts as served once.
    if (!std::exchange(hasPaid, true)) spawner->CountServed();
    co_await Seconds(kPayingSeconds);
}

Routine RestaurantCustomer::LeaveTip() {
    const Ref<TipJar> jar = Room().tipJar;
    // Without an active jar nobody tips, and with one about half do. The others go straight to
    // Leave.
    if (jar && jar->Owner().IsActive() && Random::Value() >= kShareThatNeverTips) {
        co_await GoTo(jar->GetCustomerPosition());
        // The turn lasts as long as the wait below, so the customer faces the jar when it throws.
        // Flattening the direction keeps it upright.
        RotateTo(Owner(), LookRotation(Flat(jar->Position() - Position())), kPauseBeforeTip);
        co_await Seconds(kPauseBeforeTip);
        jar->ThrowMoney(Position(), tipValue);
        co_await Seconds(kPauseAfterTip);
    }
    Leave();
}

DiningRoom& RestaurantCustomer::Room() const {
    // The spawner must be a DiningRoom, as the result of the cast is used unchecked.
    return *spawner.As<DiningRoom>();
}

void RestaurantCustomer::RememberStackPlace() {
    // Moving the stack from the table to the hand keeps the first place, so GetUp returns it to
    // where it was carried.
    if (!stackPlace) stackPlace = Place::Of(*stacker->stackRoot);
}

RestaurantCustomer::Place RestaurantCustomer::Place::Of(const Object& object) {
    // The values are relative to the parent, so a saved stack place still fits after the customer
    // has moved.
    return {object.Parent(), object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
}

void RestaurantCustomer::Place::Restore(Object& object) const {
    // A move still under way would pull the object off again after it is restored. The parent
    // comes next, because the local values below are measured from it.
    KillTweens(object);
    if (object.Parent() != parent) object.SetParent(parent, false);
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);
    object.SetLocalScale(scale);
}

}  // namespace sh
