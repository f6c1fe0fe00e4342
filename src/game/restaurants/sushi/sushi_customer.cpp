/*
 * Takes a customer through a visit as a chain of states, where each step does its work and names
 * the next. The first round goes from a belt seat through waiting, taking a dish and eating to
 * Pay. If a tea line is open, a second round goes through that line, a bar table and Pay again.
 * GoToTable and Pay serve both rounds, and `drinkingTea` tells them which one is running. Without
 * a tea line, the first payment leads to the tip.
 */
#include "game/restaurants/sushi/sushi_customer.h"

#include "engine/animation/animator.h"
#include "game/agents/customers/customer_look.h"
#include "game/agents/customers/line_manager.h"
#include "game/items/stacks/item.h"
#include "game/restaurants/sushi/sushi_conveyor.h"
#include "game/restaurants/sushi/sushi_customer_manager.h"

namespace sh {

SH_COMPONENT(SushiCustomer);

namespace {

using Moment = CustomerSpeechMomentType;

constexpr Serving kTea{.name = "tea", .orderingSeconds = 0.5f};
// Added to the seat's position as it is, whichever way the seat faces: a seat at z 4 is approached
// at z 3.5.
const Vec3 kBeforeSeat{0, 0, -0.5f};

constexpr float kComplaintDelay = 10;
constexpr float kTakingDishSeconds = 0.3f;
constexpr float kLeastEatingSeconds = 2.5f;
constexpr float kExtraEatingSeconds = 1.5f;
constexpr float kDrinkingSeconds = 6.5f;

}  // namespace

Task<SushiCustomerState> SushiCustomer::RunState(State current) {
    switch (current) {
        case State::Begin: co_return State::ChooseTable;
        case State::ChooseTable: ChooseTable(); co_return State::GoToTable;
        case State::GoToTable:
            co_await GoTo(table->Position() + kBeforeSeat);
            // False on the way to the belt seat and true on the way to the bar table, since only
            // ChooseTeaLine sets it.
            co_return drinkingTea ? State::DrinkTea : State::WaitForFood;
        case State::WaitForFood: co_await WaitForFood(); co_return State::GetFood;
        case State::GetFood: co_return co_await GetFood();
        case State::Eat: co_await Eat(); co_return State::Pay;
        case State::Pay:
            co_await Pay(table->targetLocation);
            co_return drinkingTea ? State::LeaveTip : State::ChooseTeaLine;
        case State::ChooseTeaLine: co_return co_await ChooseTeaLine();
        case State::GoToTeaLine: co_await GoToLine(teaLine); co_return State::WaitInLine;
        case State::WaitInLine: co_await WaitInLine(kDrinkLineSpeech); co_return State::GetTea;
        case State::GetTea: co_await GetTea(); co_return State::GoToTable;
        case State::DrinkTea: co_await DrinkAtTable(kDrinkingSeconds); co_return State::Pay;
        case State::LeaveTip: co_await LeaveTip(); break;
    }
    co_return current;
}

void SushiCustomer::ChooseTable() {
    const Ref<BotLocation> seat = Room().GetFreeTable();
    if (!seat) {
        Log::Error("No free table found");
        return Leave();
    }
    ReserveTable(seat);
    // The seat stands below its belt in the scene, so the search through its parents finds the
    // belt whose dishes pass it. WaitForFood and GetFood both depend on this.
    sushiConveyor = seat->Owner().GetInParents<SushiConveyor>();
}

Routine SushiCustomer::WaitForFood() {
    Say(Moment::WaitingFood);
    Say(Moment::WaitingFoodLong, kComplaintDelay);
    StandStill();
    co_await NextFrame();
    SitDown();
    animator->Play("WaitSitting");
    co_await WaitFor([this] { return sushiConveyor->IsItemInBelt(*table); }, 0);
    Say(Moment::None);
}

Task<SushiCustomerState> SushiCustomer::GetFood() {
    foodItem = sushiConveyor->GetItemFromBelt(*table);
    co_await NextFrame();
    if (!foodItem) {
        Log::Error("No item found");
        // Going back to wait keeps Eat from running without a dish, as Eat uses `foodItem`
        // unchecked.
        co_return State::WaitForFood;
    }
    // The bill has to be filled here, because Eat destroys the dish before Pay runs.
    for (const Ref<Item>& item : foodItem->GetAllInChildren<Item>()) AddToBill(*item);
    PutOnTable(foodItem);
    co_await Seconds(kTakingDishSeconds);
    co_return State::Eat;
}

Routine SushiCustomer::Eat() {
    StartEating();
    co_await Consume(EatingSeconds(kLeastEatingSeconds, kExtraEatingSeconds));
    foodItem->Destroy();
    look->ShowFull();
}

Task<SushiCustomerState> SushiCustomer::ChooseTeaLine() {
    // The frame passes first, so that nobody takes the last place between the look and the reservation.
    co_await NextFrame();
    teaLine = SushiCustomerManager::Instance->GetFortuneLineManager();
    // No line means no tea: the flag stays false and the visit goes on to the tip.
    drinkingTea = static_cast<bool>(teaLine);
    co_return drinkingTea ? State::GoToTeaLine : State::LeaveTip;
}

Routine SushiCustomer::GetTea() {
    co_await GetItem(kTea);
    co_await WaitForBarTable();
    // The table is reserved before the place in line is given up, so the customer holds the
    // counter until it has somewhere to sit. GoToTable then leads to this table.
    ReserveTable(Room().GetFreeBarTable());
    LeaveLine();
}

}  // namespace sh
