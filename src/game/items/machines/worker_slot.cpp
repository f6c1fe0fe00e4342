/*
 * Runs one cook. GiveWork sets isWorked, the HandleWorker loop notices it and runs Work, and Work
 * calls DoWork each frame until the product is complete and isWorked clears, which is what the
 * machine waits for. With no work for a while the loop goes into Sleep, which returns only when
 * there is work again.
 */
#include "game/items/machines/worker_slot.h"

#include "engine/animation/animator.h"
#include "engine/audio/feedback.h"
#include "engine/render/model.h"
#include "game/items/zones/text_emitter.h"

namespace sh {
namespace {

constexpr float kAwakePoll = 0.2f;
constexpr float kAsleepPoll = 0.1f;

}  // namespace

SH_COMPONENT(WorkerSlot);

void WorkerSlot::Describe(Fields& fields) {
    fields.Optional("alwaysHired", alwaysHired)
        .Optional("playerWorkable", playerWorkable)
        .Optional("progressRenderer", progressRenderer)
        .Required("workingFeedback", workingFeedback)
        .Required("finishedFeedback", finishedFeedback)
        .Required("workLocation", workLocation)
        .Optional("workingSpeed", workingSpeed)
        .Required("workerPrefab", workerPrefab)
        .Optional("fallToSleedDelay", fallToSleedDelay);
}

void WorkerSlot::Check(Problems& problems) {
    if (playerWorkable && !alwaysHired) problems.Add(Origin(), "work given to a slot without a cook is never done");
}

void WorkerSlot::OnCreate() {
    ShowProgress();
    if (!alwaysHired) return Log::Warning("WorkerSlot is not alwaysHired");
    CreateNpcWorker();
}

void WorkerSlot::OnEnable() {
    // OnDisable stops this loop but leaves isWorked and progress alone, so work cut short goes on
    // when the slot is enabled again.
    if (hasNpcWorker) Run(HandleWorker());
}

void WorkerSlot::CreateNpcWorker() {
    hasNpcWorker = true;
    const Quat facing = LookRotation(Flat(workLocation->Position() - Position()));
    const Ref<Object> worker = workerPrefab->Clone(Position(), facing, Owner());
    worker->SetActive(true);
    workerAnimator = worker->GetInChildren<Animator>();
    sleepTextEmitter = worker->GetInChildren<TextEmitter>();
}

void WorkerSlot::GiveWork(float baseDuration) {
    if (isWorked) Log::Error("WorkerSlot is already worked");
    workDuration = baseDuration;
    isWorked = true;
}

void WorkerSlot::DoWork(float amount) {
    progress += amount;
    // Any share beyond 1 is dropped, so the next product starts from zero. Clearing isWorked ends
    // the loop in Work.
    if (progress >= 1) {
        progress = 0;
        isWorked = false;
    }
    ShowProgress();
}

void WorkerSlot::ShowProgress() {
    if (!progressRenderer) return;
    progressRenderer->value = progress;
    progressRenderer->SetEnabled(progress != 0);
}

Routine WorkerSlot::HandleWorker() {
    co_await NextFrame();
    double lastWorkedTime = Time::Now();
    while (true) {
        if (isWorked) {
            co_await Work();
            lastWorkedTime = Time::Now();
        } else if (Time::Now() - lastWorkedTime > fallToSleedDelay) {
            // After Sleep isWorked is set, so the next pass goes straight to Work although
            // lastWorkedTime is old.
            co_await Sleep();
        } else {
            co_await Seconds(kAwakePoll);
        }
    }
}

Routine WorkerSlot::Work() {
    workerAnimator->SetTrigger("StartWork");
    workingFeedback->Play();
    while (isWorked) {
        // At speed 1, with 2 seconds of work and a frame of 0.02 seconds, each frame adds 0.02 / 2
        // = 0.01, so a product takes about 100 frames.
        DoWork(workingSpeed * Time::Delta() / workDuration);
        co_await NextFrame();
    }
    finishedFeedback->Play();
    workingFeedback->Stop();
    workerAnimator->SetTrigger("EndWork");
}

Routine WorkerSlot::Sleep() {
    workerAnimator->Play("SleepIdle");
    if (sleepTextEmitter) sleepTextEmitter->SetEmitting(true);
    while (!isWorked) co_await Seconds(kAsleepPoll);
    if (sleepTextEmitter) sleepTextEmitter->SetEmitting(false);
    workerAnimator->Play("Idle");
}

}  // namespace sh
