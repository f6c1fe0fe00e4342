/*
 * Converts a machine's older save record into the current one, and supplies the initialization
 * that takes its price modifier from the game handler.
 */
#include "game/foundation/stats/stat_priced_base.h"

#include "game/foundation/session/game_handler.h"

namespace sh {
namespace {

struct LegacyMachineRecord {
    int level = 0;
    int price = 0;

    void Describe(Fields& fields) { fields.Optional("Item1", level).Optional("Item2", price); }
};

}  // namespace

std::optional<PricedUpgradeSavedData> PricedUpgradeSavedData::LoadLegacy(const std::string& saveDataId) {
    const auto legacy = GameSaver::Peek<LegacyMachineRecord>(saveDataId);
    // No older record gives nullopt, which a caller can tell from a saved level 0.
    if (!legacy) return std::nullopt;
    return PricedUpgradeSavedData{.currentUpgradeLevel = legacy->level, .currentPrice = legacy->price};
}

void IPricedStats::Initialize() {
    Initialize(GameHandler::GetPriceModifier());
}

}  // namespace sh
