#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace sh {

/// Moves its object, the tutorial's hand, round a figure of eight in its parent's xz plane.
class SwipeRenderer : public Component {
public:
    float speed = 1.5f;  ///< Seconds for the whole figure.
    float height = 5;
    float width = 12;

    void StartTweening();

    /// Leaves the hand where it is.
    void StopTweening() { tutorialTween.Kill(); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override { ClearTrail(); }

    void ClearTrail();
    Tween Sweep(int axis, float from, float to, float shareOfFigure, Ease ease);

    Tween tutorialTween;
};

}  // namespace sh
