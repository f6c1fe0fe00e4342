/*
 * Makes a carried stack sway with its carrier's speed by shifting the items' models, never the
 * items themselves. Add and Remove maintain a list in order of adding, and OnUpdate leans each
 * entry by its place in it, so items must be added from the bottom up. A removed item stays listed
 * for a moment while it swings back to its rest position.
 */
#include "game/items/stacks/player_stack_wobbler.h"

#include "game/items/stacks/item.h"

namespace sh {
namespace {

constexpr float kReleaseSeconds = 0.2f;
constexpr float kNoiseRow = 0.3f;

// The k-th item from the bottom leans by a share that grows evenly, plus a bend that compounds.
constexpr float kBendGrowth = 1.08f;
// At k = 10 the bend is 1.08^10 - 1, about 1.16. The sideways factor is then 1.2 + 1.16 = 2.36 and
// the backward one 0.36 + 1.16 = 1.52, both times the lean.
constexpr float kSidewaysPerItem = 0.12f;
constexpr float kBackwardsPerItem = 0.036f;
constexpr float kSpeedPerItem = 0.3f;

}  // namespace

SH_COMPONENT(PlayerStackWobbler);

void PlayerStackWobbler::Describe(Fields& fields) {
    fields.Optional("maxDisplacementPer10Items", maxDisplacementPer10Items)
        .Optional("maxSpeedToMaxWobble", maxSpeedToMaxWobble);
}

void PlayerStackWobbler::Add(Ref<Item> item) {
    // Taken up again while it swings back, an item keeps the rest position it had.
    const auto known = std::ranges::find(entries, item, &Entry::item);
    // The model may be displaced at this moment, so reading its position again would make the sway
    // permanent.
    const Vec3 rest = known == entries.end() ? item->model->LocalPosition() : known->restPosition;
    if (known != entries.end()) entries.erase(known);
    entries.push_back({item, rest, std::nullopt});
}

void PlayerStackWobbler::Remove(Ref<Item> item) {
    const auto entry = std::ranges::find(entries, item, &Entry::item);
    // The entry is only marked here; DropReleased erases it once the time is up.
    if (entry != entries.end()) entry->releaseTime = Time::Now() + kReleaseSeconds;
}

void PlayerStackWobbler::DropReleased() {
    const auto isReleased = [](const Entry& entry) { return entry.releaseTime && Time::Now() >= *entry.releaseTime; };
    for (const Entry& entry : entries) {
        // The swing back may not have finished in time, so the model is put exactly at rest before
        // its entry goes.
        if (entry.item && isReleased(entry)) entry.item->model->SetLocalPosition(entry.restPosition);
    }
    std::erase_if(entries, [&](const Entry& entry) { return !entry.item || isReleased(entry); });
}

void PlayerStackWobbler::OnUpdate() {
    // A frame without elapsed time would divide by zero in the speed.
    if (Time::Delta() <= 0) return;
    // This also clears out destroyed items, which the loop below relies on when it dereferences
    // them.
    DropReleased();
    const float speed = glm::length(Flat(Position() - lastPlayerPosition)) / Time::Delta();
    lastPlayerPosition = Position();
    // Speed counts only up to maxSpeedToMaxWobble: at half of it the lean is half the maximum, and
    // beyond it the lean grows no further.
    const float lean = std::min(speed / maxSpeedToMaxWobble, 1.0f) * maxDisplacementPer10Items / 10;
    // Noise from 0 to 1 is stretched to -1 to 1, so the stack drifts smoothly to either side.
    const float sideways = lean * (2 * PerlinNoise(kNoiseRow, static_cast<float>(Time::Now())) - 1);

    float k = 0;
    for (const Entry& entry : entries) {
        const float bend = std::pow(kBendGrowth, k) - 1;
        const Vec3 sway{sideways * (kSidewaysPerItem * k + bend), 0, -lean * (kBackwardsPerItem * k + bend)};
        const Vec3 target = entry.releaseTime ? entry.restPosition : entry.restPosition + sway;
        Object& model = *entry.item->model;
        // Higher items may move faster, as they have further to go. The step is scaled by frame
        // time, so the pace does not depend on the frame rate.
        const float step = (1 + kSpeedPerItem * k + bend / 2) * Time::Delta();
        model.SetLocalPosition(MoveTowards(model.LocalPosition(), target, step));
        ++k;
    }
}

}  // namespace sh
