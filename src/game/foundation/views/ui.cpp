/*
 * Holds the helpers that other views share: scale and spinner tweens, conversion from screen to
 * panel sizes, a test for interface under a point, and feedback sounds. It registers itself as the
 * instance and fetches the panel's root on creation, and later work relies on both. The frame
 * counter and the feedbacks are optional, and are skipped when absent.
 */
#include "game/foundation/views/ui.h"

#include "engine/audio/feedback.h"
#include "engine/ui/panel.h"
#include "game/foundation/core/hub.h"

namespace sh {

SH_COMPONENT(Ui);

namespace {

constexpr float kSecondsPerTurn = 1.5f;
constexpr float kFrameTimeSmoothing = 0.1f;
constexpr float kTinyScale = 0.001f;

}  // namespace

Tween TweenScale(Ref<Element> element, float from, float to, float seconds) {
    // Set at once, so the element does not show its old scale before the tween's first step.
    element->SetScale(from);
    return TweenValue(element, from, to, seconds, [element](float scale) { element->SetScale(scale); });
}

void Ui::Describe(Fields& fields) {
    fields.Optional("showFps", showFps).Optional("hideForAds", hideForAds);
    fields.Optional("buttonOpenFeedback", buttonOpenFeedback).Optional("buttonCloseFeedback", buttonCloseFeedback);
    fields.Optional("rewardedCompletedFeedback", rewardedCompletedFeedback);
}

void Ui::OnCreate() {
    Instance = this;
    rootElement = Use<Panel>().Root();
}

void Ui::OnStart() {
    framesLabel = rootElement->Find<Label>("Frames");
    if (framesLabel) framesLabel->SetDisplay(showFps);
    Hub::on<HubEvent::RewardedEnd>(this, [this](bool completed) {
        if (completed && rewardedCompletedFeedback) rewardedCompletedFeedback->Play();
    });
}

void Ui::OnUpdate() {
    if (!showFps || !framesLabel) return;
    // Each frame moves the average a tenth of the way to the newest time, which steadies the
    // number.
    deltaTime = Lerp(deltaTime, Time::Delta(), kFrameTimeSmoothing);
    // The check avoids a division by 0. An average of 0.0165 seconds gives 60.6, shown as 61.
    if (deltaTime > 0) framesLabel->SetText(fmt::format("{:.0f}", std::ceil(1 / deltaTime)));
}

bool Ui::IsOverlappingUi(Vec2 point, bool buttonsOnly) {
    if (!Instance) return false;
    for (const Ref<Element>& element : Use<Panel>().PickAll(Panel::FromScreen(point))) {
        if (buttonsOnly && !element.As<Button>()) return false;
        // Disabled elements and those with a fully transparent background do not count, so an
        // invisible container does not block the point.
        if (element->IsEnabledInHierarchy() && element->GetStyle().background.a != 0) return true;
    }
    return false;
}

Tween Ui::ScaleUp(Ref<Element> element, float duration, float delay) {
    // The scale at the time of the call becomes the target, so the element should have its full
    // size then. It stays tiny through the delay.
    const Vec2 scale = element->GetStyle().scale;
    element->SetScale(kTinyScale);
    return TweenValue(element, Vec2(0), scale, duration, [element](Vec2 now) { element->Set(&Style::scale, now); })
        .After(delay);
}

float Ui::ScreenHeightToPanelHeight(float screenHeight) const {
    // With a content rect 1000 high on a screen of 2000 pixels, 100 pixels become 50.
    return screenHeight / Use<Input>().screenSize.y * GetContentRect().size.y;
}

float Ui::ScreenWidthToPanelWidth(float screenWidth) const {
    return screenWidth / Use<Input>().screenSize.x * GetContentRect().size.x;
}

Tween Ui::SpinSpinner(Ref<Element> spinner, float duration, bool removeWhenFinished) {
    // Ends any earlier spin, but also every other tween on this element.
    KillTweens(spinner);
    const auto turn = [spinner](int degrees) { spinner->SetRotation(static_cast<float>(degrees)); };
    const Tween spin =
        TweenValue(spinner, 0, 360, kSecondsPerTurn, turn).WithEase(Ease::Linear).Loop(kForever).Unscaled();
    // With a duration of 0 or less, such as -1, the spin lasts until the caller kills the returned
    // tween, and `removeWhenFinished` has no effect.
    if (duration > 0) {
        After(duration, [=] {
            spin.Kill();
            if (removeWhenFinished && spinner) spinner->Hide();
        });
    }
    return spin;
}

void Ui::PlayButtonOpenFeedback() const {
    if (buttonOpenFeedback) buttonOpenFeedback->Play();
}

void Ui::PlayButtonCloseFeedback() const {
    if (buttonCloseFeedback) buttonCloseFeedback->Play();
}

}  // namespace sh
