/*
 * Counts seconds without ticking: each refresh adds the wall-clock time since the previous one to
 * a stored total. Reading, pausing and saving refresh first, so the total is current when used.
 * Loading refreshes from the saved moment, which brings in the time the game was closed.
 */
#include "game/foundation/saving/timer.h"

#include "game/foundation/core/util.h"
#include "game/foundation/saving/game_saver.h"

namespace sh {

void TimerSavedData::Describe(Fields& fields) {
    fields.Optional("isRunning", isRunning).Optional("elapsed", elapsed).Optional("savedTime", savedTime);
}

bool TimerSavedData::IsSound() const {
    constexpr std::int64_t kThreeThousandYears = Timer::kSecondsPerDay * 365 * 3000;
    return std::abs(elapsed) < kThreeThousandYears && savedTime >= 0 && savedTime < kThreeThousandYears;
}

Timer::Timer(std::string id, bool startTimer, SaveOrder::Place place) : id(std::move(id)), place(place) {
    if (startTimer) ResetAndResume();
    Load();
}

Timer& Timer::SetCountdown(std::int64_t seconds) {
    countdownDuration = seconds;
    return *this;
}

Timer& Timer::MoveTime(std::int64_t seconds) {
    savedData.elapsed += seconds;
    return *this;
}

void Timer::ResetAndResume() {
    savedData.elapsed = 0;
    Resume();
}

void Timer::Resume() {
    if (savedData.elapsed < 0) {
        Log::Warning("Timer was not started yet");
        savedData.elapsed = 0;
    }
    savedData.isRunning = true;
    lastRefreshTime = Util::GetTimeInSeconds();
}

void Timer::Pause() {
    // Must come before the flag is cleared: a stopped timer ignores a refresh, and the seconds
    // since the last one would be lost.
    RefreshTime();
    savedData.isRunning = false;
}

void Timer::RefreshTime() {
    if (!savedData.isRunning) return;
    const std::int64_t now = Util::GetTimeInSeconds();
    // A clock that was put back counts as no time at all, or a day's countdown would show weeks.
    savedData.elapsed += std::max<std::int64_t>(now - lastRefreshTime, 0);
    // Moves back with the clock too: after a step from 1000 to 400 nothing is added, and at 460
    // the next 60 seconds count.
    lastRefreshTime = now;
}

std::int64_t Timer::GetElapsedSeconds() {
    RefreshTime();
    return savedData.elapsed;
}

std::int64_t Timer::GetCountdownRemaining() {
    return std::max<std::int64_t>(countdownDuration - GetElapsedSeconds(), 0);
}

void Timer::Save() {
    RefreshTime();
    savedData.savedTime = Util::GetTimeInSeconds();
    GameSaver::Store({"timer-<id>", place}, Key(), savedData);
}

void Timer::Load() {
    const auto loaded = GameSaver::Load<TimerSavedData>(Key());
    if (!loaded) return;
    savedData = *loaded;
    // With 50 elapsed and saved at 1000, a load at 1600 gives 650 if the timer was running, and
    // still 50 if paused.
    lastRefreshTime = savedData.savedTime;
    RefreshTime();
}

}  // namespace sh
