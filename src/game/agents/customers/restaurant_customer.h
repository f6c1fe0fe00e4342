#pragma once

#include <optional>
#include <vector>

#include "game/agents/customers/base_customer.h"
#include "game/items/zones/bot_location.h"

namespace sh {

class DiningRoom;
class TipJar;

/// What a customer has on its mind in a line.
struct LineSpeech {
    CustomerSpeechMomentType atOnce = CustomerSpeechMomentType::None;  ///< `None` leaves the moment as it was.
    CustomerSpeechMomentType later = CustomerSpeechMomentType::None;
    float laterDelay = 0;
    float quietDelay = 0.5f;  ///< From reaching the head to falling silent.
};

inline constexpr LineSpeech kPlateLineSpeech{.later = CustomerSpeechMomentType::WaitingPlateLong, .laterDelay = 9};
inline constexpr LineSpeech kDrinkLineSpeech{.later = CustomerSpeechMomentType::WaitingDrinkLong, .laterDelay = 9};
inline constexpr LineSpeech kFoodLineSpeech{CustomerSpeechMomentType::WaitingFood,
                                            CustomerSpeechMomentType::WaitingFoodLong, 5};

/// What a customer takes at a counter.
struct Serving {
    std::string_view name = "food";  ///< For the log, like the next. Empty saves a line there.
    std::string_view sourceName = "drinks";
    int maxItems = 1;
    int plenty = 0;                ///< It takes more than one only while the counter still has this many ready.
    float orderingSeconds = 0.7f;  ///< Before it first looks at the counter.
};

/// The steps that the restaurants' routes are made of. None of them times out.
class RestaurantCustomer : public BaseCustomer {
public:
    int nextFoodLineindex = 0;  ///< Grows by one for each food line visited, whichever that was.

protected:
    // Lines and counters. At a line that has no counter these steps send the customer home, which ends its route.

    /// Joins the current line and waits to be its head.
    Routine WaitInLine(LineSpeech speech);
    /// Walks to a line, and then the same.
    Routine QueueAt(Ref<LineManager> line, LineSpeech speech);
    /// Takes a free item at the head of the current line.
    Routine GetPlate();
    /// Takes a serving at the head of the current line, and adds it to the bill.
    Routine GetItem(Serving serving = {});
    /// The same, and lingers a moment.
    Routine TakeServing(Serving serving);
    /// Gives up its place and walks to the next food line; false when there is none worth it. For its first, it waits.
    Task<bool> GoToNextFoodLine();

    // Seats

    /// Waits for a free seat, reserves it, and walks to where one sits plus `offset`.
    Routine GoToTable(BotLocationType type, Vec3 offset);
    /// Keeps its place at the counter until there is somewhere to sit with a drink.
    Routine WaitForBarTable();
    /// The seat stays reserved until somebody clears it.
    void ReserveTable(Ref<BotLocation> seat);
    Ref<ItemSource> TableSource() const;
    /// Stops walking, and takes the animator from the carry poses.
    void StandStill();
    /// The same, and moves onto the seat.
    void SitDown();
    /// Undoes `StandStill`, `SitDown` and any move of the stack.
    void GetUp();

    // Meals

    /// Sits, eats all it carries off the table, leaves the dish, and gets up fuller.
    Routine EatAtTable(float seconds);
    /// Sits, drinks what it carries, leaves the cup, and gets up.
    Routine DrinkAtTable(float seconds);
    /// After that long it has finished all it carries, leaves the dish or cup, and gets up.
    Routine Consume(float duration);
    /// Starts the animation, and the remark that goes with it.
    void StartEating();
    void StartDrinking(float remarkSeconds);
    void PutStackOnTable();
    void TakeStackInHand(bool tilted = true);
    /// Slides something onto the table.
    void PutOnTable(Ref<Object> thing);
    /// Slides something into its right hand, tilted to drink from or not.
    void TakeInHand(Ref<Object> thing, bool tilted = true);
    /// `least` seconds for a cheap order, and `extra` more for one worth ten times the reward modifier.
    float EatingSeconds(float least, float extra) const;

    // Money

    void AddToBill(const Item& item);
    /// Throws what it owes on the floor around `target`.
    Routine Pay(Ref<Object> target, std::optional<int> maxPieces = {});
    /// Half of the customers walk to the tip jar, if it is open, and tip. All then leave, which ends the route.
    Routine LeaveTip();

    /// Its spawner, in a restaurant with tables.
    DiningRoom& Room() const;

    Ref<BotLocation> table;

private:
    struct Place {
        Ref<Object> parent;
        Vec3 position;
        Quat rotation;
        Vec3 scale;

        static Place Of(const Object& object);
        void Restore(Object& object) const;
    };

    void RememberStackPlace();
    std::string ClassName() const { return TypeName(typeid(*this)); }

    std::optional<Place> standingPlace;
    std::optional<Place> stackPlace;
};

/// A customer whose route is a chain of states. `StateType` has a member `Begin`; the route ends with `Leave`.
template <class StateType>
class CustomerRoute : public RestaurantCustomer {
public:
    using State = StateType;

    State GetState() const { return state; }
    /// Drops the step under way and goes on from this state.
    void SetState(State newState) { FollowRoute(RunFrom(newState)); }

protected:
    /// Does the work of one state, and gives the next. What it gives after `Leave` does not matter.
    virtual Task<State> RunState(State current) = 0;

    void EnterRestaurant() override { SetState(State::Begin); }

private:
    Routine RunFrom(State first) {
        for (state = first;; state = co_await RunState(state)) {
            NoteActivity(state);
            NoteProgress();
        }
    }

    State state = State::Begin;
};

}  // namespace sh
