/*
 * Looks the vignette image up once at the start and tints it on request, so a colour can be set
 * only after `OnStart` has run.
 */
#include "game/foundation/views/vignette_ui.h"

#include "engine/ui/ui_document.h"

namespace sh {

SH_COMPONENT(VignetteUI);

void VignetteUI::OnStart() {
    vignetteElement = Get<UiDocument>()->Root()->Require("Vignette")->Require("VignetteImage");
}

void VignetteUI::SetVignetteColor(Color color) {
    vignetteElement->SetTint(color);
}

}  // namespace sh
