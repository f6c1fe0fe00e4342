/*
 * Carries out one errand at a time as coroutines that steer the finger and wait for the world to
 * react. Most errands first step onto the place's trigger and then stand while items or money
 * move, while a sweep walks from piece to piece. Every wait has a time limit or a check for being
 * stuck, so an errand that gets nowhere ends and its result can be noted.
 */
#include "autoplayer/legwork.h"

#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "game/foundation/core/money_receiver.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/player/money/money.h"

namespace sh {
namespace {

constexpr float kCornerReach = 0.45f;
constexpr float kSecondsStuck = 1.5f;
constexpr float kSecondsPerPath = 0.5f;
/// How long it runs on after first touching a trigger, so as not to stand on its very edge.
constexpr float kRunIn = 0.15f;
constexpr float kSecondsForAPad = 4;
constexpr float kSecondsForADish = 3;
constexpr float kLongestSweep = 8;
constexpr float kNearby = 7;

// The deadline is fixed when this is called. The wait does not tell which of the two ended it, so
// callers that need to know test the condition again.
Wait UntilOrAfter(double seconds, std::function<bool()> condition) {
    return Until([deadline = Time::Now() + seconds, condition = std::move(condition)] {
        return condition() || Time::Now() >= deadline;
    });
}

}  // namespace

Task<bool> Legwork::Do(Errand errand) {
    switch (errand.kind) {
        case Errand::Kind::Carry: co_return co_await Carry(errand);
        case Errand::Kind::Await: co_return co_await Await(errand.place, errand.item);
        case Errand::Kind::Sweep: co_return co_await Sweep(errand.place);
        case Errand::Kind::Pay: co_return co_await Pay(errand.place);
        case Errand::Kind::Touch:
        case Errand::Kind::Enter: break;
    }
    if (!co_await StepOnto(errand.place)) co_return false;
    // A menu that opens ends the errand from outside.
    co_await Seconds(errand.kind == Errand::Kind::Enter ? kSecondsForAPad / 2 : 0.3f);
    // An Enter that gets this far has stood for two seconds without being stopped by a menu or a
    // change of scene, so it counts as failed and its place is avoided for a while.
    co_return errand.kind == Errand::Kind::Touch;
}

Task<bool> Legwork::Carry(Errand errand) {
    if (errand.source) {
        if (!co_await StepOnto(errand.source->Owner())) co_return false;
        co_await Load(errand.item);
    }
    const Ref<ItemSink> sink = errand.place ? errand.place->Get<ItemSink>() : nullptr;
    // Delivery is over when the sink is gone, takes no more, or nothing in the hands fits it.
    const auto isDone = [this, sink] {
        const auto fits = [&](const Ref<Item>& item) { return sink->CanReceiveItemType(item->itemType); };
        return !sink || sink->CanReceiveAmount() <= 0 ||
               std::ranges::none_of(around.player->itemStack.GetItems(), fits);
    };
    co_await UntilOrAfter(0.5, [this] { return around.player->GetItemCount() > 0; });
    // Coming away from the source with empty hands still counts as success, so the sink is not
    // avoided for it.
    if (errand.source && around.player->GetAllItemCount() == 0) co_return true;
    if (!co_await StepOnto(errand.place)) co_return false;
    co_await StandWhileItemsMove(isDone);
    co_return true;
}

Task<bool> Legwork::Await(Ref<Object> output, ItemType dish) {
    if (!co_await StepOnto(output)) co_return false;
    const auto hasEnough = [this, dish] { return around.player->IsFull() || planner.MissingForOrder(dish) <= 0; };
    co_await StandWhileItemsMove(hasEnough, kSecondsForADish);
    // Any dish of the kind in hand is a success, even when fewer came than the order lacks.
    co_return around.player->itemStack.ContainsType(dish, true);
}

// Gathers one kind of item from source after source, as with dishes on several tables. Each round
// stands until the hands or the demand are satisfied or the nearest source on offer is elsewhere,
// then walks there.
Routine Legwork::Load(ItemType item) {
    const auto hasEnough = [this, item] { return around.player->IsFull() || planner.Demand(item) <= 0; };
    for (;;) {
        co_await StandWhileItemsMove([&] {
            const Ref<ItemSource> source = NextSource(item);
            const Ref<Collider> trigger = source ? OpenTrigger(source->Owner()) : nullptr;
            return hasEnough() || !trigger || !StandsIn(*trigger);
        });
        const Ref<ItemSource> source = NextSource(item);
        // Still standing at the nearest source means that the items stopped coming, so waiting on
        // is pointless. The trigger needs no null test, because NextSource returns only sources
        // that OnOffer found open.
        if (hasEnough() || !source || StandsIn(*OpenTrigger(source->Owner()))) co_return;
        if (!co_await StepOnto(source->Owner())) co_return;
    }
}

Ref<ItemSource> Legwork::NextSource(ItemType item) const {
    Ref<ItemSource> nearest;
    float shortest = kNearby;
    for (const auto& source : around.sources) {
        // The limit starts at kNearby and shrinks with each find. A source with nothing on offer
        // compares unequal to any item, so it is skipped too.
        if (!source || Distance(Here(), source->Position()) >= shortest || OnOffer(*source) != item) continue;
        shortest = Distance(Here(), source->Position());
        nearest = source;
    }
    return nearest;
}

// Waits for one change of the item count after another, up or down, so it serves loading and
// unloading alike. With a stacking speed of 0.2 and patience of 0.5, it gives up after 0.7 seconds
// without a change, and after 15 seconds at the latest.
Routine Legwork::StandWhileItemsMove(std::function<bool()> isDone, float patience) {
    constexpr float kLongestStand = 15;
    const double deadline = Time::Now() + kLongestStand;
    while (!isDone() && Time::Now() < deadline) {
        const int before = around.player->GetAllItemCount();
        const auto hasMoved = [&] { return around.player->GetAllItemCount() != before; };
        co_await UntilOrAfter(around.player->stackingSpeed + patience, hasMoved);
        if (!hasMoved()) co_return;
    }
}

Task<bool> Legwork::Sweep(Ref<Object> first) {
    const auto isLying = [](const Ref<Money>& piece) { return piece && piece->IsLive() && piece->IsCollectable(); };
    const double deadline = Time::Now() + kLongestSweep;
    for (Ref<Money> piece = first->Get<Money>(); piece;) {
        // A piece is reached when it no longer lies there. Getting stuck fails the sweep only on
        // the first piece; later on, something has already been collected.
        if (!co_await WalkTo(piece->Position(), [&] { return !isLying(piece); }))
            co_return &piece->Owner() != first.Get();
        // Tested only between pieces, so the last walk may run past the limit.
        if (Time::Now() >= deadline) break;
        piece = nullptr;
        float shortest = kNearby;
        for (const auto& other : around.pieces) {
            if (!isLying(other) || Distance(Here(), other->Position()) >= shortest) continue;
            shortest = Distance(Here(), other->Position());
            piece = other;
        }
    }
    co_return true;
}

Task<bool> Legwork::Pay(Ref<Object> pad) {
    if (!co_await StepOnto(pad)) co_return false;
    const Ref<IMoneyReceiver> receiver = pad ? pad->Get<IMoneyReceiver>() : nullptr;
    // A receiver that disappeared counts as paid, since a purchase may remove its own pad.
    const auto isPaid = [receiver] { return !receiver || receiver->GetCurrentPrice() <= 0; };
    co_await UntilOrAfter(kSecondsForAPad, isPaid);
    co_return isPaid();
}

Task<bool> Legwork::StepOnto(Ref<Object> place) {
    const Ref<Collider> trigger = place ? OpenTrigger(*place) : nullptr;
    if (!trigger) co_return false;
    std::optional<double> entered;
    co_await WalkTo(trigger->Owner().ToWorld(trigger->center), [&] {
        if (!trigger || !trigger->IsLive()) return true;
        // The time of first contact is kept, so the walk goes on toward the centre for kRunIn
        // seconds more.
        if (!entered && StandsIn(*trigger)) entered = Time::Now();
        return entered && Time::Now() >= *entered + kRunIn;
    });
    finger.Lift();
    // A trigger that closed or vanished on the way also counts as reached; callers test again what
    // they need from the place.
    co_return entered || !trigger || !trigger->IsLive();
}

// Steers until the condition holds, and gives false when stuck. It leaves the finger down, so a
// caller that wants to stand still has to lift it.
Task<bool> Legwork::WalkTo(Vec3 goal, std::function<bool()> isThere) {
    std::vector<Vec3> corners;
    double pathTime = -kSecondsPerPath;
    double progressTime = Time::Now();
    Vec3 progressPoint = Here();
    for (; !isThere(); co_await NextFrame()) {
        // Progress means getting more than 1 away from the last marked point. Pushing against a
        // wall or circling on the spot for 1.5 seconds therefore counts as stuck.
        if (Distance(Here(), progressPoint) > 1) {
            progressPoint = Here();
            progressTime = Time::Now();
        }
        if (Time::Now() > progressTime + kSecondsStuck) co_return false;
        if (Time::Now() >= pathTime + kSecondsPerPath) {
            pathTime = Time::Now();
            corners = Use<Navigation>().FindPath(Here(), Flat(goal)).corners;
            corners.push_back(goal);
            // Reversed, the next corner is at the back, where it is cheap to remove. The path's
            // first corner is dropped as the starting point. Without a path only the goal was in
            // the list, so the list ends up empty and the walk heads straight for the goal.
            std::ranges::reverse(corners);
            corners.pop_back();
        }
        while (corners.size() > 1 && Distance(Flat(corners.back()), Here()) < kCornerReach) corners.pop_back();
        const Vec3 ahead = Flat(corners.empty() ? goal : corners.back()) - Here();
        // Full speed until the last stretch is within 1, then slower with the distance: 0.4 away
        // gives 0.4 of the top speed, which avoids overshooting.
        finger.Steer(corners.size() > 1 || SquaredLength(ahead) > 1 ? Normalized(ahead) : ahead);
    }
    co_return true;
}

bool Legwork::StandsIn(const Collider& trigger) const {
    return std::ranges::any_of(
        trigger.Touching(), [this](const Ref<Collider>& other) { return &other->Owner() == &around.player->Owner(); });
}

Vec3 Legwork::Here() const {
    return Flat(around.player->Position());
}

}  // namespace sh
