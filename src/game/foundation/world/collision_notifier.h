#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Hears the contacts of a trigger on another object.
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnNotifierTriggerEnter(Collider& other) = 0;
};

/// Passes everything that enters its object's trigger on to an `ICollisionListener` elsewhere.
class CollisionNotifier : public Component {
public:
    Ref<Object> targetListener;

    void Describe(Fields& fields) override { fields.Optional("targetListener", targetListener); }

    void SetTarget(Ref<Object> listener);

private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<ICollisionListener> target;
};

}  // namespace sh
