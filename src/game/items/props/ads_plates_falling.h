#pragma once

#include "engine/scene/component.h"

namespace sh {

class Feedback;
class Item;
class Stacker;

/// A slippery spot: the player falls over, and the carried plates fly off and shatter.
class AdsPlatesFalling : public Component {
public:
    Ref<Object> brokenPlatePrefab;  ///< A parent of shards that are rigid bodies.
    float magnitude = 5;            ///< How hard the plates are thrown.
    float magnitudePiece = 10;      ///< How hard their shards are.
    Ref<Feedback> bumbFeedback;
    Ref<Feedback> plateFeedback;

    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void OnStart() override { brokenPlatePrefab->SetActive(false); }
    void Throw(Object& plate, Vec3 forward) const;
    Routine FallDown(Ref<Stacker> stacker);
};

/// Breaks a flying plate when it strikes the ground or a shard.
class AdsPlateShatterer : public Component {
public:
    Ref<Object> brokenPlatePrefab;
    float magnitudePiece = 5;
    Ref<Feedback> feedback;

    void OnCollisionEnter(Collider& other) override;

private:
    bool broken = false;
};

}  // namespace sh
