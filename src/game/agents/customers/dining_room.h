#pragma once

#include <functional>
#include <vector>

#include "game/agents/customers/common_customer_manager.h"

namespace sh {

class BotLocation;
class RestaurantCustomer;
class TipJar;

/// The customer manager of a restaurant with tables: it knows the seats, the food counters and the tip jar.
class DiningRoom : public CustomerSpawner, public ITableCountProvider {
public:
    std::vector<Ref<LineManager>> foodLines;  ///< In the order visited; each is a child of its counter.
    Ref<TipJar> tipJar;
    Ref<BotLocation> firstTable;  ///< The first customer sits here, if it is free. Likewise the next.
    Ref<BotLocation> firstBarTable;

    void Describe(Fields& fields) override;

    /// Four for each seat.
    float GetTargetCustomersPerMinute() const override;
    /// The free seats, without those of the bar.
    int GetSpaceInRestaurant() const override { return tables.CountFree(); }
    int GetFreeBarTableAmount() const { return barTables.CountFree(); }

    // Neither reserves the seat it gives.
    Ref<BotLocation> GetFreeTable();
    Ref<BotLocation> GetFreeBarTable() { return barTables.PickFree(firstBarTable); }

    /// The first open food line, from that index on, whose counter has more items than it has customers.
    Ref<LineManager> FindStockedFoodLine(int foodLineIndex) const;
    /// The same; but for a first line (index 0) it falls back on any that is open.
    Ref<LineManager> GetFoodLineManager(int foodLineIndex) const;

protected:
    void OnStart() override;

    /// The usual admission rule: there is a seat for everybody inside and one more, and fewer are still without their
    /// first item than the first line holds.
    bool HasRoomFor(const LineManager& firstLine) const;

    /// That line, unless its counter is not built or it is full. The stock plays no part.
    static Ref<LineManager> IfOpen(Ref<LineManager> line);

    /// Called a second after the scene opens, with `prePopulate`, from level 2 on. `count` grows with the seats.
    virtual void Prepopulate(int /*count*/) {}
    /// A new customer who has entered, and stands with a reservation at the end of the line. The caller starts it.
    Ref<BaseCustomer> PlaceCustomerAt(Ref<LineManager> line);
    /// The same at the first food line, with a plate from `platesLine`; nobody when no plate is ready.
    Ref<RestaurantCustomer> PlaceCustomerWithPlate(const LineManager& platesLine);

    /// Whether a seat that has opened is one of this restaurant's.
    virtual bool AcceptsSeat(const BotLocation& /*seat*/) const { return true; }

private:
    struct Seats {
        std::vector<Ref<BotLocation>> all;
        bool firstHandedOut = false;

        int CountFree() const;
        Ref<BotLocation> PickFree(Ref<BotLocation> first);
    };

    void OnSeatOpened(Ref<BotLocation> seat);
    void OnSeatClosed(Ref<BotLocation> seat);
    void FillRoom();

    Seats tables;
    Seats barTables;
};

}  // namespace sh
