/*
 * Queues the boss's narratives and plays them one at a time. Start-up, a level gained and
 * `TriggerNarrative` put indices into `queued`; `PlayQueuedNarratives` takes the first, calls the
 * boss to the player and asks for the focus, under which `ShowBubbles` speaks the lines. The flag
 * `speaking` holds the queue until that routine is done. What was spoken is saved, so that it is
 * not repeated after loading. A narrative that is passed over still opens its locks, as the player
 * could not get on without them.
 */
#include "game/agents/speech/restaurant_boss_manager.h"

#include "engine/render/virtual_camera.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/items/locks/generic_lock.h"
#include "game/player/money/player_resources.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {

SH_COMPONENT(RestaurantBossManager);

namespace {

constexpr const char* kSaveDataId = "RestaurantBossManager";
/// What the boss has said, which neither pays nor is paid.
constexpr RecordKind kBossRecord{"RestaurantBossManager", SaveOrder::Place::BeforeWallet};
constexpr float kStartUpDelay = 2;

constexpr float kPositionDistance = 2.4f;
/// A player who keeps running is stopped once the boss has been this close for `kCloseTime`.
constexpr float kCloseDistance = 1.7f * kPositionDistance;
constexpr float kCloseTime = 1;
constexpr float kSettingOffTime = 1;
constexpr float kArrivalPoll = 0.3f;
constexpr float kArrivalPause = 0.2f;
constexpr float kLongestWaitForBoss = 1.5f;

constexpr float kCameraPause = 0.5f;
constexpr float kSecondsPerLetter = 0.05f;
constexpr float kSecondsPerLine = 1.9f;
constexpr float kLineLinger = 0.5f;
constexpr float kLineGap = 0.3f;
constexpr float kPauseBeforeDismissal = 0.1f;
constexpr float kPauseAfterDismissal = 0.2f;

int CurrentLevel() {
    return ExperienceManager::Instance->GetLevel();
}

}  // namespace

void RestaurantBossManager::NarrativeData::Describe(Fields& fields) {
    fields.Required("textData", textData)
        .Optional("levelToTrigger", levelToTrigger)
        .Optional("narrativeId", narrativeId);
    fields.Optional("delay", delay)
        .Optional("locksToOpen", locksToOpen)
        .Optional("tutorialToTrigger", tutorialToTrigger);
}

void RestaurantBossManager::SavedData::Describe(Fields& fields) {
    fields.Optional("handledLevel", handledLevel).Optional("handledIndex", handledIndex);
    fields.Optional("handledNarrativeIds", handledNarrativeIds);
}

void RestaurantBossManager::Describe(Fields& fields) {
    fields.Required("narrativeData", narrativeData).Optional("restaurantBoss", restaurantBoss);
    fields.Required("deskSeat", deskSeat).Required("leaveLocation", leaveLocation);
}

void RestaurantBossManager::OnCreate() {
    Instance = this;
    savedData = GameSaver::Load<SavedData>(kSaveDataId).value_or(SavedData{});
    // When the list has become shorter than the saved index, entries added to it later would
    // otherwise pass for handled.
    savedData.handledIndex = std::min(savedData.handledIndex, LastIndex());
}

void RestaurantBossManager::OnStart() {
    Hub::on<HubEvent::SaveData>(this, &RestaurantBossManager::Save);
    Hub::on<HubEvent::LevelUpEnd>(this, &RestaurantBossManager::OnLevelUpEnd);
    Hub::on<HubEvent::SkipClicked>(this, [this] { skip = true; });
    Run(PlayQueuedNarratives());

    const int level = CurrentLevel();
    // The saved level lags behind when the game was closed between gaining a level and hearing its
    // narrative, which is then made up for here.
    if (savedData.handledLevel < level) {
        const std::optional<int> index = FindLevelNarrative(level);
        if (index && *index > savedData.handledIndex) {
            Enqueue(*index, kStartUpDelay);
        } else {
            savedData.handledLevel = level;
        }
    }
    // Saved level 3 and current level 4 with a narrative queued opens the locks up to level 3;
    // those of level 4 wait for the speech. Once level 4 is handled, its locks are opened here
    // too.
    PassOverLevelsUpTo(std::max(savedData.handledLevel, level - 1));
}

void RestaurantBossManager::OnLevelUpEnd() {
    if (const std::optional<int> index = FindLevelNarrative(CurrentLevel())) Enqueue(*index, 0);
    PassOverLevelsUpTo(CurrentLevel() - 1);
}

// If two narratives share a level, the one earlier in the list is taken.
std::optional<int> RestaurantBossManager::FindLevelNarrative(int level) const {
    for (int index = 0; index <= LastIndex(); ++index) {
        if (narrativeData[index].IsForLevel() && narrativeData[index].levelToTrigger == level) return index;
    }
    return std::nullopt;
}

void RestaurantBossManager::PassOverLevelsUpTo(int level) {
    for (int index = 0; index <= LastIndex(); ++index) {
        const NarrativeData& narrative = narrativeData[index];
        // A queued narrative opens its own locks when it has been spoken, so it is left out here.
        if (narrative.IsForLevel() && narrative.levelToTrigger <= level && !queued.contains(index)) {
            GenericLock::UnlockAll(narrative.locksToOpen, true);
        }
    }
}

void RestaurantBossManager::TriggerNarrative(const std::string& id, bool onStartUp) {
    const auto narrative = std::ranges::find(narrativeData, id, &NarrativeData::narrativeId);
    if (!IsEnabled() || id.empty() || narrative == narrativeData.end()) return;
    const auto index = static_cast<int>(narrative - narrativeData.begin());
    if (queued.contains(index)) return;

    const bool played = std::ranges::count(savedData.handledNarrativeIds, id) > 0;
    // It is spoken only if it is new, its level has not gone by, and it comes after the last one
    // spoken in the list. One for level 5 can thus play at level 5 but not at 6, where it just
    // opens its locks.
    if (!played && narrative->levelToTrigger >= CurrentLevel() && index > savedData.handledIndex) {
        Enqueue(index, onStartUp ? kStartUpDelay : 0);
    } else {
        GenericLock::UnlockAll(narrative->locksToOpen, true);
    }
}

void RestaurantBossManager::Enqueue(int index, float delay) {
    queued.insert(index);
    // The delay holds up the whole queue and is never shortened: 2 s asked for at time 10 gives
    // 12, and a request without delay at 11 leaves it at 12.
    quietUntil = std::max(quietUntil, Time::Now() + delay);
}

Routine RestaurantBossManager::PlayQueuedNarratives() {
    while (true) {
        co_await Until([this] { return !queued.empty() && Time::Now() >= quietUntil; });
        const int index = *queued.begin();
        co_await PlayNarrative(index);
        // Removed only after playing, so that triggering it again during its own speech is
        // ignored.
        queued.erase(index);
    }
}

Routine RestaurantBossManager::PlayNarrative(int index) {
    const NarrativeData& narrative = narrativeData[index];
    if (narrative.delay > 0) co_await Seconds(narrative.delay);
    // Called back sooner, he would count as close while still walking away from his last speech.
    co_await Until([this] { return !restaurantBoss || restaurantBoss->GetState() == RestaurantBossState::IdleAtDesk; });
    // Without a boss nothing is recorded as spoken, but the locks open all the same.
    if (!restaurantBoss) {
        Log::Warning("RestaurantBoss is null");
        GenericLock::UnlockAll(narrative.locksToOpen, true);
        co_return;
    }

    restaurantBoss->TriggerGoToPlayer();
    co_await WaitForBossToArrive();
    // Raised before the request, so that it cannot overwrite the clearing at the end of
    // `ShowBubbles`, which would block the queue forever.
    speaking = true;
    FocusHandler::Instance->RequestFocus([this, index] { return ShowBubbles(index); });
    co_await Until([this] { return !speaking; });
}

Routine RestaurantBossManager::WaitForBossToArrive() {
    // Gives him time to leave the desk before his distance counts.
    co_await Seconds(kSettingOffTime);
    std::optional<double> closeSince;
    while (restaurantBoss->GetState() != RestaurantBossState::Speak) {
        co_await Seconds(kArrivalPoll);
        if (closeSince && Time::Now() - *closeSince > kCloseTime) break;
        const float distance = Distance(PlayerResources::Instance->Position(), restaurantBoss->Position());
        // The first close look starts the clock, and moving off again does not reset it. Close at
        // 3.0, with a look every 0.3 s, ends the wait at 4.2.
        if (!closeSince && distance < kCloseDistance) closeSince = Time::Now();
    }
    co_await Seconds(kArrivalPause);
}

Routine RestaurantBossManager::ShowBubbles(int index) {
    const NarrativeData& narrative = narrativeData[index];
    // The wait before this may have ended while he was still walking. He gets up to 1.5 s more to
    // arrive, and then the speech starts regardless.
    const double latestStart = Time::Now() + kLongestWaitForBoss;
    while (restaurantBoss->GetState() != RestaurantBossState::Speak && Time::Now() < latestStart) {
        co_await Seconds(kArrivalPoll);
    }

    // Saved before the first line, so quitting in the middle does not replay it. For a level
    // narrative, `OnStart` then opens the locks next time.
    RecordProgress(index);
    Hub::emit<HubEvent::EnterFocusCamera>(restaurantBoss->focusCamera);
    co_await Seconds(kCameraPause);
    for (const TextData& line : narrative.textData) co_await SpeakLine(line);

    co_await Seconds(kPauseBeforeDismissal);
    // After the last entry of the list he is not needed again, and walks out for good.
    if (index < LastIndex()) {
        restaurantBoss->TriggerGoToDesk();
    } else {
        restaurantBoss->TriggerLeave();
    }
    co_await Seconds(kPauseAfterDismissal);

    // Lets `PlayNarrative` finish. Nothing below waits, so the camera, the locks and the tutorial
    // follow at once.
    speaking = false;
    Hub::emit<HubEvent::ExitFocusCamera>();
    GenericLock::UnlockAll(narrative.locksToOpen, false);
    if (!narrative.tutorialToTrigger.empty() && TutorialEventManager::Instance) {
        TutorialEventManager::Instance->TriggerTutorialStep(narrative.tutorialToTrigger);
    }
}

Routine RestaurantBossManager::SpeakLine(TextData line) {
    // A first tap completes the text and a second dismisses it; between the two lies a moment in which none counts.
    constexpr float kRevealShare = 0.6f;
    constexpr float kDeafShare = 0.1f;
    constexpr float kReadingShare = 0.3f;
    // A text of 20 letters gives 2.9 s: 1.74 s to reveal it, 0.29 s deaf to taps, and 0.87 s plus
    // the linger of 0.5 s to read it.
    const float duration = static_cast<float>(line.text.size()) * kSecondsPerLetter + kSecondsPerLine;

    restaurantBoss->ShowBubble(line.text, line.emotion);
    co_await WaitUnlessSkipped(kRevealShare * duration);
    co_await Seconds(kDeafShare * duration);
    co_await WaitUnlessSkipped(kReadingShare * duration + kLineLinger);
    restaurantBoss->HideBubble();
    co_await Seconds(kLineGap);
}

Routine RestaurantBossManager::WaitUnlessSkipped(float seconds) {
    // Forgets earlier taps. Without this, one made in the deaf moment would dismiss the line as
    // soon as the reading time began.
    skip = false;
    co_await Until([this, end = Time::Now() + seconds] { return skip || Time::Now() >= end; });
}

void RestaurantBossManager::RecordProgress(int index) {
    // Level narratives are told by level and index alone; the others also need their id remembered
    // for `TriggerNarrative`.
    if (!narrativeData[index].IsForLevel()) savedData.handledNarrativeIds.push_back(narrativeData[index].narrativeId);
    savedData.handledLevel = CurrentLevel();
    savedData.handledIndex = index;
    Save();
}

void RestaurantBossManager::Save() const {
    GameSaver::Store(kBossRecord, kSaveDataId, savedData);
}

// Gives not the player's own place but the spot 2.4 away from it on the boss's side: for a player
// at x = 0 and a boss at x = 10 it is x = 2.4. `GoTo` asks again at each look, so the spot moves
// with both.
Vec3 RestaurantBossManager::GetPlayerPosition() const {
    const Vec3 player = PlayerResources::Instance->Position();
    return player + Normalized(Flat(restaurantBoss->Position() - player)) * kPositionDistance;
}

}  // namespace sh
