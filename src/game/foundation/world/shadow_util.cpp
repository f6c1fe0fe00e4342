/*
 * Sets once whether the model on the same object casts a shadow: a forced state is applied at
 * creation, while the setting is read at start; an object without a model is left alone.
 */
#include "game/foundation/world/shadow_util.h"

#include "engine/render/model.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_COMPONENT(ShadowUtil);

void ShadowUtil::Describe(Fields& fields) {
    fields.Optional("forceUseShadow", forceUseShadow).Optional("forceShadowState", forceShadowState);
}

void ShadowUtil::OnCreate() {
    if (forceUseShadow) SetShadow(forceShadowState);
}

void ShadowUtil::OnStart() {
    if (!forceUseShadow) SetShadow(DataHandler::Settings().useItemShadows);
}

void ShadowUtil::SetShadow(bool state) {
    if (const Ref<Model> model = Get<Model>()) model->castsShadow = state;
}

}  // namespace sh
