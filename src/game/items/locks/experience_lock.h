#pragma once

#include "game/items/locks/generic_lock.h"

namespace sh {

class WorldText;

/// A lock that opens by itself when the restaurant reaches a level.
class ExperienceLock : public GenericLock {
public:
    int levelToUnlock = 0;  ///< The first level is 0.

    void Describe(Fields& fields) override;
    void Initialize(bool unlocked) override;
    void Unlock(bool skip) override;

private:
    bool CanUnlock() const;
    void CheckUnlock();
};

/// A sign that names the rank and level which a lock waits for.
class LockIcon : public Component {
public:
    int levelToUnlock = 0;
    bool useMainTitle = true;
    bool useDash = false;
    bool twoLines = false;  ///< The level stands under the title.
    Ref<WorldText> levelNeededText;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
};

}  // namespace sh
