/*
 * Hands out inactive copies of one object and reuses them once they are inactive again.
 * `GetPooledGameObject` finds or makes a copy, `HandOut` marks and counts it, and the caller
 * activates it. `PoolableObject::Destroy` clears the mark, lowers the count and deactivates the
 * copy, which makes it available again.
 */
#include "game/foundation/world/object_pooler.h"

namespace sh {

SH_COMPONENT(PoolableObject);
SH_COMPONENT(ObjectPooler);

void PoolableObject::Destroy() {
    // Only a marked copy lowers the count, so a second `Destroy` in a row does not count twice.
    if (std::exchange(handedOut, false) && pooler) pooler->ReturnedToPool();
    Owner().SetActive(false);
}

void ObjectPooler::Describe(Fields& fields) {
    fields.Optional("gameObjectToPool", gameObjectToPool).Optional("poolSize", poolSize);
    fields.Optional("poolCanExpand", poolCanExpand);
}

void ObjectPooler::Check(Problems& problems) {
    if (gameObjectToPool && !gameObjectToPool->Get<PoolableObject>()) {
        problems.Add(Origin(), "gameObjectToPool carries no PoolableObject");
    }
}

void ObjectPooler::FillObjectPool() {
    if (!gameObjectToPool) return Log::Warning("No GameObjectToPool specified");
    // A request may come before `OnStart`; whichever is first fills the pool, and the other finds
    // it done.
    if (std::exchange(filled, true)) return;
    for (int i = 0; i < poolSize; ++i) AddOneObjectToThePool();
}

Ref<Object> ObjectPooler::AddOneObjectToThePool() {
    if (!gameObjectToPool) {
        Log::Warning("The {} ObjectPooler doesn't have any GameObjectToPool defined.", Owner().name);
        return {};
    }
    const bool wasActive = gameObjectToPool->IsActiveSelf();
    // The source is switched off while it is cloned so that the copy starts out inactive, and then
    // gets its own state back.
    gameObjectToPool->SetActive(false);
    const Ref<Object> copy = gameObjectToPool->Clone(Owner());
    gameObjectToPool->SetActive(wasActive);

    copy->Get<PoolableObject>()->pooler = this;
    copy->name = fmt::format("{}-{}", gameObjectToPool->name, pooledGameObjects.size());
    pooledGameObjects.push_back(copy);
    return copy;
}

Ref<Object> ObjectPooler::GetPooledGameObject() {
    FillObjectPool();
    for (std::size_t i = 0; i < pooledGameObjects.size(); ++i) {
        // The search starts at a moving index and wraps round: with 20 copies and `nextIndex` at
        // 23, it begins at copy 3.
        const Ref<Object> copy = pooledGameObjects[(i + nextIndex) % pooledGameObjects.size()];
        if (!copy || copy->IsActive()) continue;
        ++nextIndex;
        return HandOut(copy);
    }
    if (!poolCanExpand) return {};
    nextIndex = 0;
    return HandOut(AddOneObjectToThePool());
}

Ref<Object> ObjectPooler::HandOut(Ref<Object> copy) {
    // A copy that was deactivated without `Destroy` still carries its mark, and is not counted
    // again when it is reused.
    if (copy && !std::exchange(copy->Get<PoolableObject>()->handedOut, true)) ++activeObjects;
    return copy;
}

}  // namespace sh
