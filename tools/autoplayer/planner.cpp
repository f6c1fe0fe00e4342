/*
 * Decides what the player should do next by listing possible errands, giving each a worth, and
 * choosing the highest. Most worths are divided by the estimated seconds the errand takes, so near
 * and quick jobs win over distant ones of equal value. Tutorial steps and affordable purchases
 * have fixed worths far above the usual ones. Notes on finished errands feed back into the choice:
 * a place gains worth the longer it goes unvisited, and one that failed is left out for some
 * seconds.
 */
#include "autoplayer/planner.h"

#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/items/zones/bot_location.h"
#include "game/player/boosts/boost_box.h"
#include "game/player/delivery/delivery_manager.h"
#include "game/player/money/money.h"
#include "game/screens/tutorial/tutorial_event_emitter.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {
namespace {

// Worth is counted in items brought to an empty sink.
constexpr float kTutorialWorth = 1000;
constexpr float kPurchaseWorth = 100;
constexpr float kClearedSeatWorth = 1.5f;
constexpr float kOrderedItemWorth = 8;
constexpr float kBoxWorth = 8;
constexpr float kMostMoneyWorth = 8;
constexpr float kDumpingWorth = 0.05f;

/// How many times more urgent a cooker is while the truck waits for its dish.
constexpr float kOrderedCookerUrgency = 4;
/// What is left of money's pull while the truck waits: it will still be there afterwards.
constexpr float kMoneyPullDuringOrder = 0.3f;

constexpr float kRunningSpeed = 7;
constexpr float kSecondsPerStop = 1;
constexpr float kSweepRadius = 6;
/// After this many seconds without a visit, a place is twice as urgent.
constexpr float kPatience = 30;
// Long enough for other errands to be tried before a failed place comes up again.
constexpr float kSecondsAvoided = 10;

// An estimate along the straight line: 14 away gives 1 + 14 / 7 = 3 seconds. It is at least
// kSecondsPerStop, so dividing by it works at distance zero too.
float SecondsFor(Vec3 from, Vec3 to) {
    return kSecondsPerStop + Distance(from, to) / kRunningSpeed;
}

/// An upgrade has to be this many times cheaper than something new to be bought first.
double Reluctance(Offer::Kind kind) {
    // An upgrade for 60 is weighed as 120, so an unlock for 100 comes before it, while an upgrade
    // for 40 would win.
    return kind == Offer::Kind::Unlock || kind == Offer::Kind::FirstWorker ? 1 : 2;
}

// A sink that feeds a source keeps its stock there, so that stack is counted instead of its own.
int StockOf(const ItemSink& sink) {
    return (sink.targetSource ? sink.targetSource->itemStack : sink.itemStack).GetAllItemCount();
}

bool IsDeliveryBay(const ItemSink& sink) {
    return DeliveryManager::Instance && DeliveryManager::Instance->deliverySink.Get() == &sink;
}

bool IsTruckWaiting() {
    return DeliveryManager::Instance && OpenTrigger(DeliveryManager::Instance->deliverySink->Owner());
}

/// How many of that kind the waiting truck still wants, as its board says.
int Ordered(ItemType item) {
    // An order counts only while the truck waits, and kinds that are not on it give 0. A line of 5
    // with 2 delivered gives 3.
    if (!IsTruckWaiting()) return 0;
    const auto& order = DeliveryManager::Instance->GetDeliveryData();
    const auto line = std::ranges::find(order, item, &DeliveryItemData::itemType);
    return line == order.end() ? 0 : line->amount - line->currentAmount;
}

/// How many of that kind the sink still takes.
int RoomFor(const ItemSink& sink, ItemType item) {
    if (!sink.CanReceiveItemType(item)) return 0;
    // The bay is limited by what the order still lacks of this kind, other sinks by their free
    // space.
    return IsDeliveryBay(sink) ? Ordered(item) : RoomIn(sink);
}

/// Each further item matters less than the one before, unless it was ordered.
float WorthOfFilling(const ItemSink& sink, int items) {
    // Three items are worth 3 * ln(1 + 3 / 3), about 2.1, at an empty sink, but only 3 * ln(1 + 3
    // / 12), about 0.7, at one that holds 9. Three ordered items are worth 24 at any stock.
    constexpr float kComfortableStock = 3;
    if (IsDeliveryBay(sink)) return kOrderedItemWorth * static_cast<float>(items);
    const auto stock = static_cast<float>(StockOf(sink));
    return kComfortableStock * std::log1p(static_cast<float>(items) / (kComfortableStock + stock));
}

int FreeHands(const Stacker& player) {
    // The callers return early when the player is full.
    return std::max(player.maxStackSize - player.GetAllItemCount(), 1);
}

bool IsSeat(const ItemSource& source) {
    return static_cast<bool>(source.Get<BotLocation>());
}

const TutorialStep* ActiveStep() {
    return TutorialEventManager::Instance ? TutorialEventManager::Instance->GetActiveStep() : nullptr;
}

/// The object that the tutorial points at.
Ref<Object> TutorialTarget() {
    const TutorialStep* step = ActiveStep();
    if (!step || !step->target) return {};
    // A step may point at an emitter that stands for another object; that object is then the real
    // target.
    const auto emitter = step->target->Get<TutorialEventEmitter>();
    return emitter && emitter->eventSource ? emitter->eventSource : step->target;
}

}  // namespace

// Gives 0 for a closed sink. With a target source of at most 10 items and 4 in stock there is room
// for 6. The difference may also be zero or less, so callers test for a positive number.
int RoomIn(const ItemSink& sink) {
    if (!OpenTrigger(sink.Owner()) || sink.CanReceiveAmount() <= 0) return 0;
    return sink.targetSource ? sink.targetSource->maxItems - StockOf(sink) : sink.CanReceiveAmount();
}

std::optional<ItemType> OnOffer(const ItemSource& source) {
    // Tested first because the peeked item is used without a null check.
    if (!source.CanPickUp() || !OpenTrigger(source.Owner())) return std::nullopt;
    return source.PeekItem(ItemStack::kBottom)->itemType;
}

// Of equal worths the first one added wins, so the order of these calls settles ties.
std::optional<Errand> Planner::Choose() const {
    Errands errands;
    AddTutorialStep(errands);
    AddPurchase(errands);
    AddCollecting(errands);
    AddBoxes(errands);
    AddOrder(errands);
    for (const auto& sink : around.sinks) {
        if (sink) AddCarrying(*sink, errands);
    }
    AddDumping(errands);

    // Applies to tutorial steps and purchases as well, so a failing one cannot block everything
    // else. Each errand added above has to have a place.
    std::erase_if(errands, [this](const Errand& errand) { return IsAvoided(*errand.place); });
    if (errands.empty()) return std::nullopt;
    return *std::ranges::max_element(errands, {}, &Errand::worth);
}

// The offer to save for, whether or not it can be paid yet; callers compare the price with the
// money in hand. A pad that the tutorial points at costs 0 here, so it comes before dearer and
// cheaper offers alike.
std::optional<Offer> Planner::Wish() const {
    const std::vector<Offer> offers = around.Offers();
    if (offers.empty()) return std::nullopt;
    const Ref<Object> target = TutorialTarget();
    return *std::ranges::min_element(offers, {}, [&](const Offer& offer) {
        return offer.place == target && !offer.IsInMenu() ? 0
                                                          : static_cast<double>(offer.price) * Reluctance(offer.kind);
    });
}

void Planner::Note(const Errand& errand, bool succeeded) {
    // Sweeps are timed as a whole, because a collected piece is gone and its own history would say
    // nothing about the next one.
    if (errand.kind == Errand::Kind::Sweep) lastSweep = Time::Now();
    // A failure counts as a visit too, so the place also loses its neglect. Success clears an
    // earlier avoidance.
    if (errand.place) histories[errand.place->Serial()] = {Time::Now(), succeeded ? 0 : Time::Now() + kSecondsAvoided};
}

// The room in all sinks less what is already carried. With room for 4 and 6 in hand it is -2,
// which marks the kind as surplus for AddDumping.
int Planner::Demand(ItemType item) const {
    int room = 0;
    for (const auto& sink : around.sinks) {
        if (sink) room += RoomFor(*sink, item);
    }
    return room - around.player->itemStack.CountType(item, true);
}

int Planner::MissingForOrder(ItemType item) const {
    return Ordered(item) - around.player->itemStack.CountType(item, true);
}

void Planner::AddTutorialStep(Errands& errands) const {
    const Ref<Object> target = TutorialTarget();
    if (!target) return;
    // The step exists here, since there is no target without one.
    switch (ActiveStep()->eventType) {
        case TutorialEventType::SourceUsed:
        case TutorialEventType::TableCleaned:
            if (const auto source = target->Get<ItemSource>(); source && OnOffer(*source) && !around.player->IsFull()) {
                errands.push_back({.kind = Errand::Kind::Touch, .place = target, .worth = kTutorialWorth});
            }
            break;
        case TutorialEventType::Entered:
            if (OpenTrigger(*target)) {
                errands.push_back({.kind = Errand::Kind::Enter, .place = target, .worth = kTutorialWorth});
            }
            break;
        default: break;  // The other errands favour the step's target.
    }
}

void Planner::AddPurchase(Errands& errands) const {
    const std::optional<Offer> wish = Wish();
    if (!wish || wish->price > MoneyInHand()) return;
    // For a menu it is enough to enter the pad: once the menu is open, the autoplayer finds the
    // row by the wish's price and taps it.
    const auto kind = wish->IsInMenu() ? Errand::Kind::Enter : Errand::Kind::Pay;
    errands.push_back({.kind = kind, .place = wish->place, .worth = kPurchaseWorth});
}

void Planner::AddCollecting(Errands& errands) const {
    const Vec3 here = around.player->Position();
    const std::optional<Offer> wish = Wish();
    // At least 1, so that the division below works without a wish or once it can be paid.
    const auto missing = static_cast<float>(std::max<std::int64_t>(wish ? wish->price - MoneyInHand() : 0, 1));
    const float most = kMostMoneyWorth * (IsTruckWaiting() ? kMoneyPullDuringOrder : 1);
    const auto worthOf = [missing, most](std::int64_t value) {
        // With 200 missing, 50 is worth a quarter of the most and 400 no more than the whole.
        // Small sums keep a tenth, so they are still collected when little else is to be done.
        return most * std::clamp(static_cast<float>(value) / missing, 0.1f, 1.0f);
    };

    for (const auto& hoard : around.hoards) {
        if (!hoard || !hoard->IsLive() || ValueOf(*hoard) <= 0) continue;
        const Ref<Object> pad = around.PadOf(hoard->Owner());
        const Ref<Object> place = pad ? pad : hoard->Owner();
        if (!OpenTrigger(*place)) continue;
        const bool isAskedFor = TutorialTarget() == &hoard->Owner();
        // Right after a visit the neglect is 1, which makes the worth 0 and stops the player from
        // going back at once. A place never visited has 2 and keeps the full worth.
        const float worth = isAskedFor ? kTutorialWorth : worthOf(ValueOf(*hoard)) * (Neglect(*place) - 1);
        errands.push_back({.kind = pad ? Errand::Kind::Enter : Errand::Kind::Touch,
                           .place = place,
                           .worth = worth / SecondsFor(here, place->Position())});
    }

    Ref<Money> nearest;
    std::int64_t lying = 0;
    for (const auto& piece : around.pieces) {
        // Avoided pieces are left out here already. Otherwise the nearest one could be avoided and
        // Choose would drop the whole sweep along with it.
        if (!piece || !piece->IsLive() || !piece->IsCollectable() || IsAvoided(piece->Owner())) continue;
        lying += piece->value;
        if (!nearest || Distance(here, piece->Position()) < Distance(here, nearest->Position())) nearest = piece;
    }
    if (!nearest) return;
    // Half right after a sweep, 1.5 after 30 seconds, and growing without a limit, so scattered
    // money is picked up in the end.
    const float neglect = 0.5f + static_cast<float>(Time::Now() - lastSweep) / kPatience;
    // The walk to the nearest piece plus a fixed allowance for gathering the rest, whose total
    // value is counted.
    const float seconds = SecondsFor(here, nearest->Position()) + kSweepRadius / kRunningSpeed;
    errands.push_back(
        {.kind = Errand::Kind::Sweep, .place = nearest->Owner(), .worth = worthOf(lying) * neglect / seconds});
}

void Planner::AddBoxes(Errands& errands) const {
    for (const auto& zone : around.zones) {
        // Only zones that sit inside a boost box count.
        if (!zone || !zone->Owner().GetInParents<BoostBox>() || !OpenTrigger(zone->Owner())) continue;
        const float seconds = SecondsFor(around.player->Position(), zone->Position());
        errands.push_back({.kind = Errand::Kind::Enter, .place = zone->Owner(), .worth = kBoxWorth / seconds});
    }
}

void Planner::AddOrder(Errands& errands) const {
    const Stacker& player = *around.player;
    if (player.IsFull()) return;
    for (const auto& cooker : around.cookers) {
        if (!cooker || !cooker->IsLive()) continue;
        const ItemType dish = cooker->newItem->itemType;
        // What is already in hand has been taken off, and no more counts than the hands can hold.
        const int amount = std::min(MissingForOrder(dish), FreeHands(player));
        // A cooker with nothing ready and ingredients lacking would only keep the player waiting;
        // AddCarrying makes supplying it more urgent instead.
        if (amount <= 0 || (!cooker->source->CanPickUp() && !cooker->CheckIfIncredientsReady())) continue;
        const float seconds = SecondsFor(player.Position(), cooker->source->Position());
        errands.push_back({.kind = Errand::Kind::Await,
                           .place = cooker->source->Owner(),
                           .item = dish,
                           .worth = kOrderedItemWorth * static_cast<float>(amount) / seconds});
    }
}

// Adds up to two sorts of errand for a sink: delivering what is in hand, which has no source, and
// fetching from each suitable source first.
void Planner::AddCarrying(ItemSink& sink, Errands& errands) const {
    const int room = RoomIn(sink);
    if (room <= 0) return;
    const Stacker& player = *around.player;
    const Vec3 here = player.Position();
    const float urgency = Urgency(sink);

    const auto& items = player.itemStack.GetItems();
    const auto fits = [&sink](const Ref<Item>& item) { return sink.CanReceiveItemType(item->itemType); };
    // With urgency 2, an empty sink with room and 3 fitting items in hand, the worth is 2 * 2.1 +
    // 1.5, about 5.7, before the division by time.
    if (const auto inHand = static_cast<int>(std::ranges::count_if(items, fits))) {
        // Emptying the hands is worth something by itself.
        const float worth = urgency * WorthOfFilling(sink, std::min(room, inHand)) + static_cast<float>(inHand) / 2;
        errands.push_back(
            {.kind = Errand::Kind::Carry, .place = sink.Owner(), .worth = worth / SecondsFor(here, sink.Position())});
    }
    // Ordered dishes are fetched through AddOrder, so the bay only receives what is already
    // carried.
    if (player.IsFull() || IsDeliveryBay(sink)) return;

    const auto isDirtySeat = [](const Ref<ItemSource>& source) {
        return source && IsSeat(*source) && OnOffer(*source);
    };
    for (const auto& source : around.sources) {
        const std::optional<ItemType> item = source ? OnOffer(*source) : std::nullopt;
        // A source that this sink fills itself is left out, or items would be carried in a circle.
        // Nothing is fetched that the load in hand already covers.
        if (!item || !sink.CanReceiveItemType(*item) || sink.targetSource == source || Demand(*item) <= 0) continue;
        // Each dirty seat adds one to the count, because Load goes on from table to table, so a
        // trip is valued by all of them and not just the first.
        const auto available =
            IsSeat(*source) ? std::ranges::count_if(around.sources, isDirtySeat) : source->GetReadyCount();
        const int amount = std::min({RoomFor(sink, *item), FreeHands(player), static_cast<int>(available)});
        float worth = urgency * WorthOfFilling(sink, amount);
        // Clearing a seat has a worth of its own, on top of what the sink gains.
        if (IsSeat(*source)) worth += urgency * kClearedSeatWorth * static_cast<float>(amount);
        // Both legs and the loading: 7 to the source, 14 to the sink and 4 items at 0.1 each make
        // 2 + 3 + 0.4 = 5.4 seconds.
        const float seconds = SecondsFor(here, source->Position()) + SecondsFor(source->Position(), sink.Position()) +
                              player.stackingSpeed * static_cast<float>(amount);
        errands.push_back({Errand::Kind::Carry, sink.Owner(), source, *item, worth / seconds});
    }
}

void Planner::AddDumping(Errands& errands) const {
    const Stacker& player = *around.player;
    const auto& items = player.itemStack.GetItems();
    for (const auto& bin : around.bins) {
        if (!bin || !OpenTrigger(bin->Owner())) continue;
        const auto junk = static_cast<float>(std::ranges::count_if(items, [&](const Ref<Item>& item) {
            // Surplus only: kinds that some sink still has room for, beyond what is carried, are
            // kept.
            return bin->CanReceiveItemType(item->itemType) && Demand(item->itemType) < 0;
        }));
        const float share = junk / static_cast<float>(player.maxStackSize);
        // A trip to the bin needs junk worth half the largest stack, for example 3 of 6. The worth
        // is so low that it mostly wins when little useful work remains.
        if (share < 0.5f) continue;
        errands.push_back({.kind = Errand::Kind::Carry,
                           .place = bin->Owner(),
                           .worth = kDumpingWorth * junk * Neglect(bin->Owner())});
    }
}

float Planner::Urgency(const ItemSink& sink) const {
    if (TutorialTarget() == &sink.Owner()) return kTutorialWorth;
    // The order's weight is already in kOrderedItemWorth, so neither neglect nor the cooker's
    // factor is applied again.
    if (IsDeliveryBay(sink)) return 1;
    const auto cooker = sink.Owner().GetInParents<WorkerConveyor>();
    // If the order lacks 3 of a dish and 1 is ready, the sinks of its cooker become four times as
    // urgent; with 3 ready they do not.
    const bool holdsUpOrder = cooker && MissingForOrder(cooker->newItem->itemType) > cooker->source->GetReadyCount();
    return Neglect(sink.Owner()) * (holdsUpOrder ? kOrderedCookerUrgency : 1);
}

// Runs from 1 right after a visit to 2 after 30 seconds, and stops at 5 after 120. A place never
// visited starts at 2, as though it had been left for 30 seconds.
float Planner::Neglect(const Object& place) const {
    constexpr float kMost = 5;
    const auto history = histories.find(place.Serial());
    if (history == histories.end()) return 2;
    return std::min(1 + static_cast<float>(Time::Now() - history->second.lastVisit) / kPatience, kMost);
}

// A place without a history is not avoided, and after a success the stored time is 0, which has
// already passed.
bool Planner::IsAvoided(const Object& place) const {
    const auto history = histories.find(place.Serial());
    return history != histories.end() && Time::Now() < history->second.avoidUntil;
}

}  // namespace sh
