/*
 * Keeps the launch and session counters in the data store. A start raises both; a return from a
 * long enough pause raises only the sessions, through the same method that restarts the session's
 * clock.
 */
#include "game/foundation/session/app_session_handler.h"

#include "game/foundation/core/util.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_COMPONENT(AppSessionHandler);

int AppSessionHandler::GetTotalSessions() const {
    return DataHandler::Instance->GetInt(DataType::AppSessions);
}

int AppSessionHandler::GetTotalLaunches() const {
    return DataHandler::Instance->GetInt(DataType::AppLaunches);
}

// Staged only: the game handler's whole save, which a pause ends with, writes it.
void AppSessionHandler::SaveData() const {
    if (DataHandler::Instance) DataHandler::Instance->RequestSaveAllData();
}

void AppSessionHandler::OnStart() {
    if (!DataHandler::Instance) return;
    DataHandler::Instance->SetData(DataType::AppLaunches, GetTotalLaunches() + 1);
    BeginSession();
    // Comes after both counters are raised, so that the save it requests includes them.
    SaveData();
}

void AppSessionHandler::OnPause(bool paused) {
    if (paused) {
        pauseStartTime = Util::GetTimeInSeconds();
        SaveData();
    } else if (pauseStartTime + timeAwayToResetSession < Util::GetTimeInSeconds()) {
        // With the default of 30, a pause at 100 and a return at 130 continue the session; a
        // return at 131 begins another.
        ++sessionAfterLaunch;
        BeginSession();
    }
}

void AppSessionHandler::BeginSession() {
    timeAtSessionStart = Time::RealNow();
    if (DataHandler::Instance) DataHandler::Instance->SetData(DataType::AppSessions, GetTotalSessions() + 1);
}

}  // namespace sh
