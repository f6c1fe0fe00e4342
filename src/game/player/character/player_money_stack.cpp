/*
 * Keeps a pile of money models in step with the player's money. Money events move `currentCount`,
 * the target, and the models follow later: gains are cloned in one go after a delay, losses come
 * off the top one by one. Adding and removing both read the target at the moment they act, so
 * overlapping events settle on the newest value.
 */
#include "game/player/character/player_money_stack.h"

#include "game/foundation/core/hub.h"
#include "game/player/money/money.h"

namespace sh {
namespace {

/// The time that collected pieces take to reach the player.
constexpr float kGrowDelay = 0.3f;
constexpr float kRemoveInterval = 0.02f;
/// Spending takes models off this much more slowly than earning puts them on.
constexpr int kUnitsPerRemoval = 3;
const Vec3 kStackedEuler{0, 90, 0};

}  // namespace

SH_COMPONENT(PlayerMoneyStack);

void PlayerMoneyStack::Describe(Fields& fields) {
    fields.Required("moneyRoot", moneyRoot).Required("moneyPrefab", moneyPrefab);
    fields.Optional("disableTrails", disableTrails).Optional("moneyHeight", moneyHeight);
    fields.Optional("moneyLength", moneyLength).Optional("moneyWidth", moneyWidth);
    fields.Optional("stackMaxHeight", stackMaxHeight).Optional("stackMaxLanes", stackMaxLanes);
    fields.Optional("itemPickUpMultiplier", itemPickUpMultiplier).Optional("moneyPerUnit", moneyPerUnit);
    fields.Optional("maxModels", maxModels);
}

void PlayerMoneyStack::OnStart() {
    moneyPerUnit.Init();
    Hub::on<HubEvent::MoneyChange>(this, &PlayerMoneyStack::OnMoneyChange);
}

/// Rounds up, so that any money at all shows.
std::int64_t PlayerMoneyStack::UnitsOf(std::int64_t money) {
    // The floor of 1 keeps the division valid. With 10 per unit, 25 gives (25 + 9) / 10 = 3 units.
    const std::int64_t unit = std::max<std::int64_t>(moneyPerUnit, 1);
    return std::min<std::int64_t>((money + unit - 1) / unit, maxModels);
}

void PlayerMoneyStack::OnMoneyChange(std::int64_t total) {
    const std::int64_t before = std::exchange(oldValue, total);
    // A negative value means no total is known yet, so the first event only sets the baseline.
    if (before < 0) return;
    if (total > before) {
        currentCount += UnitsOf(total - before) * itemPickUpMultiplier;
        After(kGrowDelay, [this] { AddMoney(); });
    } else {
        // With a multiplier of 1 and at least 9 models counted, losing 9 units takes off 9 / 1 / 3
        // + 1 = 4.
        currentCount -= std::min(currentCount, UnitsOf(before - total)) / itemPickUpMultiplier / kUnitsPerRemoval + 1;
    }
    // Caps the pile by what the new total is worth, so a total of 0 empties it.
    const std::int64_t most = std::min<std::int64_t>(UnitsOf(total) * itemPickUpMultiplier, maxModels);
    currentCount = std::max<std::int64_t>(std::min(currentCount, most), 0);
    // A removal already under way rereads `currentCount` on each pass, so a second one would only
    // double the pace.
    if (!removing.IsRunning()) removing = Run(RemoveMoney());
}

void PlayerMoneyStack::AddMoney() {
    while (std::ssize(monies) < currentCount) {
        monies.push_back(moneyPrefab->Owner().Clone(moneyRoot));
        monies.back()->Get<Money>()->SetTrail(!disableTrails);
    }
    ArrangeMonies();
}

Routine PlayerMoneyStack::RemoveMoney() {
    while (std::ssize(monies) > currentCount) {
        monies.back()->Destroy();
        monies.pop_back();
        ArrangeMonies();
        co_await Seconds(kRemoveInterval);
    }
}

void PlayerMoneyStack::ArrangeMonies() {
    const int count = static_cast<int>(monies.size());
    const auto lanesInUse = static_cast<float>(std::min(count / stackMaxHeight + 1, stackMaxLanes));
    const Vec3 cell(moneyWidth, moneyHeight, -moneyLength);
    for (int index = 0; index < count; ++index) {
        // Fills a column upward, then the next lane, then a row further along z. With height 4 and
        // 2 lanes, index 5 of 6 is column 1, level 1, row 0; index 8 would start row 1.
        const int column = index / stackMaxHeight;
        const Vec3 place(column % stackMaxLanes, index % stackMaxHeight, column / stackMaxLanes);
        monies[index]->SetLocalPosition(cell * (place - kRight * (lanesInUse - 1) / 2.0f));
        monies[index]->SetLocalEuler(kStackedEuler);
    }
}

}  // namespace sh
