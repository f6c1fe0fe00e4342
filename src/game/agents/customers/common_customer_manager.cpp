/*
 * Brings customers in from the street at the rate the restaurant sets, and hands each one its
 * references before it is started. One routine makes the opening group and then loops: it waits
 * for space in the lobby line, creates a customer, and pauses for a randomised interval. Customers
 * stay in a shared list, which the counts for admission read, until their removal event arrives.
 * That event also gives back the avoidance priority each one drew on creation.
 */
#include "game/agents/customers/common_customer_manager.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "game/agents/agent_priorities.h"
#include "game/agents/customers/customer_look.h"
#include "game/agents/customers/line_manager.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/world/object_pooler.h"
#include "game/player/money/money_emitter.h"

namespace sh {
namespace {

constexpr float kOpeningDelay = 3;
constexpr float kSpawnPoll = 0.1f;
constexpr float kIntervalSpread = 0.3f;
constexpr float kSecondsPerMinute = 60;
constexpr float kLeaveRadius = 5;

Vec3 SomewhereNear(const Object& middle, float radius) {
    return middle.Position() + Util::V3(Random::InsideUnitCircle()) * radius;
}

}  // namespace

void CustomerSpawner::Describe(Fields& fields) {
    fields.Required("customerPrefab", customerPrefab)
        .Required("spawnLocation", spawnLocation)
        .Required("leaveLocation", leaveLocation)
        .Optional("spawnOffsetRadius", spawnOffsetRadius)
        .Optional("initialCustomers", initialCustomers)
        .Optional("prePopulate", prePopulate)
        .Optional("useRandomMaterial", useRandomMaterial)
        .Optional("useRandomColor", useRandomColor)
        .Required("moneyPooler", moneyPooler)
        .Required("lobbyLineManager", lobbyLineManager);
}

// A customer with a reservation is left out even after the meal, because the flag is never
// cleared. One who is walking out therefore does not hold up admission.
int CustomerSpawner::GetUnreservedCustomersInRestaurant() const {
    return static_cast<int>(std::ranges::count_if(customers, [](const auto& customer) {
        return customer && customer->hasEntered && !customer->hasReservedTable;
    }));
}

void CustomerSpawner::OnStart() {
    // The walkable floor is laid while the scene opens, not as a hitch when the first customer comes.
    Use<Navigation>();
    Hub::on<HubEvent::CustomerRemoved>(this, &CustomerSpawner::OnCustomerRemoved);
    Run(Spawn());
}

Ref<BaseCustomer> CustomerSpawner::CreateCustomer() {
    const Vec3 position = SomewhereNear(*spawnLocation, spawnOffsetRadius);
    const Ref<Object> copy = customerPrefab->Owner().Clone(position, Quat(), Owner());
    copy->SetActive(true);
    const auto customer = customers.emplace_back(copy->Get<BaseCustomer>());
    customer->spawner = this;
    customer->agent->avoidancePriority = GetPriority();
    customer->leavePosition = SomewhereNear(*leaveLocation, kLeaveRadius);
    customer->moneyEmitter->pooler = moneyPooler;
    // SetTop reads the torso's present tints, so the look must have made its own choices before
    // this.
    Dress(*customer->look);
    customer->lobbyLineManager = lobbyLineManager;
    // The rule is asked anew on each call, so the answer follows the seats and lines as they are
    // then.
    customer->CanEnterRestaurant = [self = Ref(this)] { return self->CanTakeCustomer(); };
    Introduce(*customer);
    return customer;
}

Routine CustomerSpawner::Spawn() {
    co_await NextFrame();
    co_await NextFrame();
    co_await Seconds(kOpeningDelay);
    for (int i = 0; i < initialCustomers; ++i) CreateCustomer()->StartFromBeginning();
    while (true) {
        // This wait comes before the check, so a full lobby is polled every 0.1 s instead of
        // spinning.
        co_await Seconds(kSpawnPoll);
        if (!lobbyLineManager->IsSpace()) continue;
        CreateCustomer()->StartFromBeginning();
        while (GetTargetCustomersPerMinute() <= 0) co_await Seconds(kSpawnPoll);
        // The loop above ends only on a rate above 0, so this never divides by zero. At 20
        // customers a minute the interval is 3 s, which the spread turns into 2.1 to 3.9 s.
        const float interval = kSecondsPerMinute / GetTargetCustomersPerMinute();
        co_await Seconds(interval * Random::Range(1 - kIntervalSpread, 1 + kIntervalSpread));
    }
}

/// Each cursor moves on by one or two, so that neighbours never match and the order never quite repeats.
void CustomerSpawner::Dress(CustomerLook& look) {
    if (useRandomMaterial) look.SetHairStyle(randomMaterialIndex += Random::Range(1, 3));
    if (useRandomColor) look.SetTop(randomColorIndex += Random::Range(1, 3));
}

void CustomerSpawner::OnCustomerRemoved(Ref<Component> removed) {
    const auto customer = removed.As<BaseCustomer>();
    // The priority is released only if the customer was in this list. A removed component of
    // another kind, another spawner's customer or a repeated event changes nothing.
    if (customer && std::erase(customers, customer) > 0) ReleasePriority(customer->agent->avoidancePriority);
}

int CustomerSpawner::GetPriority() {
    return DrawAgentPriority(agentPriories);
}

void CustomerSpawner::ReleasePriority(int priority) {
    std::erase(agentPriories, priority);
}

}  // namespace sh
