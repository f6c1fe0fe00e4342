#pragma once

#include "game/items/machines/machine.h"

namespace sh {

class ConveyorBelt;
class ConveyorTransformerStats;
class Feedback;
class Item;
class ItemSink;
class ItemSource;
class Model;

/// Carries each item of its sink to a work spot, turns it into a new one, and puts that under its output stack.
class ConveyorTransformer : public Machine {
public:
    Ref<Item> newItem;
    Ref<Object> operationLocation;
    Ref<ConveyorTransformerStats> stats;
    Ref<ItemSink> sink;  ///< A `Cooker` has a list instead.
    Ref<ItemSource> source;
    Ref<ConveyorBelt> conveyorBelt;
    float activateDelay = 2;       ///< Seconds from enabling to the first item.
    Ref<Model> progressRenderer;   ///< A ring that fills during the work.
    Ref<Feedback> feedbackPlayer;  ///< Plays for as long as the work lasts.

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;
    TileInfoUpgradeData GetTileInfo() const override;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    IPricedStats& Stats() const override;
    void ApplyLevel() override { SetSourceAndSinks(); }
    /// Gives the output and the inputs the capacities of the current level.
    virtual void SetSourceAndSinks();

    virtual bool CheckIfCanStart() const;
    /// The input has reached the work spot.
    virtual void OnImprovingStart(Item& /*input*/) {}
    /// The product has taken its place.
    virtual void OnImprovingEnd(Item& /*product*/) {}

    Routine StartWork(Ref<Item> item);
    float BaseDuration() const;
    void ShowRing(bool shown);

private:
    Routine HandleItems();
    float TravelSeconds() const;
    void FillRing();
    void ResetRing();

    RoutineHandle itemLoop;
    RoutineHandle work;
};

}  // namespace sh
