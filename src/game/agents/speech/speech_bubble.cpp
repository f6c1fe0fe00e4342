/*
 * Sizes a balloon to its text, pops it up over a character's head and shrinks it away again.
 * Showing first fits the balloon to the whole text, then may start a letter-by-letter reveal, and
 * may schedule its own hiding. The active flag of the root object is the one record of whether a
 * bubble shows, and every frame hook starts by asking it. While it shows, each late update undoes
 * the owner's turning and slides the balloon sideways to stay on screen.
 */
#include "game/agents/speech/speech_bubble.h"

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "game/foundation/core/hub.h"

namespace sh {

SH_COMPONENT(SpeechBubble);

namespace {

constexpr float kGrowTime = 0.3f;
constexpr float kShrinkTime = 0.2f;
constexpr float kRevealDelay = 0.2f;
constexpr float kLetterTime = 0.03f;

// In the bubble's own units, with the tip of the tail at the origin.
const Vec2 kPadding{0.36f, 0.22f};
constexpr float kTailHeight = 0.36f;
constexpr float kTailRoom = 0.7f;  ///< The tail stays this far from the balloon's ends.
constexpr float kScreenMargin = 0.15f;
constexpr float kScreenUnitsPerUnit = 40;

}  // namespace

void SpeechBubble::Describe(Fields& fields) {
    fields.Required("bubbleRoot", bubbleRoot).Required("textMesh", textMesh).Required("balloon", balloon);
    fields.Required("defaultBubbleModel", defaultBubbleModel).Required("thoughtBubbleModel", thoughtBubbleModel);
}

void SpeechBubble::OnCreate() {
    bubbleRoot->SetActive(false);
    Hub::on<HubEvent::SkipClicked>(this, [this] { skipped = true; });
}

void SpeechBubble::ShowBubble(const std::string& text, float duration, BubbleType bubbleType, bool animatedReveal) {
    if (IsShowing()) return Log::Warning("Bubble already showing");
    revealing.Stop();
    textMesh->SetText(text);
    // A stopped reveal may have left a partial count behind, so the count is reset even when no
    // reveal follows.
    textMesh->lettersShown = WorldText::kAllLetters;
    const WorldText::Fitted fitted = textMesh->Fit();
    FitBalloon(fitted.block.Size() * fitted.size);
    if (animatedReveal) revealing = Run(Reveal(fitted.block.Letters().size()));
    defaultBubbleModel->SetActive(bubbleType == BubbleType::Default);
    thoughtBubbleModel->SetActive(bubbleType == BubbleType::Thought);

    KillTweens(bubbleRoot);
    bubbleRoot->SetLocalScale(0);
    bubbleRoot->SetActive(true);
    ScaleTo(bubbleRoot, 1, kGrowTime).WithEase(Ease::OutBack);
    // With a duration of 0 or less the bubble stays until someone calls HideBubble.
    if (duration > 0) scheduledHiding = After(duration, [this] { HideBubble(); });
}

void SpeechBubble::HideBubble() {
    if (!IsShowing()) return;
    scheduledHiding.Stop();
    KillTweens(bubbleRoot);
    // The root stays active until the shrinking ends, so for these 0.2 seconds IsShowing still
    // holds and ShowBubble refuses a new text.
    ScaleTo(bubbleRoot, 0, kShrinkTime).WithEase(Ease::InSine).OnComplete(this, [this] {
        bubbleRoot->SetActive(false);
    });
}

void SpeechBubble::OnLateUpdate() {
    if (!IsShowing()) return;
    bubbleRoot->SetRotation(Quat());
    SlideIntoView();
}

void SpeechBubble::FitBalloon(Vec2 textSize) {
    // A text of 2 by 0.5 gives a balloon of 2.72 by 0.94, its centre at height 0.36 + 0.47 = 0.83.
    // A very short text still gets a width of 1.4, which SlideIntoView relies on.
    const Vec2 size = glm::max(textSize + 2.0f * kPadding, Vec2(2 * kTailRoom, 0));
    balloon->width = size.x;
    balloon->Root()->Set(&Style::width, size.x * kScreenUnitsPerUnit);
    balloon->Root()->Set(&Style::height, size.y * kScreenUnitsPerUnit);
    balloon->Owner().SetLocalPosition({0, kTailHeight + size.y / 2, 0});
}

void SpeechBubble::SlideIntoView() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    Object& body = balloon->Owner();
    const float tail = camera->WorldToScreen(body.Parent()->Position()).x;
    const float pixelsPerUnit = camera->WorldToScreen(body.Parent()->ToWorld({1, 0, 0})).x - tail;
    // Guards the divisions below against a scale that is zero, negative or tiny.
    if (pixelsPerUnit < 1) return;

    const float reach = balloon->width / 2 + kScreenMargin;
    const float lackOnLeft = std::max(reach - tail / pixelsPerUnit, 0.0f);
    const float lackOnRight = std::max(reach - (camera->PixelSize().x - tail) / pixelsPerUnit, 0.0f);
    // The minimum width keeps this from going below 0, as std::clamp requires. With width 3, 100
    // pixels per unit and the tail 100 pixels from the left edge, the balloon lacks 1.65 - 1 =
    // 0.65 and moves that far right; at 50 pixels it lacks 1.15 but stops at 0.8.
    const float leeway = balloon->width / 2 - kTailRoom;
    body.SetLocalPosition({std::clamp(lackOnLeft - lackOnRight, -leeway, leeway), body.LocalPosition().y, 0});
}

Routine SpeechBubble::Reveal(std::size_t letters) {
    skipped = false;
    textMesh->lettersShown = 0;
    co_await Seconds(kRevealDelay);
    while (textMesh->lettersShown < letters) {
        // A click during the initial delay counts too, and shows the whole text as soon as the
        // delay is over.
        textMesh->lettersShown = skipped ? letters : textMesh->lettersShown + 1;
        co_await Seconds(kLetterTime);
    }
}

}  // namespace sh
