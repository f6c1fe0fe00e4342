/*
 * Main steps run in list order, and triggered steps join them in one queue. The Handle routine
 * polls the front of that queue and takes a ready step through an optional delay to activeStep, so
 * at most one step is delayed or active. Player actions arrive through AddEvent, which finishes
 * the active step if it matches, or remembers certain actions for a later step. Finishing applies
 * the step's effects, and a main step also moves and saves the index. The queue and the callbacks
 * hold pointers into the step vectors, which must not be resized during play.
 */
#include "game/screens/tutorial/tutorial_event_manager.h"

#include <ranges>

#include "engine/render/line.h"
#include "engine/scene/scene.h"
#include "game/agents/speech/restaurant_boss_manager.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/tutorial_event_source.h"
#include "game/foundation/session/game_handler.h"
#include "game/items/locks/generic_lock.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/stacker.h"
#include "game/items/stacks/thrash_bin.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/tutorial/tutorial_arrow.h"
#include "game/screens/tutorial/tutorial_cheater.h"
#include "game/screens/tutorial/tutorial_event_emitter.h"

namespace sh {

SH_COMPONENT(TutorialEventManager);

namespace {

constexpr float kFirstStepDelay = 1.5f;
constexpr float kPollInterval = 0.15f;
constexpr float kObjectsPollInterval = 1;
constexpr float kProgressPollInterval = 3;
/// Long enough for a player who knows where the load goes to get it there unprompted.
constexpr float kFullHandsPatience = 5;
constexpr std::string_view kBinInstruction = "Hands full? Use the bin";

int CurrentLevel() {
    return ExperienceManager::Instance->GetLevel();
}

bool IsCachedKind(TutorialEventType type) {
    using enum TutorialEventType;
    return type == Unlocked || type == Upgraded || type == Used;
}

bool TakesAnythingFrom(const ItemSink& sink, const Stacker& hands) {
    return std::ranges::any_of(hands.itemStack.GetItems(),
                               [&](const Ref<Item>& item) { return sink.CanReceiveItemType(item->itemType); });
}

// Any full load stops the player from taking more or cleaning a table. At a sink it hinders only
// if not one item fits: a full stack with a single accepted item still lets the step go on.
bool IsHinderedByFullHands(const TutorialStep& step, const Stacker& hands) {
    using enum TutorialEventType;
    if (!hands.IsFull() || !step.target) return false;
    if (step.eventType == SourceUsed || step.eventType == TableCleaned) return true;
    const Ref<ItemSink> sink = step.target->Get<ItemSink>();
    return step.eventType == SinkUsed && sink && !TakesAnythingFrom(*sink, hands);
}

// A sink without room cannot take the item that the step waits for, so HelpWithActiveStep counts
// such a step as done. An inactive target does not qualify.
bool AsksToFillAFullSink(const TutorialStep& step) {
    if (step.eventType != TutorialEventType::SinkUsed || !step.target || !step.target->IsActive()) return false;
    const Ref<ItemSink> sink = step.target->Get<ItemSink>();
    return sink && sink->CanReceiveAmount() <= 0;
}

void StartNarrative(const TutorialStep& step, bool onStartUp) {
    if (step.triggerNarrative.empty() || !RestaurantBossManager::Instance) return;
    RestaurantBossManager::Instance->TriggerNarrative(step.triggerNarrative, onStartUp);
}

void ForEachCheat(const std::vector<Ref<TutorialCheater>>& cheats, void (TutorialCheater::*action)()) {
    for (const Ref<TutorialCheater>& cheat : cheats) {
        if (cheat) std::invoke(action, *cheat);
    }
}

}  // namespace

void TutorialEventManager::Describe(Fields& fields) {
    fields.Required("player", player)
        .Optional("tutorialSteps", tutorialSteps)
        .Optional("triggeredSteps", triggeredSteps);
    fields.Optional("sharedArrow", sharedArrow).Optional("lineRendererHeight", lineRendererHeight);
    fields.Optional("lineRendererMoveSpeed", lineRendererMoveSpeed);
}

void TutorialEventManager::Check(Problems& problems) {
    const std::vector<const TutorialStep*> steps = AllSteps();
    for (const TutorialStep* step : steps) {
        if (!step->target) continue;
        const auto report = [&](std::string_view what) {
            problems.Add(Origin(), fmt::format("the tutorial's target {} {}", step->target->Path(), what));
        };
        const Ref<TutorialEventEmitter> emitter = step->target->Get<TutorialEventEmitter>();
        // Mirrors OnCreate, where the first step on a target without an emitter decides the type.
        // If one target has a SourceUsed step and then a SinkUsed step, the second is reported
        // here, since its event would not be sent. The search includes the step itself, so it
        // finds at least that one.
        const auto* firstOnTarget = *std::ranges::find(steps, step->target, &TutorialStep::target);
        if (!emitter && !step->target->Get<ITutorialEventSource>()) report("has nothing that the player can use");
        if (step->eventType != (emitter ? emitter->tutorialEventType : firstOnTarget->eventType)) {
            report(fmt::format("reports another action than {}", EnumName(step->eventType)));
        }
    }
    // The main order stops at the first step above the player's level. With levels 1, 3, 2 the
    // last step would wait for level 3; equal neighbours are fine.
    if (!std::ranges::is_sorted(tutorialSteps, {}, &TutorialStep::levelNeeded)) {
        problems.Add(Origin(), "a tutorial step has a lower levelNeeded than the one before it");
    }
}

// Main steps come before triggered ones, which settles whose event type wins on a shared target.
// The pointers lead into the member vectors, not to copies.
std::vector<const TutorialStep*> TutorialEventManager::AllSteps() const {
    std::vector<const TutorialStep*> steps;
    steps.reserve(tutorialSteps.size() + triggeredSteps.size());
    for (const TutorialStep& step : tutorialSteps) steps.push_back(&step);
    for (const TriggeredTutorialStep& triggered : triggeredSteps) steps.push_back(&triggered.step);
    return steps;
}

void TutorialEventManager::OnCreate() {
    Instance = this;
    lineRenderer = Owner().GetInChildren<Line>(Inactive::Include);
    currentStepIndex = GetTutorialIndex();
    for (const TutorialStep* step : AllSteps()) {
        if (!step->target || step->target->Get<TutorialEventEmitter>()) continue;
        // The emitter's OnStart copies the type into its listener, so the type has to be set by
        // then. Later steps on this target find the emitter and leave it alone.
        step->target->Add<TutorialEventEmitter>([step](auto& emitter) { emitter.tutorialEventType = step->eventType; });
    }
}

void TutorialEventManager::OnStart() {
    StopPointing();
    // Only the index is read back, so the effects of finished steps are applied again on each
    // start. A saved index of 3 replays steps 0 to 2.
    HandleStepsFromTo(0, currentStepIndex);
    TryTriggerCurrentStep();
    // A new level may meet the levelNeeded at which the main order had stopped.
    Hub::on<HubEvent::LevelUpEnd>(this, &TutorialEventManager::TryTriggerCurrentStep);
    Run(Handle());
}

int TutorialEventManager::GetTutorialIndex() {
    return GameHandler::Instance->commonLevelStats->GetTutorialStepIndex();
}

void TutorialEventManager::SetTutorialIndex(int index) {
    GameHandler::Instance->commonLevelStats->SetTutorialStepIndex(index);
}

const TutorialStep* TutorialEventManager::CurrentMainStep() const {
    return currentStepIndex < std::ssize(tutorialSteps) ? &tutorialSteps[currentStepIndex] : nullptr;
}

bool TutorialEventManager::IsTutorialCompletedForLevel() const {
    const TutorialStep* step = CurrentMainStep();
    return !step || step->levelNeeded > CurrentLevel();
}

void TutorialEventManager::HandleStepsFromTo(int first, int end) {
    // Both bounds count from the start of the list, so take must come before drop: 2 and 5 give
    // steps 2, 3 and 4, while the other order would give up to five steps from 2 on. An end beyond
    // the list is cut to its size.
    const auto steps = tutorialSteps | std::views::take(end) | std::views::drop(first);
    for (const TutorialStep& step : steps) {
        GenericLock::UnlockAll(step.locksToOpen, true);
        StartNarrative(step, true);
    }
    // Removals go first: a pad that any of these steps released is not hidden again.
    for (const TutorialStep& step : steps) ForEachCheat(step.cheatsToRemove, &TutorialCheater::RemoveCheat);
    for (const TutorialStep& step : steps) ForEachCheat(step.cheatsToActivate, &TutorialCheater::ActivateCheat);
}

void TutorialEventManager::TryTriggerCurrentStep() {
    if (IsTutorialCompletedForLevel()) return;
    const TutorialStep* step = CurrentMainStep();
    // A step that has begun its way is in one of three places: active, delayed or queued. Checking
    // them all keeps repeated level-ups from starting it twice.
    if (step == activeStep || step == delayedStep || std::ranges::count(stepsToHandle, step) > 0) return;
    stepsToHandle.push_back(step);
}

// An active step ends the usual way first, so that its callback runs too. If it was the main one,
// HandleSequential may queue its successor, which is then taken out again, because its effects are
// applied in bulk below. With step 4 of 10 active, the index goes to 5, steps 5 to 9 are replayed
// and 10 is saved.
void TutorialEventManager::ForceCompleteTutorial() {
    if (const TutorialStep* step = activeStep) {
        FinalizeActiveStep();
        HandleSequential(*step);
    }
    const TutorialStep* unstarted = CurrentMainStep();
    std::erase(stepsToHandle, unstarted);
    if (delayedStep == unstarted) {
        delayedStart.Stop();
        delayedStep = nullptr;
    }
    const auto count = static_cast<int>(tutorialSteps.size());
    // The old index becomes the start of the range, while currentStepIndex already holds the count
    // when the effects run, so the main order counts as finished to anything they call.
    HandleStepsFromTo(std::exchange(currentStepIndex, count), count);
    SetTutorialIndex(count);
}

const TriggeredTutorialStep* TutorialEventManager::FindTriggered(Ref<Object> triggerer) const {
    const auto found = std::ranges::find(triggeredSteps, triggerer, &TriggeredTutorialStep::triggerer);
    // A step started by id can have an empty triggerer, which a null argument would match, so null
    // finds nothing. The overload that takes an id turns away an empty one for the same reason.
    return triggerer && found != triggeredSteps.end() ? &*found : nullptr;
}

int TutorialEventManager::GetFirstLevelToUse(Ref<Object> triggerer) const {
    if (const TriggeredTutorialStep* triggered = FindTriggered(triggerer)) return triggered->step.levelNeeded;
    Log::Warning("No tutorial step found for {}", triggerer->name);
    return 0;
}

void TutorialEventManager::TriggerTutorialStep(const std::string& triggerId, std::function<void()> onFinished) {
    const auto found = std::ranges::find(triggeredSteps, triggerId, &TriggeredTutorialStep::triggerId);
    TriggerStep(!triggerId.empty() && found != triggeredSteps.end() ? &*found : nullptr, std::move(onFinished));
}

void TutorialEventManager::TriggerTutorialStep(Ref<Object> triggerer, std::function<void()> onFinished) {
    TriggerStep(FindTriggered(triggerer), std::move(onFinished));
}

void TutorialEventManager::TriggerStep(const TriggeredTutorialStep* triggered, std::function<void()> onFinished) {
    if (!triggered) return Log::Error("Triggered step not found");
    // Once all main steps are done, triggered steps are no longer shown. The caller is told at
    // once, so that whatever waits for onFinished can go on.
    if (!CurrentMainStep()) {
        if (onFinished) onFinished();
        return;
    }
    if (onFinished) onTutorialFinishedCallbacks.push_back({&triggered->step, std::move(onFinished)});
    if (CurrentLevel() >= triggered->step.levelNeeded) stepsToHandle.push_back(&triggered->step);
}

Routine TutorialEventManager::Handle() {
    co_await Seconds(kFirstStepDelay);
    while (true) {
        HelpWithActiveStep();
        float wait = 0;
        // Only the front of the queue is tried, so a step that is not ready also holds back those
        // behind it. The longer waits occur only while no step is active, so they never delay
        // HelpWithActiveStep.
        if (!activeStep && !delayedStep && !stepsToHandle.empty()) {
            const TutorialStep& step = *stepsToHandle.front();
            wait = TimeUntilReady(step);
            if (wait == 0) {
                // The reference leads to the step in its vector, not to the queue's slot, so it
                // outlives the pop.
                stepsToHandle.pop_front();
                StartStep(step);
            }
        }
        co_await Seconds(std::max(wait, kPollInterval));
    }
}

/// 0 when the step can start now; otherwise how long to wait before asking again.
float TutorialEventManager::TimeUntilReady(const TutorialStep& step) const {
    // What the player has done already may well have used up the objects that the step needed.
    const auto isMissing = [&](const Ref<Object>& object) { return object ? !object->IsActive() : !IsCached(step); };
    // An object that is set but inactive holds the step back in any case. An empty reference is
    // forgiven once the step's action is cached.
    if (std::ranges::any_of(step.gameObjectsNeeded, isMissing)) return kObjectsPollInterval;
    // A cached action also waives the progress: with 0.5 needed and 0.3 reached, the step waits
    // only if the player has not done it yet.
    if (!IsCached(step) && step.progressNeeded > ExperienceManager::Instance->GetProgressToNextLevel()) {
        return kProgressPollInterval;
    }
    return 0;
}

// Cached events are never taken out, so one action can satisfy several steps with the same type
// and target.
bool TutorialEventManager::IsCached(const TutorialStep& step) const {
    return std::ranges::any_of(cachedEvents,
                               [&](const CachedEvent& event) { return step.WaitsFor(event.type, event.object); });
}

void TutorialEventManager::StartStep(const TutorialStep& step) {
    if (step.delayStart <= 0 || IsCached(step)) return ActivateTutorialStep(step);
    // While this is set, Handle starts nothing else and TryTriggerCurrentStep does not queue the
    // step again. The timer clears it before activation.
    delayedStep = &step;
    delayedStart = After(step.delayStart, [this] { ActivateTutorialStep(*std::exchange(delayedStep, nullptr)); });
}

void TutorialEventManager::ActivateTutorialStep(const TutorialStep& step) {
    activeStep = &step;
    // Starts the patience for full hands afresh, so time spent before this step does not count
    // towards the bin.
    lastUnhindered = Time::Now();
    pointsAtBin = false;
    Hub::emit<HubEvent::TutorialEvent>();
    // The action was done earlier, so its own event is fed back and finishes the step before an
    // arrow appears. FinalizeActiveStep then emits OnStepChanged.
    if (IsCached(step)) return AddEvent(step.eventType, step.target);
    ShowArrow(step.arrow, step.target);
    OnStepChanged.Emit();
}

void TutorialEventManager::AddEvent(TutorialEventType type, Ref<Object> object) {
    if (activeStep && activeStep->WaitsFor(type, object)) {
        // Taken before FinalizeActiveStep, which sets activeStep to null.
        const TutorialStep& step = *activeStep;
        FinalizeActiveStep();
        HandleSequential(step);
    } else if (IsCachedKind(type)) {
        // An Upgraded event that comes during another step is kept and finishes its own step
        // later. A SourceUsed event that matches nothing is dropped, as the player can do it
        // again.
        cachedEvents.push_back({type, object});
    }
}

void TutorialEventManager::FinalizeActiveStep() {
    // Cleared before anything is notified, so that listeners to OnStepChanged already get an empty
    // instruction.
    const TutorialStep& step = *std::exchange(activeStep, nullptr);
    StopPointing();
    OnStepChanged.Emit();

    const auto callback = std::ranges::find(onTutorialFinishedCallbacks, &step, &FinishedCallback::step);
    if (callback != onTutorialFinishedCallbacks.end()) {
        // The callback is moved out and its entry erased before the call, because it may trigger
        // another step and so add to this vector, which would invalidate the iterator.
        const std::function<void()> call = std::move(callback->call);
        onTutorialFinishedCallbacks.erase(callback);
        call();
    }

    GenericLock::UnlockAll(step.locksToOpen, false);
    ForEachCheat(step.cheatsToActivate, &TutorialCheater::ActivateCheat);
    // Releasing comes last, so a pad in both lists ends up released.
    ForEachCheat(step.cheatsToRemove, &TutorialCheater::RemoveCheat);
    StartNarrative(step, false);
}

void TutorialEventManager::HandleSequential(const TutorialStep& step) {
    // Triggered steps stop here, so only a finished main step moves the index.
    if (&step != CurrentMainStep()) return;
    ++currentStepIndex;
    TryTriggerCurrentStep();
    SetTutorialIndex(currentStepIndex);
}

// The view leads into the step's own string or a constant, so a caller that keeps the text has to
// copy it.
std::string_view TutorialEventManager::GetInstruction() const {
    if (!activeStep) return {};
    return pointsAtBin ? kBinInstruction : activeStep->instruction;
}

/// Keeps the arrow off what a player who has run ahead, or picked up the wrong things, cannot do.
void TutorialEventManager::HelpWithActiveStep() {
    if (!activeStep) return;
    // Finishing through AddEvent applies the same effects and index change as a real use.
    if (AsksToFillAFullSink(*activeStep)) return AddEvent(activeStep->eventType, activeStep->target);

    const Ref<ItemSink> bin = FindBinToMakeRoomFor(*activeStep);
    if (!bin) lastUnhindered = Time::Now();
    // Without a bin the time was just reset, so needsBin implies that there is one. Hands that get
    // in the way from second 10 on move the arrow once more than 5 seconds have passed, after
    // second 15.
    const bool needsBin = Time::Now() - lastUnhindered > kFullHandsPatience;
    // This runs at every poll, so it goes on only when the answer changes; otherwise the bob would
    // restart each time.
    if (std::exchange(pointsAtBin, needsBin) == needsBin) return;
    StopPointing();
    if (needsBin) {
        // With no arrow of its own to pass, the bin gets the shared one, placed over it.
        ShowArrow(nullptr, bin->Owner());
    } else {
        ShowArrow(activeStep->arrow, activeStep->target);
    }
    OnStepChanged.Emit();
}

/// The nearest bin that takes some of the load, if that load is what keeps the player from the step. A load that a
/// counter or a machine has room for is on its way there, and is no mistake to throw away.
Ref<ItemSink> TutorialEventManager::FindBinToMakeRoomFor(const TutorialStep& step) const {
    const Ref<Stacker> hands = player->Get<Stacker>();
    if (!hands || !IsHinderedByFullHands(step, *hands)) return nullptr;
    const auto distanceTo = [this](const ItemSink& sink) { return Distance(sink.Position(), player->Position()); };
    const std::vector<Ref<ThrashBin>> bins = Scene::FindAll<ThrashBin>();
    Ref<ItemSink> nearest;
    for (const Ref<ThrashBin>& bin : bins) {
        if (!TakesAnythingFrom(*bin->sink, *hands)) continue;
        if (!nearest || distanceTo(*bin->sink) < distanceTo(*nearest)) nearest = bin->sink;
    }
    if (!nearest) return nullptr;
    // Bins are sinks too, and would otherwise count as places that want the load.
    const auto isBin = [&](const Ref<ItemSink>& sink) {
        return std::ranges::any_of(bins, [&](const Ref<ThrashBin>& bin) { return bin->sink == sink; });
    };
    for (const Ref<ItemSink>& sink : Scene::FindAll<ItemSink>()) {
        // One item that fits a sink with room is enough to rule out the bin, even if the rest of
        // the load fits nowhere.
        if (sink->IsEnabled() && sink->CanReceiveAmount() > 0 && !isBin(sink) && TakesAnythingFrom(*sink, *hands)) {
            return nullptr;
        }
    }
    return nearest;
}

void TutorialEventManager::ShowArrow(Ref<TutorialArrow> ownArrow, Ref<Object> target) {
    shownArrow = ownArrow;
    if (!shownArrow && sharedArrow && target) {
        shownArrow = sharedArrow;
        // Moves the arrow's owner and not its model, whose local position belongs to the bob. A
        // step's own arrow stays where the scene has it.
        shownArrow->Owner().SetPosition(Flat(target->Position()));
    }
    if (!shownArrow) return Log::Error("TutorialEventManager: The step has no arrow");
    shownArrow->Enable();
    DrawGuideLine();
}

void TutorialEventManager::StopPointing() {
    if (shownArrow) shownArrow->Disable();
    shownArrow = nullptr;
    // With shownArrow cleared, this hides the line at once instead of at the next late update.
    DrawGuideLine();
}

void TutorialEventManager::DrawGuideLine() {
    if (!lineRenderer) return;
    lineRenderer->SetEnabled(shownArrow && player);
    // Past this point both the arrow and the player exist. While the line is hidden, its offset
    // stands still.
    if (!lineRenderer->IsEnabled()) return;
    const Vec3 lift = kUp * lineRendererHeight;
    lineRenderer->points = {player->Position() + lift, shownArrow->Position() + lift};
    // Grows with frame time, so the speed does not depend on the frame rate: at speed 1, a frame
    // of 0.02 seconds shifts the line by 0.02.
    lineRendererOffset += Time::Delta() * lineRendererMoveSpeed;
    lineRenderer->offset = -lineRendererOffset;
}

}  // namespace sh
