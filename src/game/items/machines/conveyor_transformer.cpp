/*
 * Turns items into products one at a time. HandleItems() polls the sink while the machine is
 * enabled and hands the bottom item to StartWork(), which rides it to the work spot, waits out the
 * work, swaps it for a copy of newItem and puts that under the source's stack. The loop and the
 * work are separate routines with their own handles, and the work handle keeps a second item from
 * starting.
 */
#include "game/items/machines/conveyor_transformer.h"

#include "engine/audio/feedback.h"
#include "engine/render/model.h"
#include "engine/tween/tween.h"
#include "game/items/machines/conveyor_belt.h"
#include "game/items/machines/level_card.h"
#include "game/items/machines/recipe.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {
namespace {

constexpr float kPoll = 0.2f;
constexpr float kBeltMovement = 2.5f;
/// How long a ride on the belt takes, as a share of the work.
constexpr float kTravelShare = 0.2f;

}  // namespace

SH_COMPONENT(ConveyorTransformer);

void ConveyorTransformer::Describe(Fields& fields) {
    Machine::Describe(fields);
    fields.Required("newItem", newItem)
        .Required("operationLocation", operationLocation)
        .Required("stats", stats)
        .Optional("sink", sink)
        .Required("source", source)
        .Required("conveyorBelt", conveyorBelt)
        .Optional("activateDelay", activateDelay)
        .Optional("progressRenderer", progressRenderer)
        .Optional("feedbackPlayer", feedbackPlayer);
}

void ConveyorTransformer::Check(Problems& problems) {
    if (!sink) problems.Add(Origin(), "sink is null");
    if (stats) Recipe::Check(std::array{SinkSetup{sink, 1, {}}}, stats->upgradeData, *this, problems);
}

TileInfoUpgradeData ConveyorTransformer::GetTileInfo() const {
    return TransformerCard(*stats, 1);
}

IPricedStats& ConveyorTransformer::Stats() const {
    return *stats;
}

void ConveyorTransformer::SetSourceAndSinks() {
    source->SetCapacity(stats->GetSourceCapacity());
    // A single sink takes the first of the level's sink capacities.
    if (sink) sink->SetCapacity(stats->GetSinkCapacities().at(0));
}

void ConveyorTransformer::OnEnable() {
    // The loop must not start without a sink, since CheckIfCanStart() uses it untested.
    if (!sink) return Log::Error("sink is null");
    itemLoop = Run(HandleItems());
}

void ConveyorTransformer::OnStart() {
    Machine::OnStart();
    ResetRing();
}

void ConveyorTransformer::OnDisable() {
    itemLoop.Stop();
}

bool ConveyorTransformer::CheckIfCanStart() const {
    // After a quick disable and enable, the old item's work may still be going on beside a new
    // loop; the second test makes that loop wait for it.
    return sink->GetReadyItemCount() > 0 && !work.IsRunning();
}

Routine ConveyorTransformer::HandleItems() {
    co_await NextFrame();
    co_await Seconds(activateDelay);
    while (true) {
        if (CheckIfCanStart()) {
            // A routine of its own, so that it runs to its end when the machine is disabled.
            work = Run(StartWork(sink->GetItem(ItemStack::kBottom)));
            co_await work;
        }
        co_await Seconds(kPoll);
    }
}

Routine ConveyorTransformer::StartWork(Ref<Item> item) {
    const Ref<Object> input = item->Owner();
    // The belt scrolls for as long as the item travels, so both stop together.
    conveyorBelt->Scroll(kBeltMovement, TravelSeconds());
    co_await MoveTo(input, operationLocation->Position(), TravelSeconds()).WithEase(Ease::Linear);

    FillRing();
    if (feedbackPlayer) feedbackPlayer->Play();
    OnImprovingStart(*item);
    co_await Seconds(BaseDuration() / speedBoost);
    // Takes its place and parent from the input, so it has to be made before the input is
    // destroyed.
    const Ref<Item> product = newItem->Copy(input->Position(), input->Rotation(), input->Parent());
    input->Destroy();
    ResetRing();
    if (feedbackPlayer) feedbackPlayer->Stop();
    OnImprovingEnd(*product);

    // With a full source the product waits at the work spot. The work still counts as running
    // meanwhile, so no further input is taken.
    co_await Until([this] { return source->CanReceive(); });
    source->AddItem(product, ItemStack::kBottom);
    // Nothing waits for this scroll; if the next item sets off early, its own scroll replaces it.
    conveyorBelt->Scroll(kBeltMovement, TravelSeconds());
}

float ConveyorTransformer::BaseDuration() const {
    return stats->GetBaseDuration();
}

float ConveyorTransformer::TravelSeconds() const {
    // A base duration of 5 s gives a ride of 1 s, so an item takes 6 s in all. A boost of 2 halves
    // both parts, to 3 s.
    return BaseDuration() * kTravelShare / speedBoost;
}

void ConveyorTransformer::ShowRing(bool shown) {
    if (progressRenderer) progressRenderer->SetEnabled(shown);
}

void ConveyorTransformer::FillRing() {
    if (!progressRenderer) return;
    ShowRing(true);
    // The ring ignores the boost: boosted work is done before it is full.
    TweenValue(progressRenderer, 0.0f, 1.0f, BaseDuration(), [ring = progressRenderer](float fill) {
        ring->value = fill;
    }).WithEase(Ease::Linear);
}

void ConveyorTransformer::ResetRing() {
    if (!progressRenderer) return;
    // At a boost of 2 the ring is only half full when the work ends. Its tween would go on filling
    // it after the reset.
    KillTweens(progressRenderer);
    progressRenderer->value = 0;
    ShowRing(false);
}

}  // namespace sh
