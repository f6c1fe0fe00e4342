#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class ObjectPooler;

/// Makes its object one that an `ObjectPooler` can hand out and take back.
class PoolableObject : public Component {
public:
    Ref<ObjectPooler> pooler;  ///< Set by the pool that made this copy.

    /// Gives the object back to its pool by deactivating it. An override calls this one first.
    virtual void Destroy();

private:
    friend class ObjectPooler;
    bool handedOut = false;
};

/// Keeps inactive copies of one object, so that things needed by the hundred are not created one by one.
class ObjectPooler : public Component {
public:
    Ref<Object> gameObjectToPool;  ///< Carries a `PoolableObject`.
    int poolSize = 20;
    bool poolCanExpand = true;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// A free copy, still inactive: the caller places and activates it. Empty when there is none to be had.
    Ref<Object> GetPooledGameObject();

    virtual Ref<Object> AddOneObjectToThePool();

    /// The copies that were handed out and not yet given back.
    int GetActiveAmount() const { return activeObjects; }
    /// Every copy, whether handed out or not.
    const std::vector<Ref<Object>>& Copies() const { return pooledGameObjects; }

private:
    friend class PoolableObject;

    void OnStart() override { FillObjectPool(); }
    void FillObjectPool();
    Ref<Object> HandOut(Ref<Object> copy);
    void ReturnedToPool() { --activeObjects; }

    std::vector<Ref<Object>> pooledGameObjects;
    bool filled = false;
    std::uint16_t nextIndex = 0;
    int activeObjects = 0;
};

}  // namespace sh
