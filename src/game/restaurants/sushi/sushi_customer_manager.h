#pragma once

#include "game/agents/customers/dining_room.h"
#include "game/restaurants/sushi/sushi_customer.h"

namespace sh {

/// The sushi bar's dining room: the seats along the belts and, once it is built, the tea garden.
class SushiCustomerManager : public CommonCustomerManager<SushiCustomerManager, SushiCustomer, DiningRoom> {
public:
    Ref<LineManager> bubbleTeaLine;

    void Describe(Fields& fields) override;

    /// Customers go straight to a seat, so a free one is all it takes.
    bool CanTakeCustomer() override { return GetSpaceInRestaurant() > 0; }
    /// The line for tea; none while its counter is not built or it is full.
    Ref<LineManager> GetFortuneLineManager() const { return IfOpen(bubbleTeaLine); }

private:
    bool AcceptsSeat(const BotLocation& seat) const override;
};

}  // namespace sh
