#pragma once

#include "engine/scene/component.h"

namespace sh {

class FloatingUIEmitter;

/// Whether a collider is the player's.
bool IsPlayer(const Collider& collider);

/// Shows something only while the player stands in its object's trigger.
class ProximitySwitch : public Component {
protected:
    virtual void SetShown(bool shown) = 0;

private:
    void OnStart() override { SetShown(false); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// Shows a floating screen item.
class FloatingUIEmitterTrigger : public ProximitySwitch {
public:
    Ref<FloatingUIEmitter> emitter;  ///< That of its own object, unless set.

    void Describe(Fields& fields) override;

private:
    void SetShown(bool shown) override;
};

/// Activates an object.
class GameobjectEnablerTrigger : public ProximitySwitch {
public:
    Ref<Object> target;

    void Describe(Fields& fields) override { fields.Required("target", target); }

private:
    void SetShown(bool shown) override;
};

}  // namespace sh
