#pragma once

#include "engine/scene/component.h"
#include "game/foundation/core/tutorial_event_source.h"

namespace sh {

class Model;

/// A station that the player enters from a pad.
class IEnterAble {
public:
    virtual ~IEnterAble() = default;
    virtual void OnEnter() = 0;
};

/// A floor pad that fills while the player stands still on it, and then enters its station, once for each stay.
class EnterZone : public Component, public ITutorialEventSource {
public:
    Ref<Object> targetObject;    ///< Carries the `IEnterAble`; the pad's own object unless set.
    float cooldownDuration = 1;  ///< Seconds after leaving in which it does not fill again.
    float triggerDuration = 1;   ///< Seconds of standing that fill it.
    bool stationaryPlayerRequired = true;
    Ref<Collider> enterCollider;   ///< The pad's own unless set.
    Ref<Model> enterZoneRenderer;  ///< Shows the fill; the pad's own unless set.

    Signal<> OnPlayerEnterd;
    Signal<> OnPlayerExited;

    void Describe(Fields& fields) override;

    /// The one callback, run just before the station is entered.
    void AddTutorialEventListener(std::function<void()> callback) override {
        tutorialEventCallback = std::move(callback);
    }

    /// Whether a player who arrives now starts a stay.
    virtual bool IsAccepting() const { return !disabledControls && !disabled; }
    virtual void Enter();
    bool IsInUse() const { return inUse; }

    /// Takes the pad out of play until `Enable`.
    void Disable();
    void Enable();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnControlsDisabled();
    void OnControlsEnabled();
    void FindParts();
    void SetFill(float fill);
    Routine Fill(Ref<Object> player);

    Ref<IEnterAble> enterAble;
    RoutineHandle filling;
    RoutineHandle reopening;
    bool disabledControls = false;
    bool disabled = false;
    bool inUse = false;
    bool focusEnterAble = true;
    double lastExitTime = 0;
    Vec3 lastPlayerPosition;
    std::function<void()> tutorialEventCallback;
};

}  // namespace sh
