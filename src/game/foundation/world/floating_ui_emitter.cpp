/*
 * Forwards each request to the shared floating layer, with the owner object as the key to its
 * item. Whichever request comes first adds the item, and in a scene without the layer the requests
 * do nothing.
 */
#include "game/foundation/world/floating_ui_emitter.h"

#include "engine/ui/screen_asset.h"
#include "game/foundation/views/floating_ui.h"

namespace sh {

SH_COMPONENT(FloatingUIEmitter);

void FloatingUIEmitter::Describe(Fields& fields) {
    fields.Required("visualTreeAsset", visualTreeAsset);
}

bool FloatingUIEmitter::Init() {
    if (!FloatingUI::Instance) return false;
    // The flag is set only once the layer is known to exist, so a call that came too early leaves
    // it clear and the next one tries again. After that the item is not added twice.
    if (!std::exchange(inited, true)) FloatingUI::Instance->AddFloatingItem(Owner(), visualTreeAsset);
    return true;
}

void FloatingUIEmitter::OnDestroy() {
    // The layer may already be gone when this object is destroyed, and an item that was never
    // added needs no removal.
    if (inited && FloatingUI::Instance) FloatingUI::Instance->RemoveFloatingItem(Owner());
}

void FloatingUIEmitter::SetVisibility(bool visible) {
    if (Init()) FloatingUI::Instance->SetVisibility(Owner(), visible);
}

void FloatingUIEmitter::SetChildVisibility(const std::string& childElementId, bool visible) {
    if (Init()) FloatingUI::Instance->SetChildVisibility(Owner(), childElementId, visible);
}

void FloatingUIEmitter::SetChildLabelText(const std::string& childElementId, const std::string& text) {
    if (Init()) FloatingUI::Instance->SetChildLabelText(Owner(), childElementId, text);
}

void FloatingUIEmitter::SetRadialProgress(float progress) {
    if (Init()) FloatingUI::Instance->SetRadialProgress(Owner(), progress);
}

}  // namespace sh
