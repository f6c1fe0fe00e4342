/*
 * Drives a server as a state machine: RunState does the work of one state and returns the next.
 * Three routes leave ChooseTask and come back to it, one for each job. Choices travel between
 * states in members: itemsTypes lists what to fetch, sinkIndex tells which cooker sink is next,
 * and barTableSource is the table to clear. The stations come from MexicanStaffManager at the
 * start.
 */
#include "game/restaurants/mexican/baklava_server.h"

#include <array>

#include "game/agents/round_robin.h"
#include "game/agents/staff/drink_staff_manager.h"
#include "game/items/machines/conveyor_source.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/thrash_bin.h"
#include "game/restaurants/mexican/mexican_staff_manager.h"

namespace sh {

SH_COMPONENT(BaklavaServer);

namespace {

constexpr float kTimeout = 2;
constexpr float kPauseWithoutSource = 1;

}  // namespace

void BaklavaServer::OnStart() {
    const MexicanStaffManager& kitchen = *MexicanStaffManager::Instance;
    baklavaCooker = kitchen.baklavaCooker;
    foodSource = baklavaCooker->source;
    foodSink = kitchen.baklavaSink;
    thrashBin = kitchen.thrashBin;
    // Comes last, because the states use the stations taken above.
    StaffRoutine::OnStart();
}

Task<BaklavaServerState> BaklavaServer::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await GoToDrinkCheckPoint();
            // Items still in hand would get mixed up with those of the next job, so they go to the
            // bin first.
            co_return Carried() > 0 ? State::GoToThrashBin : State::ChooseTask;
        case State::ChooseTask: co_return co_await ChooseTask();

        case State::GoToIncredients: co_return co_await GoToIncredients();
        case State::GetIncredients: co_return co_await GetIncredients();
        case State::GoToCookerSink:
            co_await GoTo(baklavaCooker->sinkSetups[sinkIndex].sink->Position());
            co_return State::DropIncredients;
        case State::DropIncredients: co_return co_await DropIncredients();

        case State::GoToFoodSource:
            co_return co_await GoToSource(foodSource, ItemType::Any) ? State::GetFood : State::ChooseTask;
        case State::GetFood:
            co_await PickUpItems(foodSource, ItemType::Any, kTimeout);
            // Empty hands after the pick-up leave nothing to deliver, so another job is chosen.
            co_return Carried() == 0 ? State::ChooseTask : State::GoToFoodSink;
        case State::GoToFoodSink: co_await GoTo(foodSink->Position()); co_return State::DropFood;
        case State::DropFood:
            co_await DropAllItems(foodSink, kTimeout);
            // Goes on serving while there is food to take, without giving the rotation a turn.
            co_return ChooseFoodServing() ? State::GoToFoodSource : State::ChooseTask;

        case State::ChooseTableSource: co_return co_await ChooseTableSource();
        case State::GoToTableSource: co_await ClearDrinkTable(barTableSource); co_return State::ChooseTableSource;
        case State::GoToThrashBin: co_await GoTo(thrashBin->dropZone->Position()); co_return State::DropDirtyCups;
        case State::DropDirtyCups: co_await DropAllItems(thrashBin->sink, kTimeout); co_return State::ChooseTask;

        default: co_return State::End;
    }
}

Task<BaklavaServerState> BaklavaServer::ChooseTask() {
    // Gives up a frame, so that states which finish at once cannot chase each other within a
    // single one.
    co_await NextFrame();
    std::optional<State> first;
    // The predicate keeps its result in first, and the dereference below relies on Idle returning
    // only after a job was found. Each call also moves the rotation on.
    co_await Idle([&] { return (first = ChooseJob()).has_value(); });
    co_return *first;
}

std::optional<BaklavaServerState> BaklavaServer::ChooseJob() {
    struct Job {
        bool (BaklavaServer::*choose)();
        State first;
    };
    static constexpr std::array kJobs{
        Job{&BaklavaServer::ChooseCooker, State::GoToIncredients},
        Job{&BaklavaServer::ChooseFoodServing, State::GoToFoodSource},
        Job{&BaklavaServer::ChooseTableCleaning, State::ChooseTableSource},
    };
    // Moves on even when no job is found. From 0 the first call starts at 1 % 3 = 1, food serving,
    // then tries table cleaning and the cooker; the next call starts with table cleaning.
    ++choosingIndex;
    for (size_t i = 0; i < kJobs.size(); ++i) {
        const Job& job = kJobs[(choosingIndex + i) % kJobs.size()];
        if ((this->*job.choose)()) return job.first;
    }
    return std::nullopt;
}

bool BaklavaServer::ChooseCooker() {
    if (!baklavaCooker->CanReceiveResources()) return false;
    // A yes also prepares the job: the fetching states use up itemsTypes, and the dropping states
    // count sinkIndex from 0.
    sinkIndex = 0;
    itemsTypes.clear();
    // One entry for each sink, in sink order, so two sinks mean two fetches followed by two drops.
    for (const auto& input : baklavaCooker->sinkSetups) itemsTypes.push_back(input.sink->itemType);
    return true;
}

bool BaklavaServer::ChooseFoodServing() {
    return Offers(foodSource, ItemType::Any);
}

bool BaklavaServer::ChooseTableCleaning() {
    const auto needsClearing = [](const Ref<ItemSource>& table) { return kIsActive(table) && table->CanPickUp(); };
    return std::ranges::any_of(DrinkStaffManager::Instance->GetDrinkTableSources(), needsClearing);
}

Task<BaklavaServerState> BaklavaServer::GoToIncredients() {
    // The list must not be empty here; GetIncredients leaves for the cooker as soon as it is.
    const Ref<ConveyorSource> machine = MexicanStaffManager::Instance->GetIncredientSourceWithType(itemsTypes.front());
    if (!machine) {
        Log::Error("No source for {}", EnumName(itemsTypes.front()));
        NoteWaiting();
        co_await Seconds(kPauseWithoutSource);
        // Keeps the job and looks for the machine again after the pause.
        co_return State::GoToIncredients;
    }
    ingredientSource = machine->itemSource;
    co_await GoTo(ingredientSource->Position());
    co_return State::GetIncredients;
}

Task<BaklavaServerState> BaklavaServer::GetIncredients() {
    co_await TakeIngredient(baklavaCooker, itemsTypes.front(), ingredientSource, true);
    // Makes the next kind the front one, which both fetching states work on.
    itemsTypes.erase(itemsTypes.begin());
    co_return itemsTypes.empty() ? State::GoToCookerSink : State::GoToIncredients;
}

Task<BaklavaServerState> BaklavaServer::DropIncredients() {
    co_await DropIngredient(baklavaCooker->sinkSetups[sinkIndex].sink);
    // With two sinks, the index goes to 1 and the server walks to the second; then it reaches 2
    // and the job is over.
    co_return ++sinkIndex < baklavaCooker->sinkSetups.size() ? State::GoToCookerSink : State::ChooseTask;
}

Task<BaklavaServerState> BaklavaServer::ChooseTableSource() {
    co_await NextFrame();
    // Tables are cleared one after another until the hands are full or none is left; then whatever
    // is carried goes to the bin in one trip.
    if (HandsAreFull()) co_return State::GoToThrashBin;
    barTableSource = co_await FindDrinkTableToClear();
    if (barTableSource) co_return State::GoToTableSource;
    co_return Carried() > 0 ? State::GoToThrashBin : State::ChooseTask;
}

}  // namespace sh
