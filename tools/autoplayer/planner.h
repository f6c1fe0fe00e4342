#pragma once

#include <map>
#include <optional>

#include "autoplayer/surroundings.h"
#include "game/items/stacks/item_type.h"

namespace sh {

/// One thing worth doing.
struct Errand {
    enum class Kind {
        Carry,  ///< Fetch from `source`, if there is one, and bring it to `place`.
        Await,  ///< Take ordered dishes from `place` as they come, before the staff do.
        Sweep,  ///< Gather the money lying round `place`.
        Touch,  ///< Step on `place`, and wait there a moment.
        Pay,    ///< Stand on `place` until it is paid.
        Enter,  ///< Stand on `place` until it opens.
    };

    Kind kind = Kind::Touch;
    Ref<Object> place;
    Ref<ItemSource> source;
    ItemType item = ItemType::Any;
    float worth = 0;  ///< Per second that it takes.
};

/// Chooses errands the way an attentive player would, knowing no restaurant in particular.
class Planner {
public:
    explicit Planner(const Surroundings& around) : around(around) {}

    std::optional<Errand> Choose() const;

    /// What to buy next, affordable or not.
    std::optional<Offer> Wish() const;

    /// What has just been seen to grows urgent again slowly; what could not be done is left alone for a while.
    void Note(const Errand& errand, bool succeeded);

    /// How many more of that kind the restaurant's sinks would take, beyond those in hand.
    int Demand(ItemType item) const;
    /// The same for the waiting truck alone.
    int MissingForOrder(ItemType item) const;

private:
    struct History {
        double lastVisit = 0;
        double avoidUntil = 0;
    };

    using Errands = std::vector<Errand>;

    void AddTutorialStep(Errands& errands) const;
    void AddPurchase(Errands& errands) const;
    void AddCollecting(Errands& errands) const;
    void AddBoxes(Errands& errands) const;
    void AddOrder(Errands& errands) const;
    void AddCarrying(ItemSink& sink, Errands& errands) const;
    void AddDumping(Errands& errands) const;
    float Urgency(const ItemSink& sink) const;
    float Neglect(const Object& place) const;
    bool IsAvoided(const Object& place) const;

    const Surroundings& around;
    std::map<std::uint64_t, History> histories;
    double lastSweep = 0;
};

/// How many items the sink can still take.
int RoomIn(const ItemSink& sink);

/// The kind that the player would get from the source now, if any.
std::optional<ItemType> OnOffer(const ItemSource& source);

}  // namespace sh
