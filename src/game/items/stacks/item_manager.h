#pragma once

#include "engine/scene/component.h"

namespace sh {

class AddInitialItems;
class BotLocation;

/// Leaves dishes on the first tables of a new restaurant, and brings one more into play for every seat that opens.
class ItemManager : public Component {
public:
    std::vector<Ref<BotLocation>> addInitialItemsOnstart;  ///< Seats with a seeder on their object.
    int untilLevel = 1;                                    ///< From this level on those seats start clean.
    std::vector<Ref<AddInitialItems>> addInitialItemsTables;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

private:
    void OnStart() override;
    void OnSeatRegistered(Ref<BotLocation> seat);

    std::size_t tableItemIndex = 0;
};

}  // namespace sh
