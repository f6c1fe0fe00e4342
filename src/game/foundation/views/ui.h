#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class Feedback;

/// The root of a scene's screens, with the effects and small animations that they share.
class Ui : public SingletonMonoBehavior<Ui> {
public:
    bool showFps = false;
    bool hideForAds = false;  ///< Hides the joystick and most of the HUD, for filming the game.
    Ref<Feedback> buttonOpenFeedback;
    Ref<Feedback> buttonCloseFeedback;
    Ref<Feedback> rewardedCompletedFeedback;

    /// The elements of every document of the scene lie below it.
    Ref<Element> rootElement;

    /// `hideForAds`, and false in a scene without screens.
    static bool HidesForAds() { return Instance && Instance->hideForAds; }

    /// Whether a screen point lies on an element with a background; with `buttonsOnly`, on a button that is on top.
    static bool IsOverlappingUi(Vec2 point, bool buttonsOnly);

    /// Grows an element from nothing to its present scale.
    static Tween ScaleUp(Ref<Element> element, float duration, float delay);

    Rect GetContentRect() const { return rootElement->Layout(); }
    float ScreenHeightToPanelHeight(float screenHeight) const;
    float ScreenWidthToPanelWidth(float screenWidth) const;

    /// Turns the element in real time, for `duration` seconds of game time or, at 0 or less, until the tween is killed.
    Tween SpinSpinner(Ref<Element> spinner, float duration, bool removeWhenFinished);

    void PlayButtonOpenFeedback() const;
    void PlayButtonCloseFeedback() const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    Ref<Label> framesLabel;
    float deltaTime = 0;  ///< Smoothed.
};

/// Tweens an element's uniform scale. The element is the tween's target.
Tween TweenScale(Ref<Element> element, float from, float to, float seconds);

}  // namespace sh
