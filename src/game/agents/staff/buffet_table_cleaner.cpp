/*
 * Collects dishes from tables until its hands are full or no table needs clearing, then takes them
 * to a sink. ChooseTableSource makes that decision and leaves its pick in `tableSource`;
 * `platesSink` plays the same part for the delivery. Tables close by are tried before the
 * manager's next one.
 */
#include "game/agents/staff/buffet_table_cleaner.h"

#include "engine/physics/physics.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(BuffetTableCleaner);

namespace {

constexpr float kCheckPointRadius = 1.5f;

/// How long it dozes with dishes in its hands before it takes them away.
constexpr double kLongestWaitWithDishes = 5;

}  // namespace

void BuffetTableCleaner::Describe(Fields& fields) {
    StaffRoutine::Describe(fields);
    fields.Optional("nearbyTableMaxDistance", nearbyTableMaxDistance);
}

// Keeps the closest table seen so far while it scans the overlapping colliders: after one at 2.5,
// one at 1.2 replaces it, and a tie keeps the earlier. The result is empty when no table in reach
// has anything to offer.
Ref<ItemSource> BuffetTableCleaner::CheckNearbyTables() const {
    const auto distanceTo = [this](const Ref<ItemSource>& table) { return Distance(table->Position(), Position()); };
    Ref<ItemSource> nearest;
    for (const auto& collider : Use<Physics>().OverlapSphere(Position(), nearbyTableMaxDistance, "Table")) {
        const auto table = collider->Get<ItemSource>();
        if (Offers(table, ItemType::Any) && (!nearest || distanceTo(table) < distanceTo(nearest))) nearest = table;
    }
    return nearest;
}

Task<BuffetTableCleanerState> BuffetTableCleaner::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await GoNear(CommonStaffManager::Instance->tableCleanerCheckPoint, kCheckPointRadius);
            co_return State::ChooseTableSource;
        case State::ChooseTableSource: co_return co_await ChooseTableSource();
        case State::GoToTableSource: co_await ClearTable(tableSource); co_return State::ChooseTableSource;
        case State::ChoosePlatesSink: platesSink = co_await ChooseDirtyPlatesSink(); co_return State::GoToPlatesSink;
        case State::GoToPlatesSink: {
            // The walk is broken off if the sink fills up on the way, and another sink is then
            // chosen.
            const bool arrived = co_await GoTo(platesSink->Position(), [this] { return !HasRoom(platesSink); });
            co_return arrived ? State::DropPlates : State::ChoosePlatesSink;
        }
        case State::DropPlates: co_return co_await DropPlates();
        default: co_return State::End;
    }
}

Task<BuffetTableCleanerState> BuffetTableCleaner::ChooseTableSource() {
    co_await NextFrame();
    co_await NextFrame();
    if (HandsAreFull()) co_return State::ChoosePlatesSink;
    tableSource = CheckNearbyTables();
    // The order matters: when a nearby table was found, the manager is not asked, so `tableSource`
    // is not overwritten and no turn is used up.
    if (tableSource || NextTableNeedsClearing()) co_return State::GoToTableSource;
    if (Carried() > 0) co_return State::ChoosePlatesSink;

    const double start = Time::Now();
    // The hands are empty when this wait begins, so the limit matters only if dishes reach them
    // meanwhile. If it starts at 100, dishes held at 105.1 end it, while empty hands wait on.
    const auto hasHeldDishesLong = [&] { return Time::Now() - start > kLongestWaitWithDishes && Carried() > 0; };
    co_await Idle([&] { return NextTableNeedsClearing() || hasHeldDishesLong(); });
    // Tested again because either condition may have ended the wait. Dishes held too long win over
    // a table found at the same moment; otherwise `tableSource` was set by the last probe.
    co_return hasHeldDishesLong() ? State::ChoosePlatesSink : State::GoToTableSource;
}

Task<BuffetTableCleanerState> BuffetTableCleaner::DropPlates() {
    co_await DropUntilFull(platesSink);
    // Whatever did not fit goes to another sink, and only empty hands lead back to the check
    // point.
    co_return Carried() == 0 ? State::GoToCheckPoint : State::ChoosePlatesSink;
}

// Replaces `tableSource` on every call, with none if the manager finds no dirty table.
bool BuffetTableCleaner::NextTableNeedsClearing() {
    tableSource = CommonStaffManager::Instance->GetNextTableSourceWithPlate();
    return static_cast<bool>(tableSource);
}

}  // namespace sh
