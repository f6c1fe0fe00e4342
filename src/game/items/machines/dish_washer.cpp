/*
 * Adds to the conveyor machine the choice of the clean product that matches each dirty input, and
 * the shaking hoses and particles that go with the work.
 */
#include "game/items/machines/dish_washer.h"

#include "engine/render/particle_system.h"
#include "game/items/machines/work_shake.h"
#include "game/items/stacks/item.h"

namespace sh {
namespace {

constexpr float kShakeDegrees = 5;

}  // namespace

SH_COMPONENT(DishWasher);

void DishWasher::Describe(Fields& fields) {
    ConveyorTransformer::Describe(fields);
    fields.Optional("hoses", hoses)
        .Optional("washingParticles", washingParticles)
        .Required("cleanCupItem", cleanCupItem)
        .Required("cleanPlateItem", cleanPlateItem);
}

void DishWasher::OnImprovingStart(Item& input) {
    // The choice is made anew for each input, as plates and cups may alternate. An input of
    // neither kind leaves newItem as it was.
    if (input.itemType == ItemType::DirtyPlates) newItem = cleanPlateItem;
    if (input.itemType == ItemType::DirtyCup) newItem = cleanCupItem;
    for (const Ref<Object>& hose : hoses) ShakeWhileWorking(ShakeRotation, hose, kShakeDegrees, BaseDuration());
    for (const Ref<ParticleSystem>& particles : washingParticles) particles->Play();
}

void DishWasher::OnImprovingEnd(Item& /*product*/) {
    for (const Ref<ParticleSystem>& particles : washingParticles) particles->Stop();
}

}  // namespace sh
