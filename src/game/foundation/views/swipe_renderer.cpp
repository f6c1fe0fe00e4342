/*
 * Draws the figure from two tweens that run together, one along x and one along z, each changing
 * only its own axis.
 */
#include "game/foundation/views/swipe_renderer.h"

#include "engine/render/trail.h"

namespace sh {

SH_COMPONENT(SwipeRenderer);

void SwipeRenderer::Describe(Fields& fields) {
    fields.Optional("speed", speed).Optional("height", height).Optional("width", width);
}

void SwipeRenderer::StartTweening() {
    constexpr int kX = 0;
    constexpr int kZ = 2;
    StopTweening();
    Owner().SetLocalPosition({-width / 2, 0, 0});
    // Cleared after the jump to the start, so that no streak is left from the old place.
    ClearTrail();

    // Two passes of half the time fill the whole figure, 0.75 seconds each at a speed of 1.5.
    const Tween across = Sweep(kX, -width / 2, width / 2, 0.5f, Ease::InOutSine).Loop(2, LoopType::Yoyo);
    const Sequence upAndDown(this);
    upAndDown.Append(Sweep(kZ, 0, height / 2, 0.125f, Ease::OutSine));
    // Three passes end at -height / 2, where the last piece begins. The shares 0.125 + 3 * 0.25 +
    // 0.125 make 1, which keeps z in step with x.
    upAndDown.Append(Sweep(kZ, height / 2, -height / 2, 0.25f, Ease::InOutSine).Loop(3, LoopType::Yoyo));
    upAndDown.Append(Sweep(kZ, -height / 2, 0, 0.125f, Ease::InSine));
    tutorialTween = Sequence(this).Append(across).Join(upAndDown).Loop(kForever);
}

void SwipeRenderer::ClearTrail() {
    if (const Ref<Trail> trailRenderer = Owner().GetInChildren<Trail>()) trailRenderer->Clear();
}

Tween SwipeRenderer::Sweep(int axis, float from, float to, float shareOfFigure, Ease ease) {
    const auto move = [this, axis](float value) {
        Vec3 position = Owner().LocalPosition();
        position[axis] = value;
        Owner().SetLocalPosition(position);
    };
    return TweenValue(this, from, to, speed * shareOfFigure, move).WithEase(ease);
}

}  // namespace sh
