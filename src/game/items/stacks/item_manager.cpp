/*
 * Seeds dishes in two ways: once at start, on a fixed list of seats, and later through a rota of
 * seeders as table seats register. Only the first way depends on the player's level.
 */
#include "game/items/stacks/item_manager.h"

#include "game/foundation/core/hub.h"
#include "game/items/stacks/add_initial_items.h"
#include "game/items/zones/bot_location.h"
#include "game/player/progress/experience_manager.h"

namespace sh {

SH_COMPONENT(ItemManager);

void ItemManager::Describe(Fields& fields) {
    fields.Optional("addInitialItemsOnstart", addInitialItemsOnstart)
        .Optional("untilLevel", untilLevel)
        .Optional("addInitialItemsTables", addInitialItemsTables);
}

void ItemManager::Check(Problems& problems) {
    for (const Ref<BotLocation>& seat : addInitialItemsOnstart) {
        // OnStart relies on every listed seat having this component.
        if (seat->Get<AddInitialItems>()) continue;
        problems.Add(Origin(), fmt::format("{} has no AddInitialItems to leave a dish with", seat->Owner().Path()));
    }
}

void ItemManager::OnStart() {
    Hub::on<HubEvent::RegisterBotLocation>(this, &ItemManager::OnSeatRegistered);
    // The subscription comes before this return, so seats that open later are served at any level.
    if (ExperienceManager::Instance->GetLevel() >= untilLevel) return;
    for (const Ref<BotLocation>& seat : addInitialItemsOnstart) {
        seat->Reserve();
        seat->Get<AddInitialItems>()->AddItemsNow(1);
    }
}

void ItemManager::OnSeatRegistered(Ref<BotLocation> seat) {
    if (seat->type != BotLocationType::Table || addInitialItemsTables.empty()) return;
    // The index wraps round: three seeders are used in the order 0, 1, 2, 0. The check for an
    // empty list also keeps the modulo from dividing by zero.
    addInitialItemsTables[tableItemIndex++ % addInitialItemsTables.size()]->AddItemsNow(1);
}

}  // namespace sh
