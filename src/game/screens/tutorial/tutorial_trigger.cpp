/*
 * Starts a tutorial step when the player enters a zone and counts the finished steps in the save.
 * OnStart restores the count, reopens the locks and finds the level from which the zone works.
 * OnTriggerEnter filters the entries and passes Finish on as the callback for the step's end;
 * Finish stores the count and removes a used-up zone. Between the two, `active` refuses new
 * triggerings.
 */
#include "game/screens/tutorial/tutorial_trigger.h"

#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_id.h"
#include "game/foundation/world/proximity_switches.h"
#include "game/items/locks/generic_lock.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {
namespace {

/// How often the zone fired, which neither pays nor is paid.
constexpr RecordKind kZoneRecord{"<zone's id>", SaveOrder::Place::BeforeWallet};

}  // namespace

SH_COMPONENT(TutorialTrigger);

void TutorialTrigger::Describe(Fields& fields) {
    fields.Required("saveDataID", saveDataID).Optional("locksToOpenBefore", locksToOpenBefore);
    fields.Optional("collisionsToTrigger", collisionsToTrigger).Optional("maximumTriggers", maximumTriggers);
}

void TutorialTrigger::Check(Problems& problems) {
    ClaimSaveId(saveDataID, *this, problems);
}

void TutorialTrigger::OnStart() {
    triggeredTimes = GameSaver::Load<std::uint16_t>(saveDataID).value_or(0);
    if (triggeredTimes > 0) GenericLock::UnlockAll(locksToOpenBefore, true);
    if (!DestroyIfUsedUp()) firstLevelToUse = TutorialEventManager::Instance->GetFirstLevelToUse(Owner());
}

void TutorialTrigger::OnTriggerEnter(Collider& other) {
    constexpr double kDebounce = 1;
    if (!IsPlayer(other) || (lastCollision && Time::Now() - *lastCollision < kDebounce)) return;
    // Set before the checks below, so an entry that they refuse still starts the one-second wait.
    // An entry within the wait returns earlier and does not prolong it.
    lastCollision = Time::Now();
    if (active || ExperienceManager::Instance->GetLevel() < firstLevelToUse) return;
    // With collisionsToTrigger at 3, two entries only count and the third fires. The count is
    // never reset, so later entries fire at once.
    if (++collidedTimes < collisionsToTrigger) return;

    if (triggeredTimes == 0) GenericLock::UnlockAll(locksToOpenBefore, false);
    active = true;
    TutorialEventManager::Instance->TriggerTutorialStep(Owner(), [self = Ref(this)] {
        if (self) self->Finish();
    });
}

void TutorialTrigger::Finish() {
    active = false;
    GameSaver::Store(kZoneRecord, saveDataID, ++triggeredTimes);
    DestroyIfUsedUp();
}

bool TutorialTrigger::DestroyIfUsedUp() {
    if (maximumTriggers <= 0 || triggeredTimes < maximumTriggers) return false;
    // It stays until the end of the frame, and must not fire again before.
    active = true;
    Owner().Destroy();
    return true;
}

}  // namespace sh
