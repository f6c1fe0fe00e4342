#include "game/items/zones/bot_location.h"

#include "game/foundation/core/hub.h"
#include "game/items/stacks/item_source.h"

namespace sh {
namespace {

/// By then a lock has hidden the seat if it is going to, and the managers listen.
constexpr float kRegisterDelay = 0.5f;

}  // namespace

SH_COMPONENT(BotLocation);

void BotLocation::Describe(Fields& fields) {
    fields.Optional("type", type).Required("targetLocation", targetLocation);
}

void BotLocation::Check(Problems& problems) {
    const Ref<ItemSource> leftovers = Get<ItemSource>();
    if (leftovers && leftovers->itemPrefab && !leftovers->spawnAutomatically) return;
    problems.Add(Origin(), fmt::format("the seat {} needs a source with an itemPrefab that does not spawn by itself",
                                       Owner().Path()));
}

void BotLocation::OnEnable() {
    After(kRegisterDelay, [this] { Hub::emit<HubEvent::RegisterBotLocation>(this); });
}

void BotLocation::OnDisable() {
    StopAllRoutines();
    Hub::emit<HubEvent::UnregisterBotLocation>(this);
}

}  // namespace sh
