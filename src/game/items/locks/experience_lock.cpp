/*
 * Opens a lock by level. The level is tested at initialization, where one already reached opens
 * the lock with a skipped reveal, and again at each LevelUpStart, where the reveal is animated.
 * LockIcon is separate: it writes its sign once at start and does not follow the level.
 */
#include "game/items/locks/experience_lock.h"

#include "engine/ui/world_text.h"
#include "game/foundation/core/hub.h"
#include "game/player/progress/experience_manager.h"

namespace sh {

SH_COMPONENT(ExperienceLock);
SH_COMPONENT(LockIcon);

void ExperienceLock::Describe(Fields& fields) {
    GenericLock::Describe(fields.Required("levelToUnlock", levelToUnlock));
}

void ExperienceLock::Initialize(bool /*unlocked*/) {
    if (IsInitialized()) return;
    GenericLock::Initialize(CanUnlock());
    // After the base's own listener, so that the reveal waits for the level-up to end.
    Hub::on<HubEvent::LevelUpStart>(this, &ExperienceLock::CheckUnlock);
    // The base call above hides nothing if the level is reached, but it leaves the lock shut, so
    // CanUnlock() still holds here.
    if (CanUnlock()) Unlock(true);
}

void ExperienceLock::Unlock(bool skip) {
    GenericLock::Unlock(skip);
    Hub::emit<HubEvent::ExperienceLockUnlocked>(this);
}

bool ExperienceLock::CanUnlock() const {
    return !IsUnlocked() && ExperienceManager::Instance->GetLevel() >= levelToUnlock;
}

void ExperienceLock::CheckUnlock() {
    if (CanUnlock()) Unlock(false);
}

void LockIcon::Describe(Fields& fields) {
    fields.Required("levelToUnlock", levelToUnlock)
        .Optional("useMainTitle", useMainTitle)
        .Optional("useDash", useDash)
        .Optional("twoLines", twoLines)
        .Required("levelNeededText", levelNeededText);
}

void LockIcon::OnStart() {
    const ExperienceManager& levels = *ExperienceManager::Instance;
    const int experience = levels.GetExperienceNeededForLevel(levelToUnlock);
    const std::string title = useMainTitle ? levels.GetMainTitle(experience) : levels.GetTitle(experience);
    // Levels count from 0 but are shown from 1: a levelToUnlock of 4 with useDash, on one line,
    // ends in "(Level-5)".
    levelNeededText->SetText(
        fmt::format("{}{}(Level{}{})", title, twoLines ? "\n" : " ", useDash ? "-" : " ", levelToUnlock + 1));
}

}  // namespace sh
