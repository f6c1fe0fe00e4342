/*
 * Turns a character's current moment into a spoken line when the manager gives it a turn. Handle
 * checks the limits, takes a place among the visible bubbles and starts the show routine, which
 * returns that place when the line is done. Disabling the character cuts the routine short, so the
 * same bookkeeping is then settled by hand.
 */
#include "game/agents/speech/speech_bubble_trigger.h"

#include "game/agents/speech/speech_bubble_manager.h"
#include "game/player/money/player_resources.h"

namespace sh {

SH_COMPONENT(CustomerSpeechBubbleTrigger);
SH_COMPONENT(StaffSpeechBubbleTrigger);

namespace {

constexpr std::string_view kShowRoutine = "ShowRoutine";
constexpr float kShowTime = 3;
constexpr float kPauseAfter = 2;

}  // namespace

void SpeechBubbleTrigger::Describe(Fields& fields) {
    fields.Optional("speechBubble", speechBubble).Optional("distanceToTrigger", distanceToTrigger);
    fields.Optional("maxBubbleCount", maxBubbleCount);
}

void SpeechBubbleTrigger::OnEnable() {
    if (SpeechBubbleManager::Instance && speechBubble) SpeechBubbleManager::Instance->RegisterHandler(this);
}

void SpeechBubbleTrigger::OnDisable() {
    if (!SpeechBubbleManager::Instance) return;
    SpeechBubbleManager::Instance->UnregisterHandler(this);
    // A stopped routine can no longer return its place. Without the loop below the place would
    // stay taken, and with a single place nobody could speak again.
    StopRoutines(kShowRoutine);
    // A worker stopped during its cooldown would not count back down by itself, and would stay
    // silent once enabled again.
    bubbleCount = 0;
    if (placesHeld > 0 && speechBubble) speechBubble->HideBubble();
    while (placesHeld > 0) GivePlaceBack();
}

void SpeechBubbleTrigger::Handle() {
    SpeechBubbleManager& manager = *SpeechBubbleManager::Instance;
    if (!CheckSpeechMoment() || bubbleCount >= maxBubbleCount || !manager.CanShow()) return;
    if (Distance(Position(), PlayerResources::Instance->Position()) >= distanceToTrigger) return;
    // Both counts rise before the routine runs, so a later turn already sees this bubble.
    ++bubbleCount;
    ++placesHeld;
    manager.Show();
    Run(ShowRoutine(), kShowRoutine);
}

Routine SpeechBubbleTrigger::Say(std::string line, SpeechBubble::BubbleType type) {
    speechBubble->ShowBubble(line, kShowTime, type, true);
    // The place is held for 3 + 2 = 5 seconds. With one place and the manager's default cooldown
    // of 5, the next line can start 10 seconds after this one at the earliest.
    co_await Seconds(kShowTime + kPauseAfter);
    GivePlaceBack();
}

void SpeechBubbleTrigger::GivePlaceBack() {
    --placesHeld;
    SpeechBubbleManager::Instance->Hide();
}

Routine CustomerSpeechBubbleTrigger::ShowRoutine() {
    // Nothing lowers bubbleCount here, which is what limits a customer's number of remarks.
    return Say(SpeechBubbleManager::Instance->GetText(CurrentSpeechMoment()), SpeechBubble::BubbleType::Default);
}

void StaffSpeechBubbleTrigger::Describe(Fields& fields) {
    SpeechBubbleTrigger::Describe(fields);
    fields.Optional("cooldown", cooldown);
}

Routine StaffSpeechBubbleTrigger::ShowRoutine() {
    using enum SpeechBubble::BubbleType;
    const StaffSpeechMomentType moment = CurrentSpeechMoment();
    co_await Say(SpeechBubbleManager::Instance->GetText(moment),
                 moment == StaffSpeechMomentType::Idle ? Thought : Default);
    co_await Seconds(cooldown);
    // With the default cooldown a worker frees its slot 3 + 2 + 10 = 15 seconds after it began to
    // speak.
    --bubbleCount;
}

}  // namespace sh
