#pragma once

#include "engine/scene/component.h"
#include "game/items/stacks/item_type.h"

namespace sh {

class Model;
class ParticleSystem;

/// Something that is carried: an ingredient, a dish, a plate. The stack that holds it decides where it is.
class Item : public Component {
public:
    ItemType itemType = ItemType::Any;
    Vec3 size{1};            ///< `y` is its height in a stack; the largest extent is its radius in a pile.
    Vec3 carryRotation;      ///< The angles it takes on a stack.
    Ref<Object> model;       ///< The child that effects move, so that they never disturb the item's own place.
    std::size_t column = 0;  ///< Which column of its stack it is in.

    void Describe(Fields& fields) override;

    /// What a customer pays for it.
    double Value() const;
    float Radius() const { return std::max({size.x, size.y, size.z}); }

    /// A new item like this one.
    Ref<Item> Copy(Vec3 position, Quat rotation, Ref<Object> parent) const;

    /// The bounce of a landing.
    void PunchScale();

    /// It has been taken out of a source.
    virtual void PickedUp() {}
};

/// Leftovers: no two are stained alike, and flies circle them until somebody takes them away.
class ItemWithEffect : public Item {
public:
    Ref<Model> offsetTexture;  ///< Gets a random pattern offset.
    Ref<ParticleSystem> fliesEffect;

    void Describe(Fields& fields) override;
    void PickedUp() override { StopFlies(); }
    void StopFlies();

private:
    void OnStart() override;
};

}  // namespace sh
