/*
 * Keeps the list of open seats from the hub's events, and derives from it how fast customers come,
 * whether another may enter, and where each one sits. It also picks the food line a customer
 * should visit next, weighing its stock against its queue. Soon after the scene opens it can ask
 * the restaurant to place some customers inside already, using the helpers here.
 */
#include "game/agents/customers/dining_room.h"

#include "game/agents/customers/line_manager.h"
#include "game/agents/customers/restaurant_customer.h"
#include "game/agents/round_robin.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/item_source.h"
#include "game/items/zones/bot_location.h"
#include "game/player/money/tip_jar.h"
#include "game/player/progress/experience_manager.h"

namespace sh {
namespace {

constexpr float kCustomersPerSeatAndMinute = 4;

/// Seats announce themselves half a second after the scene opens.
constexpr float kPrepopulationDelay = 1;
constexpr int kPrepopulationLevel = 2;
constexpr int kLeastPrepopulated = 2;
constexpr int kSeatsPerPrepopulated = 5;

// A null seat counts as taken, so an unset firstTable or firstBarTable simply falls through to the
// other seats.
bool IsFree(const Ref<BotLocation>& seat) {
    return seat && !seat->IsReserved();
}

}  // namespace

void DiningRoom::Describe(Fields& fields) {
    CustomerSpawner::Describe(fields);
    fields.Optional("foodLines", foodLines)
        .Optional("tipJar", tipJar)
        .Optional("firstTable", firstTable)
        .Optional("firstBarTable", firstBarTable);
}

float DiningRoom::GetTargetCustomersPerMinute() const {
    // Ten tables give 40 customers a minute. Bar seats do not count, and with no table open the
    // rate is 0, which holds the spawner back.
    return kCustomersPerSeatAndMinute * static_cast<float>(tables.all.size());
}

Ref<BotLocation> DiningRoom::GetFreeTable() {
    const auto seat = tables.PickFree(firstTable);
    if (!seat) Log::Error("No free tables");
    return seat;
}

Ref<LineManager> DiningRoom::FindStockedFoodLine(int foodLineIndex) const {
    for (auto i = static_cast<size_t>(foodLineIndex); i < foodLines.size(); ++i) {
        const auto& line = foodLines[i];
        // The waiting count includes those still walking to the line. With three items, two
        // waiters and one on the way, 3 < 3 fails and the search moves on, so every customer sent
        // has an item to expect.
        if (line->IsOpen() && line->GetWaitingCount() < line->Stock()) return line;
    }
    return {};
}

Ref<LineManager> DiningRoom::GetFoodLineManager(int foodLineIndex) const {
    const auto stocked = FindStockedFoodLine(foodLineIndex);
    // From index 1 on, an empty result means that the customer can skip the rest. The first line
    // is not skipped, so an open one is given even when its counter is empty.
    if (stocked || foodLineIndex > 0) return stocked;
    return AnyThat(foodLines, [](const auto& line) { return line->IsOpen(); });
}

void DiningRoom::OnStart() {
    CustomerSpawner::OnStart();
    Hub::on<HubEvent::RegisterBotLocation>(this, &DiningRoom::OnSeatOpened);
    Hub::on<HubEvent::UnregisterBotLocation>(this, &DiningRoom::OnSeatClosed);
    if (prePopulate) After(kPrepopulationDelay, [this] { FillRoom(); });
}

bool DiningRoom::HasRoomFor(const LineManager& firstLine) const {
    // Those with a reservation already hold a seat that is not free, so only the others compete
    // for the free ones. With four free tables, three unreserved customers let another in and four
    // do not.
    if (GetUnreservedCustomersInRestaurant() >= GetSpaceInRestaurant()) return false;
    const auto isEmptyHanded = [](const auto& customer) { return customer->hasEntered && !customer->hasFirstItem; };
    return std::ranges::count_if(Customers(), isEmptyHanded) < firstLine.maxCount;
}

Ref<LineManager> DiningRoom::IfOpen(Ref<LineManager> line) {
    return line && line->IsOpen() ? line : nullptr;
}

Ref<BaseCustomer> DiningRoom::PlaceCustomerAt(Ref<LineManager> line) {
    const auto customer = CreateCustomer();
    customer->TeleportTo(line->GetEndOfTheLinePosition());
    customer->Owner().SetRotation(line->Facing());
    customer->EnterLine(line);
    customer->hasEntered = true;
    return customer;
}

Ref<RestaurantCustomer> DiningRoom::PlaceCustomerWithPlate(const LineManager& platesLine) {
    const auto plates = platesLine.Source();
    // Everything is checked before the customer is created, so that a failure leaves nobody
    // standing in the room.
    if (!plates || !plates->CanPickUp() || foodLines.empty()) return {};
    const auto customer = PlaceCustomerAt(foodLines.front()).As<RestaurantCustomer>();
    customer->GrabItem(*plates);
    customer->hasFirstItem = true;
    customer->nextFoodLineindex = 1;
    return customer;
}

void DiningRoom::OnSeatOpened(Ref<BotLocation> seat) {
    auto& seats = (seat->type == BotLocationType::Table ? tables : barTables).all;
    // A seat that announces itself twice is stored once. A second entry would raise the customer
    // rate and count as a second free seat.
    if (AcceptsSeat(*seat) && !Contains(seats, seat)) seats.push_back(seat);
}

void DiningRoom::OnSeatClosed(Ref<BotLocation> seat) {
    std::erase(tables.all, seat);
    std::erase(barTables.all, seat);
}

void DiningRoom::FillRoom() {
    if (!ExperienceManager::Instance || ExperienceManager::Instance->GetLevel() < kPrepopulationLevel) return;
    // The division drops the remainder: 12 tables give 12 / 5 + 2 = 4 customers.
    Prepopulate(static_cast<int>(tables.all.size()) / kSeatsPerPrepopulated + kLeastPrepopulated);
}

int DiningRoom::Seats::CountFree() const {
    return static_cast<int>(std::ranges::count_if(all, IsFree));
}

Ref<BotLocation> DiningRoom::Seats::PickFree(Ref<BotLocation> first) {
    // The preferred seat is given once, and only while it is free and registered here. Until that
    // happens the other seats are given, and its turn is not used up.
    if (firstHandedOut || !IsFree(first) || !Contains(all, first)) return AnyThat(all, IsFree);
    firstHandedOut = true;
    return first;
}

}  // namespace sh
