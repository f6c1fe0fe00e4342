/*
 * Picks a random appearance when the customer is created, and lets the spawner replace the hair
 * and top afterwards so that neighbours differ. Colours go into tint slots by position: top,
 * trousers and stripes on the torso, top and skin on the arms, trousers and shoes on the legs.
 * SetTop relies on that order.
 */
#include "game/agents/customers/customer_look.h"

#include "engine/core/random.h"
#include "engine/render/mesh/model_asset.h"
#include "engine/render/model.h"
#include "game/agents/round_robin.h"

namespace sh {

SH_COMPONENT(CustomerLook);

void CustomerLook::Describe(Fields& fields) {
    fields.Required("head", head).Required("hair", hair).Required("glasses", glasses).Required("torso", torso);
    fields.Required("arms", arms).Required("legs", legs).Required("hairStyles", hairStyles).Required("skins", skins);
    fields.Required("hairColors", hairColors).Required("tops", tops).Required("stripes", stripes);
    fields.Required("trousers", trousers).Required("shoes", shoes);
    fields.Required("rightHand", rightHand).Required("fatMesh", fatMesh);
    fields.Optional("glassesChance", glassesChance).Optional("stripeChance", stripeChance);
}

void CustomerLook::SetHairStyle(int turn) {
    hair->model = InTurn(hairStyles, turn);
}

void CustomerLook::SetTop(int turn) {
    // The old colour is read before the front slot changes, as it tells whether there are stripes.
    // Tints of red, blue, red become green, blue, green, while red, blue, white keep their white.
    const Color old = torso->tints.front();
    const Color top = InTurn(tops, turn);
    // A top without stripes has its own colour in their slot.
    if (torso->tints.back() == old) torso->tints.back() = top;
    torso->tints.front() = top;
    for (const Ref<Model>& arm : arms) arm->tints.front() = top;
}

void CustomerLook::ShowFull() {
    torso->model = fatMesh;
}

void CustomerLook::OnCreate() {
    const Color skin = Random::Pick(skins);
    head->tints = {skin};
    hair->model = Random::Pick(hairStyles);
    hair->tints = {Random::Pick(hairColors)};
    // With the default chance of 0.2, about one customer in five wears glasses.
    glasses->SetEnabled(Random::Value() < glassesChance);

    const Color top = Random::Pick(tops);
    const Color bottom = Random::Pick(trousers);
    const Color shoe = Random::Pick(shoes);
    torso->tints = {top, bottom, Random::Value() < stripeChance ? Random::Pick(stripes) : top};
    for (const Ref<Model>& arm : arms) arm->tints = {top, skin};
    for (const Ref<Model>& leg : legs) leg->tints = {bottom, shoe};
}

}  // namespace sh
