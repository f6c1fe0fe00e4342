/*
 * Decides when and where boosts appear. Each boost has a timer routine that waits for its level
 * and interval, puts a callback into `spawnQueue` and waits for a spot. One queue routine serves
 * the callbacks in order: it reserves a free spot that the player approaches, waits while the
 * player is too close to it, and hands it over. The timer then sees the boost through its
 * lifetime, frees the spot and starts again.
 */
#include "game/player/boosts/boost_spawn_manager.h"

#include "game/foundation/saving/build_settings.h"
#include "game/foundation/saving/data_handler.h"
#include "game/player/money/player_resources.h"
#include "game/player/progress/experience_manager.h"

namespace sh {
namespace {

constexpr float kLevelPoll = 10;
constexpr float kQueuePoll = 1;
constexpr float kSearchPoll = 0.5f;
constexpr float kQuickPoll = 0.1f;
/// Seconds for which a spot is kept for a player who is near it but does not approach.
constexpr float kPatience = 5;

Vec3 PlayerPosition() {
    return PlayerResources::Instance->Position();
}

float DistanceToPlayer(const BoostSpawnManager::SpawnLocation& spot) {
    return Distance(PlayerPosition(), spot.location);
}

}  // namespace

SH_COMPONENT(BoostSpawnManager);

void BoostSpawnManager::BoosterSettings::Describe(Fields& fields) {
    fields.Optional("firstInterval", firstInterval).Optional("nextInterval", nextInterval);
    fields.Optional("timeVariation", timeVariation).Optional("firstLevelToSpawn", firstLevelToSpawn);
}

Routine BoostSpawnManager::BoosterSettings::WaitAbout(float interval) const {
    // An interval of 60 with a variation of 10 waits between 50 and 70 seconds. A variation above
    // the interval can bring the sum to 0 or less, which means no wait.
    const float seconds = interval + Random::Range(-timeVariation, timeVariation);
    if (seconds > 0) co_await Seconds(seconds);
}

void BoostSpawnManager::Describe(Fields& fields) {
    fields.Required("spawnLocations", spawnLocations).Optional("closeEnoughDistance", closeEnoughDistance);
    fields.Optional("tooCloseDistance", tooCloseDistance).Optional("approachDistance", approachDistance);
    fields.Required("moneyBoxManager", moneyBoxManager).Optional("moneyRainSettings", moneyRainSettings);
    fields.Required("speedBoostManager", speedBoostManager).Optional("speedBoostSettings", speedBoostSettings);
}

void BoostSpawnManager::OnStart() {
    Run(HandleSpawnQueue());
    if (!DataHandler::Settings().noSmartMoneyboxSpawn) Run(HandleTimer(moneyRainSettings, moneyBoxManager));
    if (!DataHandler::Settings().noDynamicSpeedBoost) Run(HandleTimer(speedBoostSettings, speedBoostManager));
}

Routine BoostSpawnManager::HandleTimer(BoosterSettings settings, Ref<IBoostManager> boostManager) {
    co_await NextFrame();
    co_await Seconds(Random::Value());
    while (ExperienceManager::Instance->GetLevel() < settings.firstLevelToSpawn) co_await Seconds(kLevelPoll);
    co_await settings.WaitAbout(settings.firstInterval);

    while (true) {
        SpawnLocation* spot = nullptr;
        // The callback writes to this routine's local `spot`. That variable stays alive because
        // the routine waits below until it has been set.
        spawnQueue.emplace_back([&spot](SpawnLocation& granted) { spot = &granted; });
        Log::Info("Spawn enqueued");
        while (!spot) co_await Seconds(kQuickPoll);

        co_await boostManager->HandleSpawnLifetime(spot->location);
        // The reservation made by the queue routine lasts for the boost's whole lifetime and is
        // released only here.
        spot->inUse = false;
        co_await settings.WaitAbout(settings.nextInterval);
    }
}

Routine BoostSpawnManager::HandleSpawnQueue() {
    while (true) {
        while (spawnQueue.empty()) co_await Seconds(kQueuePoll);
        SpawnLocation* const spot = co_await ReserveApproachedSpot();
        while (IsPlayerTooClose(*spot)) co_await Seconds(kQuickPoll);
        // The callback has to run before `pop_front`, which destroys it.
        spawnQueue.front()(*spot);
        spawnQueue.pop_front();
    }
}

Task<BoostSpawnManager::SpawnLocation*> BoostSpawnManager::ReserveApproachedSpot() {
    while (true) {
        SpawnLocation* const spot = GetClosestFreeLocation();
        // Waiting before the test also keeps the loop from spinning when no spot is free.
        co_await Seconds(kSearchPoll);
        // Money boxes on their own schedule may have taken it meanwhile.
        if (!spot || spot->inUse || !isPlayerCloseEnough(*spot)) continue;
        // Reserved while the approach is watched, so that the spot is not given away meanwhile. It
        // is released if the player does not approach in time.
        spot->inUse = true;
        if (co_await AwaitApproach(spot)) co_return spot;
        spot->inUse = false;
    }
}

Task<bool> BoostSpawnManager::AwaitApproach(const SpawnLocation* spot) {
    const double deadline = Time::Now() + kPatience;
    while (Time::Now() <= deadline) {
        // `&&` skips the second test while the player is out of range, so the approach is tracked
        // only on frames within range.
        if (isPlayerCloseEnough(*spot) && IsPlayerApproaching(*spot)) co_return true;
        co_await NextFrame();
    }
    co_return false;
}

BoostSpawnManager::SpawnLocation* BoostSpawnManager::GetClosestFreeLocation() {
    SpawnLocation* closest = nullptr;
    for (SpawnLocation& spot : spawnLocations) {
        if (spot.inUse || (spot.needEnabled && !spot.needEnabled->IsActive())) continue;
        if (!closest || DistanceToPlayer(spot) < DistanceToPlayer(*closest)) closest = &spot;
    }
    return closest;
}

bool BoostSpawnManager::isPlayerCloseEnough(const SpawnLocation& spot) const {
    return DistanceToPlayer(spot) < closeEnoughDistance;
}

bool BoostSpawnManager::IsPlayerTooClose(const SpawnLocation& spot) const {
    return DistanceToPlayer(spot) < tooCloseDistance;
}

bool BoostSpawnManager::IsPlayerApproaching(const SpawnLocation& spot) {
    const float distance = DistanceToPlayer(spot);
    // Both distances are to this spot, one from the player's present position and one from that of
    // the previous call. Moving away restarts the approach, but standing still does not.
    const float before = Distance(std::exchange(lastPosition, PlayerPosition()), spot.location);
    if (distance > before) {
        approachingCount = 0;
        return false;
    }
    if (approachingCount++ == 0) startApproachingPosition = lastPosition;
    // Progress is the drop in distance since the approach began: from 6 away, with an
    // `approachDistance` of 2, the player must come nearer than 4.
    if (Distance(startApproachingPosition, spot.location) - distance <= approachDistance) return false;
    // The next approach then records a starting position of its own.
    approachingCount = 0;
    return true;
}

}  // namespace sh
