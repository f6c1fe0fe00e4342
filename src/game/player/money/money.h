#pragma once

#include <cstdint>
#include <functional>

#include "game/foundation/world/object_pooler.h"

namespace sh {

class Model;
class Trail;
class Tween;

/// A pooled piece of money that carries an amount through the world.
class Money : public PoolableObject {
public:
    std::int64_t value = 1;
    bool receiveExperience = true;      ///< Collecting it also earns experience.
    bool startRotationOnStart = false;  ///< For a piece placed in a scene by hand.

    void Describe(Fields& fields) override;

    /// A piece of `pool` at `position`: active, turned at random and not collectable. A pool that has run dry grows
    /// whatever its settings say, as no amount may be lost for want of a piece.
    static Ref<Money> Spawn(ObjectPooler& pool, Vec3 position, bool useTrail);

    bool IsCollectable() const { return collectable; }
    /// Making it uncollectable takes it up: it no longer lies loose.
    void SetCollectable(bool isCollectable);
    /// Sends it onto the floor at `spot`, from where anyone may collect it once it has landed.
    void Drop(Vec3 spot);
    /// Whether it lies on the floor, or falls there: money that belongs to whoever comes by.
    bool IsLoose() const { return loose; }
    /// Where a loose piece lies, or will once it has landed.
    Vec3 Spot() const { return spot; }
    /// Leaves it spinning where it is, for anyone to collect.
    void SetOnGround();

    /// Lobs it onto a pile or into a jar, wherever `target` says that is by then.
    Tween TossTo(std::function<Vec3()> target);

    /// The spin is only drawn, so a resting piece costs the simulation nothing.
    void StartRotation();
    /// Ends the spin and any flight.
    void StopRotation();
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    void SetTrail(bool useTrail);

    /// Back to the pool.
    void Destroy() override;

private:
    void OnCreate() override;
    void OnStart() override;

    void SetSpinning(bool isSpinning);

    Ref<Model> model;
    Ref<Trail> trail;
    Ref<Collider> collectCollider;
    bool collectable = false;
    bool loose = false;
    Vec3 spot;
    bool spinning = false;
    bool wantsTrail = false;
};

/// Splits `value` into `pieces` shares, the last with the remainder, and hands them to `deal` evenly over `duration`
/// seconds, starting at once. Several go in one frame when the pace asks for it.
Routine DealOut(std::int64_t value, int pieces, float duration, std::function<void(std::int64_t)> deal);

}  // namespace sh
