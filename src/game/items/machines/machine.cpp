/*
 * Links a machine to its stats asset and to the machines boost. Prices and levels are read from
 * the stats on every call, while ApplyLevel copies a level's values into the machine and so must
 * follow each change of level.
 */
#include "game/items/machines/machine.h"

#include "engine/render/particle_system.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/stats/stat_priced_base.h"
#include "game/player/boosts/boost_manager.h"

namespace sh {

void Machine::Describe(Fields& fields) {
    fields.Optional("boostEffect", boostEffect).Optional("pemvarEventId", pemvarEventId);
}

void Machine::OnStart() {
    Initialize();
    Hub::on<HubEvent::BoostChanged>(this, &Machine::OnBoostChanged);
}

void Machine::Initialize() {
    // The flag is set before the work, so a repeated call returns at once.
    if (std::exchange(inited, true)) return;
    Stats().Initialize();
    ApplyLevel();
}

void Machine::Upgrade(bool skipStatUpgrade) {
    // For two machines sharing stats at level 2, the first call raises them to 3 and the second,
    // with skipStatUpgrade, just applies 3.
    if (!skipStatUpgrade && !Stats().IsMaxed()) Stats().Upgrade();
    ApplyLevel();
}

std::int64_t Machine::GetCurrentPrice() const {
    return Stats().GetCurrentPrice();
}

std::int64_t Machine::GetCurrentOriginalPrice() const {
    return Stats().GetCurrentOriginalPrice();
}

int Machine::GetCurrentLevel() const {
    return Stats().GetCurrentUpgradeLevel();
}

std::string Machine::GetSaveDataId() const {
    return Stats().GetSaveDataId();
}

void Machine::OnBoostChanged(BoostType type) {
    if (type != BoostType::Machines) return;
    speedBoost = BoostManager::Instance->GetBoostValue(type);
    if (boostEffect) speedBoost > 1 ? boostEffect->Play() : boostEffect->Stop();
}

}  // namespace sh
