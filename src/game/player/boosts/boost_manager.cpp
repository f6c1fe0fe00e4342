/*
 * Keeps the seconds left for each kind of boost in one dictionary, saved under a key for each
 * restaurant. Activation adds seconds and the update takes them off; a value above 0 is what makes
 * a boost active, while its strength and usual duration come from `boostData`. Saved times are
 * loaded on creation, then announced or wiped at start.
 */
#include "game/player/boosts/boost_manager.h"

#include <array>

#include "game/foundation/core/hub.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"

namespace sh {
namespace {

/// The boosts running, which a box, an advert, a ticket or a free can handed over.
constexpr RecordKind kBoostsRecord{"<Restaurant>BoostManager", SaveOrder::Place::AfterWallet};

// The loops below run over this list, so a kind missing here would get no starting entry and would
// not be counted down.
constexpr std::array kBoostTypes{BoostType::PlayerSpeed,  BoostType::PlayerStackingSpeed, BoostType::PlayerStackSize,
                                 BoostType::Machines,     BoostType::StaffSpeed,          BoostType::FoodPrice,
                                 BoostType::CustomerSpeed};

}  // namespace

SH_COMPONENT(BoostManager);

void BoostData::Describe(Fields& fields) {
    fields.Required("type", type).Optional("value", value).Optional("duration", duration);
}

void BoostManager::Describe(Fields& fields) {
    fields.Optional("boostData", boostData).Optional("saveDataId", saveDataId).Optional("restoreBoosts", restoreBoosts);
}

void BoostManager::OnCreate() {
    Instance = this;
    if (auto saved = GameSaver::Load<decltype(currentDurations)>(SaveKey())) currentDurations = std::move(*saved);
    // `[]` adds the missing entries, which the lookup with `at` relies on. A negative saved time
    // becomes 0.
    for (const BoostType type : kBoostTypes) currentDurations[type] = std::max(currentDurations[type], 0.0f);
}

void BoostManager::OnStart() {
    Hub::on<HubEvent::LevelUpStart>(this, [this] { onLevelUp = true; });
    Hub::on<HubEvent::LevelUpEnd>(this, [this] { onLevelUp = false; });
    // Wiping comes before the loop, so that boosts which are not restored are not announced as
    // running. It sends a change for each kind, even one that was idle.
    if (!restoreBoosts) EndAllBoosts();
    for (const BoostType type : kBoostTypes) {
        if (IsBoostActive(type)) Hub::emit<HubEvent::BoostChanged>(type);
    }
    Hub::on<HubEvent::SaveData>(this, &BoostManager::Save);
}

void BoostManager::Save() const {
    GameSaver::Store(kBoostsRecord, SaveKey(), currentDurations);
}

void BoostManager::OnUpdate() {
    // Boosts lose no time during a level-up.
    if (onLevelUp) return;
    for (const BoostType type : kBoostTypes) {
        float& remaining = currentDurations[type];
        if (remaining <= 0) continue;
        remaining -= Time::Delta();
        if (remaining <= 0) EndBoost(type);
    }
}

float BoostManager::GetBoostValue(BoostType type) const {
    return IsBoostActive(type) ? RowOf(type).value : 1;
}

void BoostManager::ActivateBoost(BoostType type, float overrideDuration) {
    if (IsBoostActive(type)) Log::Warning("Boost already active: {}", EnumName(type));
    // Time adds up: a boost with 40 seconds left and a duration of 300 now has 340. The warning
    // does not prevent this.
    currentDurations[type] += overrideDuration > 0 ? overrideDuration : RowOf(type).duration;
    // Now, and not at the next save: a pass writes the ticket that it may have cost after all the records.
    Save();
    Hub::emit<HubEvent::BoostChanged>(type);
}

void BoostManager::EndBoost(BoostType type) {
    currentDurations[type] = 0;
    Hub::emit<HubEvent::BoostChanged>(type);
}

void BoostManager::EndAllBoosts() {
    for (const BoostType type : kBoostTypes) EndBoost(type);
}

float BoostManager::GetBoostCurrentDuration(BoostType type) const {
    return currentDurations.at(type);
}

float BoostManager::GetBoostRemainingDurationPercentage(BoostType type) const {
    return InverseLerp(0, GetBoostOriginalDuration(type), GetBoostCurrentDuration(type));
}

BoostData BoostManager::RowOf(BoostType type) const {
    const auto row = std::ranges::find(boostData, type, &BoostData::type);
    // A kind without a row gets the neutral multiplier 1 and no duration, so activating it without
    // an override adds no time.
    return row != boostData.end() ? *row : BoostData{.type = type, .value = 1, .duration = 0};
}

std::string BoostManager::SaveKey() const {
    return GameHandler::RestaurantName() + saveDataId;
}

}  // namespace sh
