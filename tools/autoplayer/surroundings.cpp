/*
 * Takes stock of the open scene and works out from it what can be bought, where to stand for it
 * and whether the restaurant is done. Look sorts the scene's components into typed lists; the
 * queries filter those lists again on each call, so prices and locks are read fresh while the
 * lists are as old as the last Look. OpenTrigger decides whether a pad counts as open, for offers
 * and for PadOf alike. Offers reads the player's level from ExperienceManager, which must exist by
 * the time a menu pad is open.
 */
#include "autoplayer/surroundings.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/agents/person.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/items/locks/locked_room.h"
#include "game/items/machines/upgrader.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/items/stacks/thrash_bin.h"
#include "game/items/zones/enter_zone.h"
#include "game/items/zones/world_portal.h"
#include "game/player/money/money.h"
#include "game/player/money/money_pile.h"
#include "game/player/money/player_resources.h"
#include "game/player/money/tip_jar.h"
#include "game/player/progress/experience_manager.h"
#include "game/player/progress/hiring_manager.h"
#include "game/player/progress/player_upgrade_manager.h"

namespace sh {
namespace {

// The result tells whether the component was taken, which lets a chain of calls joined by || stop
// at the first list that fits. Listed may be a base of T, so that piles and tip jars can share one
// list.
template <class T, class Listed>
bool AddIf(const Ref<Component>& component, std::vector<Ref<Listed>>& list) {
    const Ref<T> match = component.As<T>();
    if (match) list.emplace_back(match);
    return static_cast<bool>(match);
}

// A zone without a target stands for the object that it sits on itself.
Object& StationOf(const EnterZone& zone) {
    return zone.targetObject ? *zone.targetObject : zone.Owner();
}

// Adds at most one offer, for the level that the row would reach next: at levelIndex 2 the price
// comes from levels[2]. Maxed rows are dropped before that lookup, and a level that the player has
// not reached yet gives no offer.
void AddRow(const ButtonStateData& row, Offer::Kind kind, Object& pad, std::vector<Offer>& offers) {
    if (row.IsMaxed() || row.adsOnly) return;
    const UpgradeLevelData& next = row.levels[row.levelIndex];
    if (next.levelNeeded <= ExperienceManager::Instance->GetLevel()) {
        offers.push_back({kind, next.price2.resolvedValue, pad});
    }
}

void AddMenuOffers(const EnterZone& zone, std::vector<Offer>& offers) {
    std::span<const ButtonStateData> rows;
    // While a hiring station has no employees, its first row alone is offered, as FirstWorker,
    // which is the kind that IsStaffed looks for. An object that is neither sort of station leaves
    // the rows empty and adds nothing.
    if (const auto hiring = StationOf(zone).Get<HiringManager>()) {
        rows = hiring->GetButtonDatas();
        if (hiring->employees.empty()) return AddRow(rows.front(), Offer::Kind::FirstWorker, zone.Owner(), offers);
    } else if (StationOf(zone).Get<PlayerUpgradeStation>()) {
        rows = PlayerUpgradeManager::Instance->GetButtonDatas();
    }
    for (const ButtonStateData& row : rows) AddRow(row, Offer::Kind::StationUpgrade, zone.Owner(), offers);
}

}  // namespace

void Surroundings::Look() {
    *this = {};
    if (PlayerResources::Instance) player = PlayerResources::Instance->Get<Stacker>();
    // Inactive objects are included so that locks and pads that are still hidden get listed; the
    // queries test later whether they are open.
    for (const Ref<Component>& component : Scene::FindAll<Component>(Inactive::Include)) {
        if (const auto bin = component.As<ThrashBin>()) bins.push_back(bin->sink);
        // A component goes into the first list that matches and no other, so the order matters for
        // a type that would fit two of them.
        AddIf<Money>(component, pieces) || AddIf<ItemSource>(component, sources) || AddIf<ItemSink>(component, sinks) ||
            AddIf<LockedRoom>(component, locks) || AddIf<Upgrader>(component, upgraders) ||
            AddIf<EnterZone>(component, zones) || AddIf<MoneyPileBase>(component, hoards) ||
            AddIf<TipJar>(component, hoards) || AddIf<Person>(component, people) ||
            AddIf<WorkerConveyor>(component, cookers);
    }
    std::erase_if(sources, [](const auto& source) { return source->onlyForBots; });
    // This has to wait until the loop is over, since a sink may be met before the bin that owns
    // it. Afterwards no sink is in both lists.
    std::erase_if(sinks, [this](const auto& sink) { return std::ranges::count(bins, sink) > 0; });
}

std::vector<Offer> Surroundings::Offers() const {
    std::vector<Offer> offers;
    for (const auto& lock : locks) {
        if (lock && !lock->IsUnlocked() && OpenTrigger(lock->Owner())) {
            offers.push_back({Offer::Kind::Unlock, lock->GetCurrentPrice(), lock->Owner()});
        }
    }
    for (const auto& pad : upgraders) {
        // A pad whose price is zero or less is not an offer.
        if (pad && OpenTrigger(pad->Owner()) && pad->GetCurrentPrice() > 0) {
            offers.push_back({Offer::Kind::MachineUpgrade, pad->GetCurrentPrice(), pad->Owner()});
        }
    }
    for (const auto& zone : zones) {
        if (zone && OpenTrigger(zone->Owner())) AddMenuOffers(*zone, offers);
    }
    return offers;
}

// Locks count whether or not their pads are open, so this can be above zero while Offers has no
// Unlock in it.
int Surroundings::LocksLeft() const {
    return static_cast<int>(std::ranges::count_if(locks, [](const auto& lock) { return lock && !lock->IsUnlocked(); }));
}

bool Surroundings::IsFinished() const {
    return ExperienceManager::Instance && ExperienceManager::Instance->IsMaxLevel() && LocksLeft() == 0;
}

// Judged by the offers, so a station also passes when its first row is maxed, for ads only or
// above the player's level, because AddRow leaves such a row out.
bool Surroundings::IsStaffed() const {
    return std::ranges::count(Offers(), Offer::Kind::FirstWorker, &Offer::kind) == 0;
}

Ref<Object> Surroundings::PadOf(const Object& station) const {
    for (const auto& zone : zones) {
        // Stations are compared by address, so the very same object is meant and not one like it.
        if (zone && &StationOf(*zone) == &station && OpenTrigger(zone->Owner())) return zone->Owner();
    }
    return {};
}

Ref<Object> Surroundings::PortalPad() const {
    const auto portal = Scene::FindComponent<WorldPortal>();
    return portal ? PadOf(portal->Owner()) : nullptr;
}

// Gives the first live trigger collider and passes over solid ones. The empty result for an
// inactive object or a closed pad tests as false, which is how the callers here use it.
Ref<Collider> OpenTrigger(const Object& object) {
    if (!object.IsActive()) return {};
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->trigger && collider->IsLive()) return collider;
    }
    return {};
}

// The hoard must be a tip jar or a pile: the cast to a reference throws std::bad_cast for anything
// else.
std::int64_t ValueOf(Component& hoard) {
    auto* jar = dynamic_cast<TipJar*>(&hoard);
    return jar ? jar->GetValue() : dynamic_cast<MoneyPileBase&>(hoard).GetValue();
}

bool CanSteer() {
    return FocusHandler::Instance && FocusHandler::Instance->IsDefaultFocus() && Time::Scale() > 0;
}

std::int64_t MoneyInHand() {
    return DataHandler::Instance->GetLong(DataType::Money);
}

}  // namespace sh
