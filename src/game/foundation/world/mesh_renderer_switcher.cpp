/*
 * Records at creation which models are enabled, so that showing restores that state instead of
 * switching every model on. Models added below the object later are not affected.
 */
#include "game/foundation/world/mesh_renderer_switcher.h"

#include "engine/render/model.h"

namespace sh {

SH_COMPONENT(MeshRendererSwitcher);

void MeshRendererSwitcher::OnCreate() {
    for (const Ref<Model>& model : Owner().GetAllInChildren<Model>())
        meshHolders.push_back({model, model->IsEnabled()});
}

void MeshRendererSwitcher::SetState(bool shown) {
    for (const auto& [model, originalEnabled] : meshHolders) {
        if (model) model->SetEnabled(shown && originalEnabled);
    }
}

}  // namespace sh
