/*
 * Ties the speed boost to the shared box routine: ActivateBoost starts three boosts together and
 * plays the drinking reaction, and the spawn routine stays open until the speed boost is over.
 */
#include "game/player/boosts/speed_boost_manager.h"

#include "game/player/boosts/boost_manager.h"
#include "game/player/character/player_reactions.h"

namespace sh {
namespace {

constexpr float kBreath = 1;
constexpr float kBoostPoll = 5;

}  // namespace

SH_COMPONENT(SpeedBoostManager);

void SpeedBoostManager::Describe(Fields& fields) {
    BoostBoxManager::Describe(fields);
    fields.Optional("liveDuration", liveDuration).Optional("spawnRadius", spawnRadius);
}

Routine SpeedBoostManager::HandleSpawnLifetime(Vec3 spawnLocation) {
    co_await BoostBoxManager::HandleSpawnLifetime(spawnLocation);
    // After this second the boost is looked at every 5 seconds, so the routine may end up to 5
    // seconds after the boost.
    co_await Seconds(kBreath);
    while (BoostManager::Instance->IsBoostActive(BoostType::PlayerSpeed)) co_await Seconds(kBoostPoll);
}

void SpeedBoostManager::ActivateBoost(float overrideDuration) {
    for (const BoostType type : {BoostType::PlayerSpeed, BoostType::PlayerStackingSpeed, BoostType::PlayerStackSize}) {
        BoostManager::Instance->ActivateBoost(type, overrideDuration);
    }
    PlayerReactions::Instance->PlayReaction(PlayerReactionType::Drink);
}

}  // namespace sh
