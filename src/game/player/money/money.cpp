/*
 * Carries one pooled piece through its life: `Spawn` hands it out uncollectable, `Drop` marks it
 * loose with the spot it is bound for, `SetOnGround` lets it be collected, and `Destroy` resets it
 * for its next use. Being loose is what makes `FloorMoney` count a piece, so gaining or losing
 * that state is reported there. Spin and trail are tied together, as a spinning piece shows no
 * trail. `DealOut` splits an amount into shares over time.
 */
#include "game/player/money/money.h"

#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/render/trail.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/util.h"
#include "game/player/money/floor_money.h"

namespace sh {
namespace {

constexpr float kSpinSpeed = 180;  ///< Degrees a second.
constexpr float kRestingTilt = 18;
constexpr float kSettleDuration = 0.15f;
constexpr float kTossHeight = 3;
constexpr float kTossDuration = 0.5f;

Quat RandomRotation() {
    return FromEuler({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)});
}

}  // namespace

SH_COMPONENT(Money);

void Money::Describe(Fields& fields) {
    PoolableObject::Describe(fields);
    fields.Optional("value", value).Optional("receiveExperience", receiveExperience);
    fields.Optional("startRotationOnStart", startRotationOnStart).Optional("collectable", collectable);
}

void Money::OnCreate() {
    model = Owner().GetInChildren<Model>();
    trail = Owner().GetInChildren<Trail>();
    collectCollider = Get<Collider>();
    // Brings the collider into line with the described value.
    SetCollectable(collectable);
}

void Money::OnStart() {
    if (startRotationOnStart) StartRotation();
}

Ref<Money> Money::Spawn(ObjectPooler& pool, Vec3 position, bool useTrail) {
    // The pool may grow for this one request only; its own setting is put back straight after.
    const bool couldExpand = std::exchange(pool.poolCanExpand, true);
    const Ref<Money> money = pool.GetPooledGameObject()->Get<Money>();
    pool.poolCanExpand = couldExpand;
    money->SetPositionAndRotation(position, RandomRotation());
    money->Owner().SetActive(true);
    money->SetTrail(useTrail);
    return money;
}

void Money::SetCollectable(bool isCollectable) {
    collectable = isCollectable;
    // Must come before `loose` is cleared, or the loss of a loose piece would go unreported.
    // Passing true never makes a piece loose; that is left to `Drop`.
    if (loose && !collectable) FloorMoney::NoteChange();
    loose = loose && collectable;
    if (collectCollider) collectCollider->SetEnabled(collectable);
}

void Money::Drop(Vec3 landing) {
    loose = true;
    spot = landing;
    FloorMoney::NoteChange();
}

void Money::SetOnGround() {
    // A thrown piece was dropped when it took off and keeps that spot; one set down directly takes
    // the place where it is.
    if (!loose) Drop(Position());
    // Nearly level, it shows its face to the camera all the way round.
    RotateTo(Owner(), Vec3(kRestingTilt, Owner().Euler().y, 0), kSettleDuration);
    SetCollectable(true);
    StartRotation();
    // The spin already runs, so the trail stays off for now; the wish is kept and takes effect
    // when the spin stops.
    SetTrail(true);
}

Tween Money::TossTo(std::function<Vec3()> target) {
    // The start is fixed at the toss, but the target is asked for at each step, so the piece
    // follows a pile that grows or a jar that moves.
    const auto fly = [this, from = Position(), target = std::move(target)](float t) {
        Owner().SetPosition(Util::GetBezierPosition(from, target(), kUp * kTossHeight, t));
    };
    return Tween(this, kTossDuration, fly).WithEase(Ease::InSine);
}

void Money::StartRotation() {
    SetSpinning(true);
}

void Money::StopRotation() {
    SetSpinning(false);
    KillTweens(Owner());
}

void Money::SetSpinning(bool isSpinning) {
    spinning = isSpinning;
    if (model) model->spin = spinning ? kSpinSpeed : 0;
    SetTrail(wantsTrail);
}

void Money::SetPositionAndRotation(Vec3 position, Quat rotation) {
    Owner().SetPosition(position);
    Owner().SetRotation(rotation);
    // Without this the jump to a new place would be drawn as a streak.
    if (trail) trail->Clear();
}

void Money::SetTrail(bool useTrail) {
    wantsTrail = useTrail;
    if (!trail) return;
    // A resting piece leaves no trail, and a live one would be stepped every frame.
    trail->SetEnabled(wantsTrail && !spinning);
    trail->Clear();
}

void Money::Destroy() {
    PoolableObject::Destroy();
    CompleteTweens(Owner());
    // Also ends its time as loose money. `value` is not reset, so whoever spawns the piece next
    // has to set it.
    SetCollectable(false);
    SetSpinning(false);
    receiveExperience = true;
}

Routine DealOut(std::int64_t value, int pieces, float duration, std::function<void(std::int64_t)> deal) {
    const double start = Time::Now();
    // `pieces` must be at least 1, as with none nothing would be dealt. For 10 in 3 pieces over
    // 0.6 seconds, shares of 3, 3 and 4 go out at 0, 0.2 and 0.4. Times are reckoned from the
    // start, so a slow frame does not delay the later shares.
    const double interval = static_cast<double>(duration) / pieces;
    for (int piece = 0; piece < pieces; ++piece) {
        while (Time::Now() < start + piece * interval) co_await NextFrame();
        deal(value / pieces + (piece == pieces - 1 ? value % pieces : 0));
    }
}

}  // namespace sh
