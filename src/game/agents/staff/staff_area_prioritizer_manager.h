#pragma once

#include <map>
#include <vector>

#include "game/agents/staff/staff_base.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class ConveyorSource;

/// A circle of the kitchen, and the targets that have been found in it so far.
struct StaffAreaPrioritizerArea {
    Ref<Object> areaCenter;
    float areaRadius = 0;

    std::vector<Ref<WorkerConveyor>> cookersInArea;
    std::vector<Ref<ConveyorSource>> sourcesInArea;
    std::vector<Ref<ItemSink>> foodsinksInArea;

    void Describe(Fields& fields) { fields.Required("areaCenter", areaCenter).Required("areaRadius", areaRadius); }
};

/// Gives the workers of each kind a home area in turn, so that they do not all run to the same machines. Those left
/// over when every area has had an equal number work everywhere, and so does one whose area has nothing open.
class StaffAreaPrioritizerManager : public SingletonMonoBehavior<StaffAreaPrioritizerManager> {
public:
    template <class T>
    using List = std::vector<Ref<T>>;

    std::vector<StaffAreaPrioritizerArea> areas;

    void Describe(Fields& fields) override { fields.Required("areas", areas); }

    void AddStaff(StaffBase& staff);
    void RemoveStaff(StaffBase& staff);
    /// Adds the targets that have become active to the areas they lie in.
    void UpdateAreas();

    // Each gives the list of the worker's area, or else the one handed in.
    List<WorkerConveyor> GetPrioritizedCookers(const List<WorkerConveyor>& allCookers, StaffBase& staff);
    List<ConveyorSource> GetPrioritizedConveyorSources(const List<ConveyorSource>& allSources, StaffBase& staff);
    List<ItemSink> GetPrioritizedFoodSinks(const List<ItemSink>& allSinks, StaffBase& staff);

private:
    void OnCreate() override;
    void OnStart() override;

    template <class T>
    List<T> Prioritize(const List<T>& all, StaffBase& staff, List<T> StaffAreaPrioritizerArea::* inArea);

    std::map<StaffType, List<StaffBase>> workers;
};

}  // namespace sh
