#pragma once

#include <functional>
#include <limits>

#include "game/agents/person.h"

namespace sh {

class ItemSink;
class StaffSpeechBubbleTrigger;
class WorkerConveyor;
enum class ItemType;

/// A worker's kind. The area prioritiser spreads the workers of each kind over the kitchen.
enum class StaffType { PlatesFiller, TableCleaner, CookerFiller, BuffetFiller, DrinkFiller, MoneyCollector };

/// A hired worker: its show as a candidate, its upgrades, and the steps that every job is made of.
/// A template has this component disabled; hiring calls `Initiate`.
class StaffBase : public Person {
public:
    StaffType staffType = StaffType::PlatesFiller;
    int maxCarryCapacity = 2;
    float speedInMinLevel = 4;
    float speedInMaxLevel = 6;

    void Describe(Fields& fields) override;

    /// Puts it to work. Later calls do nothing.
    virtual void Initiate(bool instant);
    bool IsInitiated() const { return initiated; }
    virtual void SetSpeedLevel(int speedLevel, int maxSpeedLevel);
    virtual void SetCapacityLevel(int capacityLevel);

    /// Drops a candidate from the sky to where it stands; it then waves.
    void Land();
    void Wait();
    void Cheer();

protected:
    /// Tells whether to give up a walk, or whether to stop idling.
    using Interrupt = std::function<bool()>;

    static constexpr float kIdlePoll = 0.5f;
    static constexpr float kPauseBeforeWalk = 0.1f;  ///< Between choosing a target and setting off.
    static constexpr float kItemInterval = 0.2f;
    static constexpr float kLongestDrop = 2;
    static constexpr float kNoTimeout = std::numeric_limits<float>::infinity();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { Initiate(true); }
    void OnDisable() override;

    /// Walks there, or as near as it can get. The result is false when it was interrupted.
    virtual Task<bool> GoTo(Vec3 position, Interrupt interruptCallback = {}, bool addRandomPosition = true);
    /// A walk that cannot be interrupted and during which it says nothing, for those who replace `GoTo`.
    Task<bool> GoToSilently(Vec3 position, bool addRandomPosition);
    /// Walks to a random place within `radius` of a check point.
    Task<bool> GoNear(Ref<Object> checkPoint, float radius = 0.8f);
    /// Walks to a source, giving up when it no longer has an item of that kind ready.
    Task<bool> GoToSource(Ref<ItemSource> source, ItemType itemType);
    /// Looks at the drink dispatcher's tables in turn for about a second. Gives the first with something on it.
    Task<Ref<ItemSource>> FindDrinkTableToClear();
    /// Walks up to a table with the automatic transfer on, which clears it and frees its seat.
    Routine ClearTable(Ref<ItemSource> table, Vec3 offset = {});
    /// The same for a table of the drink dispatcher's, which it walks up to from the front.
    Routine ClearDrinkTable(Ref<ItemSource> table);
    /// Walks to the drink dispatcher's check point, where its hands should be empty.
    Routine GoToDrinkCheckPoint();
    /// Idles until the next place for dirty dishes in turn has room, and gives that.
    Task<Ref<ItemSink>> ChooseDirtyPlatesSink();

    /// Takes an item every 0.2 s until its hands are full, there is no more of that kind, or the time is up.
    virtual Routine PickUpItems(Ref<ItemSource> source, ItemType itemType, float timeout);
    /// Hands over an item every 0.2 s until it has none, for at most 2 s whatever the time-out.
    virtual Routine DropAllItems(Ref<ItemSink> sink, float timeout);
    /// Hands over an item every 0.2 s until it has none, or has got rid of none for 1 s.
    Routine DropWhileThereIsRoom(Ref<ItemSink> sink, std::function<void()> onDropped = {});
    /// Hands over an item every 0.2 s until it has none, or the sink is full.
    Routine DropUntilFull(Ref<ItemSink> sink);

    /// Takes a dish every 0.25 s while the sink has room and it has fewer of that kind (`Any`: of all) than it can
    /// carry. At an empty source it waits only while it has none.
    Routine TakeFood(Ref<ItemSource> source, Ref<ItemSink> sink, ItemType itemType);
    /// Takes what it can carry, and the cooker can take, of one ingredient. At an empty source it waits, or else
    /// gives up with false.
    Task<bool> TakeIngredient(Ref<WorkerConveyor> cooker, ItemType itemType, Ref<ItemSource> source,
                              bool waitForSource);
    /// Fills a cooker's input with all it carries of that kind, and throws away what does not fit.
    Routine DropIngredient(Ref<ItemSink> sink);

    /// Dozes until the callback finds work. That is asked at once, and then at every interval.
    virtual Routine Idle(Interrupt interruptCallback, float callbackInterval = kIdlePoll);
    /// The same, unless a first look finds work.
    Routine IdleUnless(Interrupt findsWork);

    // These count the items that are still flying onto its stack too.
    int Carried() const;
    bool HandsAreFull() const { return Carried() >= maxCarryCapacity; }
    int CarriedOfKind(ItemType itemType) const;

    /// Moves its top landed item of that kind (`Any`: of any) into the sink, if it has one and there is room.
    bool HandOver(ItemSink& sink, ItemType itemType);

    /// Whether there is a source, with an item of that kind (`Any`: of any) ready.
    static bool Offers(const Ref<ItemSource>& source, ItemType itemType);
    /// Whether there is a sink, with room.
    static bool HasRoom(const Ref<ItemSink>& sink);

    Ref<StaffSpeechBubbleTrigger> staffSpeechBubbleTrigger;

private:
    /// Nudges a place by up to twice the agent's radius along x and z, both ways positive.
    Vec3 Scatter(Vec3 position) const;
    Vec3 Scattered(Vec3 position) const;
    Vec3 Roomiest(const std::function<Vec3()>& draw) const;
    Routine FallFromSky();

    int originalMaxCarryCapacity = 2;
    bool initiated = false;
    bool waiting = false;
};

/// A worker whose job is a cycle of states. `StateType` has the members `Begin`, `GoToCheckPoint` and `End`.
template <class StateType>
class StaffRoutine : public StaffBase {
public:
    using State = StateType;

    State GetState() const { return state; }

protected:
    /// Does the work of one state, and gives the next. Every cycle must wait somewhere.
    virtual Task<State> RunState(State current) = 0;

    void OnStart() override {
        StaffBase::OnStart();
        Run(Work());
    }

private:
    Routine Work() {
        for (state = State::GoToCheckPoint; state != State::End; state = co_await RunState(state)) NoteActivity(state);
        Owner().Destroy();
    }

    State state = State::Begin;
};

}  // namespace sh
