/*
 * Moves a tutorial marker four times a second until the player can afford the goal, then reports
 * the step as done.
 */
#include "game/restaurants/tutorial/takings_guide.h"

#include "engine/physics/physics.h"
#include "game/foundation/saving/data_handler.h"
#include "game/items/locks/locked_room.h"
#include "game/items/stacks/stacker.h"

namespace sh {

SH_COMPONENT(TakingsGuide);

namespace {

constexpr float kPoll = 0.25f;
constexpr float kWholeBar = 30;

}  // namespace

void TakingsGuide::Describe(Fields& fields) {
    fields.Required("player", player).Required("juicer", juicer).Required("counter", counter).Required("goal", goal);
}

Routine TakingsGuide::Guide() {
    do {
        co_await Seconds(kPoll);
        Owner().SetPosition(Flat(NextPlace()));
    } while (!IsGoalInReach());
    if (onDone) onDone();
}

bool TakingsGuide::IsGoalInReach() const {
    // Without a goal, or with one already unlocked, there is nothing to save for, so the step ends
    // instead of waiting forever.
    if (!goal || goal->IsUnlocked()) return true;
    return goal->CanPay() && DataHandler::Instance->GetLong(DataType::Money) >= goal->GetCurrentPrice();
}

Vec3 TakingsGuide::NextPlace() const {
    // Money lying about comes first, then juice in hand, which goes to the counter; with empty
    // hands the player is sent to the juicer.
    const auto money = Use<Physics>().OverlapSphere(player->Position(), kWholeBar, "Money");
    if (!money.empty()) return money.front()->Position();
    return player->GetAllItemCount() > 0 ? counter->Position() : juicer->Position();
}

}  // namespace sh
