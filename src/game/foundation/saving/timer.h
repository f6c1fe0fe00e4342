#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/saving/save_order.h"

namespace sh {

class Fields;

struct TimerSavedData {
    bool isRunning = false;
    std::int64_t elapsed = 0;
    std::int64_t savedTime = 0;  ///< The moment of the last save.

    void Describe(Fields& fields);
    bool IsSound() const;
};

/// A stopwatch and countdown in whole seconds of wall-clock time, which runs on while the game is closed.
/// It saves nothing by itself: its owner calls `Save`.
class Timer {
public:
    static constexpr std::int64_t kSecondsPerMinute = 60;
    static constexpr std::int64_t kSecondsPerHour = 3600;
    static constexpr std::int64_t kSecondsPerDay = 86400;

    /// Goes on from the saved record of that id; without one it starts from 0, running if `startTimer`. Its record
    /// waits at `place` in the order of writes: the owner declares where what the timer counts belongs.
    Timer(std::string id, bool startTimer, SaveOrder::Place place);

    Timer& SetCountdown(std::int64_t seconds);
    Timer& MoveTime(std::int64_t seconds);

    void ResetAndResume();
    /// Counts from now on, also when it was running already.
    void Resume();
    void Pause();
    void RefreshTime();

    std::int64_t GetElapsedSeconds();
    std::int64_t GetCountdownRemaining();
    bool IsCountdownFinished() { return GetCountdownRemaining() == 0; }
    /// Whether any time has been counted.
    bool IsExisting() { return GetElapsedSeconds() > 0; }

    void Save();
    void Load();

    // The digits of a clock that shows this many seconds.
    static int GetDays(std::int64_t seconds) { return static_cast<int>(seconds / kSecondsPerDay); }
    static int GetHours(std::int64_t seconds) { return static_cast<int>(seconds / kSecondsPerHour); }
    static int GetMinutes(std::int64_t seconds) {
        return static_cast<int>(seconds % kSecondsPerHour / kSecondsPerMinute);
    }
    static int GetSeconds(std::int64_t seconds) { return static_cast<int>(seconds % kSecondsPerMinute); }

private:
    std::string Key() const { return "timer-" + id; }

    std::string id;
    SaveOrder::Place place;
    TimerSavedData savedData;
    std::int64_t lastRefreshTime = 0;  ///< The moment up to which `elapsed` has been counted.
    std::int64_t countdownDuration = 0;
};

}  // namespace sh
