/*
 * Stages a fall. When the player enters the trigger, the carried stack is emptied and Throw turns
 * each plate into a loose physics body with an AdsPlateShatterer, while FallDown takes the
 * controls away and plays the fall. Each shatterer then waits on its own for its plate to hit
 * something that breaks it, and swaps the plate for a copy of the shards.
 */
#include "game/items/props/ads_plates_falling.h"

#include "engine/animation/animator.h"
#include "engine/audio/feedback.h"
#include "engine/physics/rigid_body.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/world/proximity_switches.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/items/stacks/stacker.h"

namespace sh {
namespace {

constexpr float kDownSeconds = 5;
const Vec3 kPlateSize{0.9f, 0.07f, 0.9f};

// The parts of a plate's throw, as shares of its magnitude.
constexpr float kLeastForward = 0.5f;
constexpr float kMostForward = 0.6f;
constexpr float kPlateScatter = 0.6f;
constexpr float kPlateLift = 1.3f;

// The same for a shard.
constexpr float kKeptVelocity = 0.5f;
constexpr float kShardScatter = 0.1f;
constexpr float kShardLift = 2;
constexpr float kShardSpin = 0.3f;

}  // namespace

SH_COMPONENT(AdsPlatesFalling);

void AdsPlatesFalling::Describe(Fields& fields) {
    fields.Required("brokenPlatePrefab", brokenPlatePrefab)
        .Optional("magnitude", magnitude)
        .Optional("magnitudePiece", magnitudePiece)
        .Required("bumbFeedback", bumbFeedback)
        .Optional("plateFeedback", plateFeedback);
}

void AdsPlatesFalling::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    const Ref<Stacker> stacker = other.Get<Stacker>();
    const Vec3 forward = stacker->carryAnimationController->animator->Owner().Forward();
    for (const Ref<Item>& item : stacker->RemoveAllItemsFromStack()) Throw(item->Owner(), forward);
    Run(FallDown(stacker));
}

void AdsPlatesFalling::Throw(Object& plate, Vec3 forward) const {
    plate.SetParent({});
    const Ref<RigidBody> body = plate.Add<RigidBody>();
    plate.Add<BoxCollider>([](BoxCollider& box) {
        box.size = kPlateSize;
        box.center = kUp * kPlateSize.y;
    });
    const Vec3 onward = forward * Random::Range(kLeastForward, kMostForward);
    // At magnitude 5 the push is 2.5 to 3 forward and 6.5 up, with up to 3 more in a random
    // direction.
    body->AddImpulse((onward + Random::InsideUnitSphere() * kPlateScatter + kUp * kPlateLift) * magnitude);
    plate.Add<AdsPlateShatterer>([this](AdsPlateShatterer& shatterer) {
        shatterer.brokenPlatePrefab = brokenPlatePrefab;
        shatterer.magnitudePiece = magnitudePiece;
        shatterer.feedback = plateFeedback;
    });
}

Routine AdsPlatesFalling::FallDown(Ref<Stacker> stacker) {
    const Ref<CarryAnimationController> animations = stacker->carryAnimationController;
    bumbFeedback->Play();
    Hub::emit<HubEvent::DisableControls>();
    // Must come before Play: from here on the controller's SetAnimation returns early, so a change
    // of state cannot replace the fall. SetDisabled(false) later plays whatever fits the state by
    // then.
    animations->SetDisabled(true);
    animations->animator->Play("Falldown");
    animations->animator->applyRootMotion = true;
    co_await Seconds(kDownSeconds);
    Hub::emit<HubEvent::EnableControls>();
    animations->SetDisabled(false);
}

void AdsPlateShatterer::OnCollisionEnter(Collider& other) {
    const std::string& tag = other.Owner().tag;
    // Contact with anything else leaves the plate whole. The flag keeps a second contact from
    // making another set of shards.
    if (broken || (tag != "Ground" && tag != "PlateShard")) return;
    broken = true;
    const Ref<Object> shards = brokenPlatePrefab->Clone(Position(), Owner().Rotation());
    shards->SetActive(true);
    // Half the plate's velocity plus a lift: a plate falling at 2 units a second gives -1 + 2 = 1
    // upward, which a magnitudePiece of 10 turns into 10.
    const Vec3 push = Get<RigidBody>()->Velocity() * kKeptVelocity + kUp * kShardLift;
    for (const Ref<RigidBody>& shard : shards->GetAllInChildren<RigidBody>()) {
        shard->AddImpulse((push + Random::InsideUnitSphere() * kShardScatter) * magnitudePiece);
        shard->AddAngularImpulse(Random::InsideUnitSphere() * kShardSpin * magnitudePiece);
    }
    if (feedback) feedback->Play();
    Owner().Destroy();
}

}  // namespace sh
