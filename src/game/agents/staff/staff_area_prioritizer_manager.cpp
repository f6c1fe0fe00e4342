/*
 * Narrows a worker's list of targets to those in one circle of the kitchen. UpdateAreas fills the
 * lists of each area at the start, a moment later and whenever a room is unlocked, while AddStaff
 * and RemoveStaff keep the workers of each kind in order of arrival. Prioritize joins the two: a
 * worker's place in that order picks its area anew at each call, so nothing has to be reassigned
 * when someone comes or goes.
 */
#include "game/agents/staff/staff_area_prioritizer_manager.h"

#include "game/agents/round_robin.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/agents/staff/food_filler_staff_manager.h"
#include "game/foundation/core/hub.h"
#include "game/items/machines/conveyor_source.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"

namespace sh {

SH_COMPONENT(StaffAreaPrioritizerManager);

namespace {

using Area = StaffAreaPrioritizerArea;

/// By then the locks have revealed all that was open in the last game.
constexpr float kSecondLookDelay = 1;

template <class T>
void AddThoseInside(const Area& area, const std::vector<Ref<T>>& targets, std::vector<Ref<T>>& inArea) {
    for (const auto& target : targets) {
        // Nothing is taken out again here, so a list can hold targets that have since become
        // inactive. The circles may overlap, and a target then stands in several lists.
        if (!kIsActive(target) || Contains(inArea, target)) continue;
        if (Distance(target->Position(), area.areaCenter->Position()) < area.areaRadius) inArea.push_back(target);
    }
}

}  // namespace

void StaffAreaPrioritizerManager::OnCreate() {
    Instance = this;
    Hub::on<HubEvent::LockedRoomUnlocked>(this, &StaffAreaPrioritizerManager::UpdateAreas);
}

void StaffAreaPrioritizerManager::OnStart() {
    // Rebuilds each area from its centre and radius alone, which empties its three lists before
    // the first look.
    for (Area& area : areas) area = {area.areaCenter, area.areaRadius};
    UpdateAreas();
    After(kSecondLookDelay, [this] { UpdateAreas(); });
}

void StaffAreaPrioritizerManager::AddStaff(StaffBase& staff) {
    auto& colleagues = workers[staff.staffType];
    if (!Contains(colleagues, Ref(&staff))) colleagues.emplace_back(staff);
}

void StaffAreaPrioritizerManager::RemoveStaff(StaffBase& staff) {
    // Those behind the removed worker move up one place, and so may change areas.
    std::erase(workers[staff.staffType], &staff);
}

void StaffAreaPrioritizerManager::UpdateAreas() {
    for (Area& area : areas) {
        if (const auto kitchen = CommonStaffManager::Instance) {
            AddThoseInside(area, kitchen->allCookers, area.cookersInArea);
            AddThoseInside(area, kitchen->incredientsSources, area.sourcesInArea);
        }
        if (const auto counters = FoodFillerStaffManager::Instance) {
            AddThoseInside(area, counters->foodSinks, area.foodsinksInArea);
        }
    }
}

template <class T>
auto StaffAreaPrioritizerManager::Prioritize(const List<T>& all, StaffBase& staff, List<T> Area::* inArea) -> List<T> {
    if (areas.empty()) return all;
    const auto& colleagues = workers[staff.staffType];
    const auto place =
        static_cast<size_t>(std::find(colleagues.begin(), colleagues.end(), &staff) - colleagues.begin());
    // With 7 workers and 3 areas the limit is 7 - 1 = 6: places 0 to 5 get areas 0, 1, 2, 0, 1, 2,
    // and place 6 gets the whole list. A worker who was not registered has a place equal to the
    // size, and gets the whole list too.
    if (place >= colleagues.size() - colleagues.size() % areas.size()) return all;
    const List<T>& own = areas[place % areas.size()].*inArea;
    return std::ranges::any_of(own, kIsActive) ? own : all;
}

auto StaffAreaPrioritizerManager::GetPrioritizedCookers(const List<WorkerConveyor>& allCookers, StaffBase& staff)
    -> List<WorkerConveyor> {
    return Prioritize(allCookers, staff, &Area::cookersInArea);
}

auto StaffAreaPrioritizerManager::GetPrioritizedConveyorSources(const List<ConveyorSource>& allSources,
                                                                StaffBase& staff) -> List<ConveyorSource> {
    return Prioritize(allSources, staff, &Area::sourcesInArea);
}

auto StaffAreaPrioritizerManager::GetPrioritizedFoodSinks(const List<ItemSink>& allSinks, StaffBase& staff)
    -> List<ItemSink> {
    return Prioritize(allSinks, staff, &Area::foodsinksInArea);
}

}  // namespace sh
