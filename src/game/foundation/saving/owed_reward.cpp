#include "game/foundation/saving/owed_reward.h"

#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"

namespace sh {
namespace {

/// Money still to hand over to the wallet, or to the floor as a rain.
constexpr RecordKind kOwedRecord{"<Restaurant>-DeliveryUI, <Restaurant>-MoneyRain", SaveOrder::Place::Owed};

struct SavedData {
    std::int64_t owed = 0;

    void Describe(Fields& fields) { fields.Optional("owed", owed); }
    bool IsSound() const { return owed >= 0 && owed <= kLargestAmount; }
};

std::string KeyOf(const OwedReward& reward) {
    return GameHandler::RestaurantName().append(reward.saveDataId);
}

}  // namespace

std::int64_t OwedReward::Amount() const {
    return GameSaver::Load<SavedData>(KeyOf(*this)).value_or(SavedData{}).owed;
}

void OwedReward::SettleNow() const {
    Settle();
    if (GameSaver::Instance) GameSaver::Instance->SaveState(KeyOf(*this));
}

// What is no longer owed has gone to the wallet, or is on its way there.
void OwedReward::Owe(std::int64_t amount) const {
    GameSaver::Store(kOwedRecord, KeyOf(*this), SavedData{amount});
}

}  // namespace sh
