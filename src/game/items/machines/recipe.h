#pragma once

#include <span>

#include "engine/scene/component.h"

namespace sh {

class ItemSink;
struct TransformerUpgradeData;

/// One ingredient of a dish: where it waits, how many a dish takes, and where they lie in the gathered set.
struct SinkSetup {
    Ref<ItemSink> sink;
    int amountNeed = 1;
    Vec3 firstOffsetInRoot;

    void Describe(Fields& fields);
};

using CookerSinkSetup = SinkSetup;
using WorkerSinkSetup = SinkSetup;

/// What the machines do that make one dish of several ingredients.
namespace Recipe {

/// How long the ingredients take to come together.
inline constexpr float kGatherSeconds = 0.3f;

bool HasAllIngredients(std::span<const SinkSetup> setups);
bool HasRoomForAny(std::span<const SinkSetup> setups);
void SetCapacities(std::span<const SinkSetup> setups, const std::vector<int>& capacities);

/// Takes one dish's ingredients out of their sinks, and starts them moving into a new object at `position`.
Ref<Object> Gather(std::span<const SinkSetup> setups, Vec3 position, Object& machine);

/// Reports levels of the machine's table that take no time, or that leave an ingredient too little room.
void Check(std::span<const SinkSetup> setups, std::span<const TransformerUpgradeData> levels, const Component& machine,
           Problems& problems);

}  // namespace Recipe
}  // namespace sh
