#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Pops a model up when the player comes close and puts it away when they leave.
class PopupUi : public Component {
public:
    Ref<Object> model;
    float hideDistanceToPlayer = 3.2f;  ///< Beyond the showing distance, so that it does not flicker at the edge.
    bool showIfPlayerIsClose = true;
    float showDistanceToPlayer = 2.5f;
    float cooldownToShowAgain = 1;

    void Describe(Fields& fields) override;

    void Show();
    /// Shrinks it away, or with `now` hides it at once.
    void Hide(bool now);
    void StopShowing() { Hide(true); }

protected:
    void OnStart() override { Hide(false); }
    void OnEnable() override;
    void OnDisable() override { showingWatch.Stop(); }

private:
    Routine ShowWhenClose();
    Routine HideWhenFar();
    float DistanceToPlayer() const;

    RoutineHandle showingWatch;
    RoutineHandle hidingWatch;
};

}  // namespace sh
