/*
 * Holds the pile and the places to search, and sorts those places in place by their distance from
 * the pile, whose position the sort reads throughout.
 */
#include "game/agents/staff/money_collector_manager.h"

#include "game/player/money/money_pile.h"

namespace sh {

SH_COMPONENT(MoneyCollectorManager);

void MoneyCollectorManager::Describe(Fields& fields) {
    fields.Required("moneyPile", moneyPile).Required("moneyCheckLocations", moneyCheckLocations);
}

void MoneyCollectorManager::ArrangeMoneyCheckLocationsByDistance() {
    std::ranges::sort(moneyCheckLocations, {},
                      [this](const auto& place) { return Distance(place->Position(), moneyPile->Position()); });
}

}  // namespace sh
