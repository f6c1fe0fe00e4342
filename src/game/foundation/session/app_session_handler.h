#pragma once

#include <cstdint>

#include "game/foundation/core/singleton.h"

namespace sh {

/// Counts launches and sessions. A session is a launch, or a return after a while in the background.
class AppSessionHandler : public PersistingSingletonMonoBehavior<AppSessionHandler> {
public:
    int timeAwayToResetSession = 30;  ///< Seconds.

    void Describe(Fields& fields) override { fields.Optional("timeAwayToResetSession", timeAwayToResetSession); }

    /// Sessions begun since this launch, not counting the launch's own.
    int GetSessionAfterLaunch() const { return sessionAfterLaunch; }
    int GetTotalSessions() const;
    int GetTotalLaunches() const;
    /// In real seconds.
    double GetSessionDuration() const { return Time::RealNow() - timeAtSessionStart; }

    void SaveData() const;

private:
    void OnStart() override;
    void OnPause(bool paused) override;
    void BeginSession();

    int sessionAfterLaunch = 0;
    double timeAtSessionStart = 0;
    std::int64_t pauseStartTime = 0;
};

}  // namespace sh
