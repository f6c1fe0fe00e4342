#include "game/agents/speech/speech_bubble.h"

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

/// The end of the letter, or of the whole tag, that starts at `position`.
std::size_t EndOfLetter(const std::string& text, std::size_t position) {
    if (text[position] == '<') return std::min(text.find('>', position), text.size() - 1) + 1;
    const auto continuesLetter = [](char byte) { return (byte & 0xC0) == 0x80; };
    do {
        ++position;
    } while (position < text.size() && continuesLetter(text[position]));
    return position;
}

}  // namespace

void SpeechBubble::Describe(Fields& fields) {
    fields.Required("bubbleRoot", bubbleRoot).Required("textMesh", textMesh);
    fields.Required("defaultBubbleModel", defaultBubbleModel).Required("thoughtBubbleModel", thoughtBubbleModel);
}

void SpeechBubble::OnCreate() {
    bubbleRoot->SetActive(false);
    Hub::on<HubEvent::SkipClicked>(this, [this] { skipped = true; });
}

void SpeechBubble::ShowBubble(const std::string& text, float duration, BubbleType bubbleType, bool animatedReveal) {
    if (IsShowing()) return Log::Warning("Bubble already showing");
    revealing.Stop();
    if (animatedReveal) {
        revealing = Run(Reveal(text));
    } else {
        textMesh->SetText(text);
    }
    defaultBubbleModel->SetActive(bubbleType == BubbleType::Default);
    thoughtBubbleModel->SetActive(bubbleType == BubbleType::Thought);

    KillTweens(bubbleRoot);
    bubbleRoot->SetLocalScale(0);
    bubbleRoot->SetActive(true);
    ScaleTo(bubbleRoot, 1, kGrowTime).WithEase(Ease::OutBack);
    if (duration > 0) scheduledHiding = After(duration, [this] { HideBubble(); });
}

void SpeechBubble::HideBubble() {
    if (!IsShowing()) return;
    scheduledHiding.Stop();
    KillTweens(bubbleRoot);
    ScaleTo(bubbleRoot, 0, kShrinkTime).WithEase(Ease::InSine).OnComplete(this, [this] { bubbleRoot->SetActive(false); });
}

void SpeechBubble::OnLateUpdate() {
    if (IsShowing()) bubbleRoot->SetRotation(Quat());
}

Routine SpeechBubble::Reveal(std::string text) {
    skipped = false;
    textMesh->SetText("");
    co_await Seconds(kRevealDelay);
    for (std::size_t shown = 0; shown < text.size();) {
        shown = skipped ? text.size() : EndOfLetter(text, shown);
        textMesh->SetText(text.substr(0, shown));
        co_await Seconds(kLetterTime);
    }
}

}  // namespace sh
