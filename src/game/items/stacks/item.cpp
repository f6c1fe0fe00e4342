/*
 * Prices, copies and animates a single carried item. Value reads through
 * ItemDataManager::Instance, so that manager's OnCreate must have run first. The landing bounce
 * touches only the model child and leaves the owner to the stack's own moves.
 */
#include "game/items/stacks/item.h"

#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/items/stacks/item_data_manager.h"

namespace sh {
namespace {

constexpr float kPunchShare = 0.25f;
constexpr float kPunchSeconds = 0.2f;
constexpr PunchStyle kPunchStyle{.vibrato = 10, .elasticity = 0.2f};

}  // namespace

SH_COMPONENT(Item);
SH_COMPONENT(ItemWithEffect);

void Item::Describe(Fields& fields) {
    fields.Required("itemType", itemType)
        .Optional("size", size)
        .Optional("carryRotation", carryRotation)
        .Required("model", model);
}

double Item::Value() const {
    return static_cast<double>(ItemDataManager::Instance->GetValue(itemType));
}

Ref<Item> Item::Copy(Vec3 position, Quat rotation, Ref<Object> parent) const {
    return Owner().Clone(position, rotation, parent)->Get<Item>();
}

void Item::PunchScale() {
    // Running tweens are completed first, so that the scale is read at rest and not in mid-bounce.
    // A model at scale 2 gets a punch of 0.5.
    CompleteTweens(model);
    sh::PunchScale(model, model->LocalScale() * kPunchShare, kPunchSeconds, kPunchStyle);
}

void ItemWithEffect::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Optional("offsetTexture", offsetTexture).Required("fliesEffect", fliesEffect);
}

void ItemWithEffect::OnStart() {
    if (offsetTexture) offsetTexture->offset = Random::Value();
}

void ItemWithEffect::StopFlies() {
    // With this flag cleared, the flies stay away even if a hidden stack switches the item off and
    // on again.
    fliesEffect->playOnEnable = false;
    fliesEffect->Stop();
}

}  // namespace sh
